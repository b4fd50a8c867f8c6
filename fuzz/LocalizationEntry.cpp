// The localization table: the bytes are the text of the ".json" file in the streaming assets.
// A table that reads must write out to text that reads back to the same table, and the texts
// picked for a language hold one entry per item, each the item's first variant for that
// language or else its base value.

#include "engagement/LocalizationFile.h"
#include "fuzz/FuzzEntries.h"

#include <optional>
#include <string>

namespace Cardora::Fuzz {
namespace {

const std::string* expectedText(const Oskel::LocalizationItem& item, std::string_view language) {
    for (const Oskel::LanguageItem& variant : item.localized_values)
        if (variant.language == language)
            return &variant.value;
    return &item.base_value;
}

std::string checkTexts(const Oskel::LocalizationData& data, std::string_view language) {
    std::optional<Oskel::LocalizedTexts> texts = Oskel::LocalizationFile::TextsFor(data, language);
    if (!texts)
        return {}; // a repeated key, refused as a whole
    if (texts->size() != data.items.size())
        return "the texts for " + std::string(language) + " hold " + std::to_string(texts->size()) +
               " entries for " + std::to_string(data.items.size()) + " items";
    for (const Oskel::LocalizationItem& item : data.items) {
        const auto found = texts->find(item.key);
        if (found == texts->end() || found->second != *expectedText(item, language))
            return "the text for " + item.key + " in " + std::string(language) +
                   " is not the item's own";
    }
    return {};
}

} // namespace

std::string localization(std::string_view bytes) {
    std::optional<Oskel::LocalizationData> data = Oskel::LocalizationFile::Parse(bytes);
    if (!data)
        return {};
    const std::string written = Oskel::LocalizationFile::ToJson(*data);
    std::optional<Oskel::LocalizationData> back = Oskel::LocalizationFile::Parse(written);
    if (!back)
        return "the table written by ToJson does not read: " + written;
    if (Oskel::LocalizationFile::ToJson(*back) != written)
        return "the table written by ToJson reads back otherwise: " + written;
    // The base texts, and the language of the first variant the file has.
    std::string problem = checkTexts(*data, "base");
    for (const Oskel::LocalizationItem& item : data->items) {
        if (!problem.empty() || item.localized_values.empty())
            continue;
        problem = checkTexts(*data, item.localized_values.front().language);
        break;
    }
    return problem;
}

} // namespace Cardora::Fuzz
