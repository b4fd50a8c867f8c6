/*
 * Reads translation tables from a folder, checks them and writes them out as one table sorted by
 * key. Faults are gathered as sentences instead of stopping at the first, so one run shows as many
 * as it can. Each fragment is parsed and its items are added to one shared list, which is then
 * sorted to bring repeated keys together. The table is written only when merging has found no
 * fault. Reading keeps its own list of problems, which the caller has to check as well.
 */
#include "tools/localization/LocalizationMerge.h"

#include "platform/Json.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace Cardora::Localization {
namespace {

// Remembers the name of its fragment so that a key found twice can be reported with both files.
struct Item {
    std::string key;
    std::string base;
    // Language → text, in the order the table lists them.
    std::vector<std::pair<std::string, std::string>> values;
    std::string fragment;
};

// The "{N}" placeholders of a text, as the game's formatting reads them.
std::multiset<char> placeholders(std::string_view text) {
    // A multiset keeps repeats but not order: "{1} of {0}{0}" gives 0, 0, 1, so a translation may
    // reorder placeholders but not drop one. "{10}" does not count, as only one digit fits between
    // the braces.
    std::multiset<char> found;
    for (std::size_t i = 0; i + 2 < text.size(); ++i)
        if (text[i] == '{' && text[i + 2] == '}' && text[i + 1] >= '0' && text[i + 1] <= '9')
            found.insert(text[i + 1]);
    return found;
}

// The base language is not in this list, so a localized value for it is reported as unknown.
bool isTranslated(std::string_view language) {
    return std::find(std::begin(TranslatedLanguages), std::end(TranslatedLanguages), language) !=
           std::end(TranslatedLanguages);
}

std::string inQuotes(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// Complaints use the position (where) until the key is known, then the key. An item without a key
// or base value is dropped here; one with other faults is still added, so its key takes part in
// the search for duplicates.
void readItem(const Engine::Json::Value& in, const std::string& where, const Fragment& fragment,
              std::vector<Item>& items, std::vector<std::string>& problems) {
    if (!in["key"].isString() || in["key"].asString().empty()) {
        problems.push_back(where + " has no key");
        return;
    }
    Item item;
    item.key = std::string(in["key"].asString());
    item.fragment = fragment.name;
    const std::string named = fragment.name + ": key " + inQuotes(item.key);
    if (!in["base_value"].isString() || in["base_value"].asString().empty()) {
        problems.push_back(named + " has no base_value");
        return;
    }
    item.base = std::string(in["base_value"].asString());
    const std::multiset<char> expected = placeholders(item.base);
    std::set<std::string, std::less<>> seen;
    for (Engine::Json::Value variant : in["localized_values"].elements()) {
        const std::string language(variant["language"].asString());
        const std::string value(variant["value"].asString());
        if (!isTranslated(language)) {
            problems.push_back(named + " has a value for an unknown language " +
                               inQuotes(language));
            continue;
        }
        // The insert happens inside the test, so each value gets at most one of these complaints.
        // An empty value still counts as seen and is not reported a second time as lacking.
        if (!seen.insert(language).second)
            problems.push_back(named + " has " + language + " twice");
        else if (value.empty())
            problems.push_back(named + " has an empty " + language + " value");
        else if (placeholders(value) != expected)
            problems.push_back(named + ": the " + language +
                               " value does not use the same {N} placeholders as the base value");
        // Faulty values are stored too, but they never reach a table, because merge stops before
        // writing once there is a problem.
        item.values.emplace_back(language, value);
    }
    for (std::string_view language : TranslatedLanguages)
        if (!seen.contains(language))
            problems.push_back(named + " lacks " + std::string(language));
    items.push_back(std::move(item));
}

// Gives each item its own writer and its own line, and so adds the commas between items by hand:
// of two items, the first ends in a comma and the second does not.
std::string writeTable(const std::vector<Item>& items) {
    std::string out = "{\"base_language\":\"" + std::string(BaseLanguage) + "\",\"items\":[\n";
    for (std::size_t i = 0; i < items.size(); ++i) {
        Engine::Json::Writer item;
        item.beginObject();
        item.field("key", std::string_view(items[i].key));
        item.field("base_value", std::string_view(items[i].base));
        item.key("localized_values");
        item.beginArray();
        for (const auto& [language, value] : items[i].values) {
            item.beginObject();
            item.field("language", std::string_view(language));
            item.field("value", std::string_view(value));
            item.endObject();
        }
        item.endArray();
        item.endObject();
        out += item.take();
        out += i + 1 < items.size() ? ",\n" : "\n";
    }
    out += "]}\n";
    return out;
}

} // namespace

MergeResult merge(const std::vector<Fragment>& fragments) {
    MergeResult result;
    std::vector<Item> items;
    for (const Fragment& fragment : fragments) {
        if (fragment.text.starts_with("\xEF\xBB\xBF")) {
            result.problems.push_back(fragment.name + ": starts with a byte order mark");
            continue;
        }
        Engine::Json::Document document = Engine::Json::Document::parse(fragment.text);
        if (!document.ok()) {
            result.problems.push_back(fragment.name + ": not JSON (" + document.error() + ")");
            continue;
        }
        const Engine::Json::Value root = document.root();
        if (!root.isObject() || !root["items"].isArray()) {
            result.problems.push_back(fragment.name + ": not a table (no items list)");
            continue;
        }
        // Unlike the faults above, this one does not skip the fragment, so the faults of its items
        // are reported in the same run.
        if (root["base_language"].asString() != BaseLanguage)
            result.problems.push_back(fragment.name + ": base_language must be " +
                                      inQuotes(BaseLanguage));
        std::size_t index = 0;
        // Positions count from 0, so the third item is named items[2].
        for (Engine::Json::Value item : root["items"].elements())
            readItem(item, fragment.name + ": items[" + std::to_string(index++) + "]", fragment,
                     items, result.problems);
    }
    // Equal keys end up side by side, which the next loop relies on. Stability keeps them in
    // fragment order, so the earlier file is named first; a key present three times gives two
    // complaints.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.key < b.key; });
    for (std::size_t i = 1; i < items.size(); ++i)
        if (items[i].key == items[i - 1].key)
            result.problems.push_back("key " + inQuotes(items[i].key) + " is in both " +
                                      items[i - 1].fragment + " and " + items[i].fragment);
    // A refused merge leaves the table empty and the item count at 0.
    if (!result.ok())
        return result;
    result.items = items.size();
    result.table = writeTable(items);
    return result;
}

// Looks only at the folder itself, not at folders inside it. A file that cannot be read is
// reported and skipped, and the others are still returned.
std::vector<Fragment> readFragments(const std::filesystem::path& folder,
                                    std::vector<std::string>& problems) {
    std::vector<Fragment> fragments;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        // Tests the file, not text: copying an empty file sets the failure state on text alone, so
        // such a file still becomes a fragment with empty text.
        if (!in) {
            problems.push_back(entry.path().filename().string() + ": cannot be read");
            continue;
        }
        fragments.push_back({entry.path().filename().string(), text.str()});
    }
    // A folder that cannot be opened gives an iterator already at its end, so the loop is skipped
    // and the reason is reported here.
    if (error)
        problems.push_back(folder.string() + ": " + error.message());
    // Directory order is unspecified; sorting gives the complaints the same order on every
    // machine.
    std::sort(fragments.begin(), fragments.end(),
              [](const Fragment& a, const Fragment& b) { return a.name < b.name; });
    return fragments;
}

} // namespace Cardora::Localization
