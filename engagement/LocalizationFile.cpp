/*
 * Turns a table on disk into a key-to-text map for one language. Load runs the stages in order
 * (name check, existence, size-limited read, Parse, TextsFor), and the first one that fails ends
 * it with a status and a sentence for the log. Parse hands the JSON root to StrictReader, which
 * walks the records through the Describe templates and nests a new reader for each list element.
 * Failures travel as values and no state outlives a call.
 */
#include "engagement/LocalizationFile.h"

#include "platform/FileRead.h"
#include "platform/Json.h"
#include "platform/JsonRecord.h"

#include <system_error>
#include <utility>

namespace Oskel {

// A field the file may leave out; the reader keeps its default then.
struct MayBeAbsent {};

// Each record lists its fields once, for the reader below and the shared record writer. They
// sit beside the records (not in the unnamed namespace) for both to find them.
using Engine::JsonRecord::RecordOf;

// The visitor is called once per field, in this order, so when several fields are wrong the
// earliest one listed is the one reported. The strings are the JSON keys and must match the files.
template <class V, RecordOf<LanguageItem> R>
void Describe(V& v, R& r) {
    v("language", r.language);
    v("value", r.value);
}

template <class V, RecordOf<LocalizationItem> R>
void Describe(V& v, R& r) {
    v("key", r.key);
    v("base_value", r.base_value);
    // Absent leaves the list empty, so TextsFor falls back to base_value for every language.
    v("localized_values", r.localized_values, MayBeAbsent{});
}

template <class V, RecordOf<LocalizationData> R>
void Describe(V& v, R& r) {
    v("base_language", r.base_language, MayBeAbsent{});
    v("items", r.items);
}

namespace {

using Engine::Json::Value;

// Reads one object into a record, strictly: the first value that is missing (unless it may
// be) or of the wrong kind stops the read and is reported by its path.
class StrictReader {
public:
    // The problem string is held by reference and shared with the nested readers, so a failure
    // deep in a list also stops the readers above it.
    StrictReader(Value in, std::string place, std::string& problem)
        : _in(in), _place(std::move(place)), _problem(problem) {}

    // Describe calls back into operator() for each field. It runs to its end even after a failure,
    // which is why those operators test _problem themselves.
    template <class Record>
    void record(Record& r) {
        if (!_in.isObject()) {
            fail(_place, "is not an object");
            return;
        }
        Describe(*this, r);
    }

    template <class T>
    void operator()(std::string_view key, T& field) {
        if (!_problem.empty())
            return;
        if (!_in.has(key)) {
            fail(path(key), "is missing");
            return;
        }
        read(_in[key], path(key), field);
    }
    // Only absence is forgiven: a key that is present with the wrong kind of value, such as a
    // number for base_language, still fails in read.
    template <class T>
    void operator()(std::string_view key, T& field, MayBeAbsent) {
        if (_problem.empty() && _in.has(key))
            read(_in[key], path(key), field);
    }

private:
    void read(Value value, const std::string& at, std::string& field) {
        if (!value.isString())
            fail(at, "is not a text");
        else
            field = std::string(value.asString());
    }
    // Chosen for vectors of records, while the overload above takes plain strings. On failure the
    // list keeps the elements read so far, which is harmless because Parse drops the whole table.
    template <class Record>
    void read(Value value, const std::string& at, std::vector<Record>& list) {
        if (!value.isArray()) {
            fail(at, "is not a list");
            return;
        }
        list.reserve(value.size());
        std::size_t index = 0;
        for (Value element : value.elements()) {
            // The element is added empty and then filled in place. Its place extends the parent's:
            // the third element of "items" is "items[2]", and its key is reported as
            // "items[2].key".
            StrictReader(element, at + "[" + std::to_string(index++) + "]", _problem)
                .record(list.emplace_back());
            if (!_problem.empty())
                return;
        }
    }

    // The root has an empty place, so its fields are named without a leading dot.
    std::string path(std::string_view key) const {
        return _place.empty() ? std::string(key) : _place + "." + std::string(key);
    }
    // Keeps the first problem; later ones never overwrite it. The sentence is never empty, so an
    // empty _problem reliably means success.
    void fail(const std::string& at, std::string_view what) {
        if (_problem.empty())
            _problem = (at.empty() ? std::string("the root") : at) + " " + std::string(what);
    }

    Value _in;
    std::string _place;
    std::string& _problem;
};

void say(std::string* problem, std::string sentence) {
    if (problem)
        *problem = std::move(sentence);
}

} // namespace

namespace LocalizationFile {

std::optional<LocalizationData> Parse(std::string_view text, std::string* problem) {
    const Engine::Json::Document document = Engine::Json::Document::parse(text);
    if (!document.ok()) {
        say(problem, "it is not JSON: " + document.error());
        return std::nullopt;
    }
    // A half-filled table never leaves this function: it is returned only when the reader reported
    // nothing.
    LocalizationData data;
    std::string found;
    StrictReader(document.root(), "", found).record(data);
    if (!found.empty()) {
        say(problem, std::move(found));
        return std::nullopt;
    }
    return data;
}

std::optional<LocalizedTexts> TextsFor(const LocalizationData& data, std::string_view language,
                                       std::string* problem) {
    LocalizedTexts texts;
    for (const LocalizationItem& item : data.items) {
        // Points into data instead of copying; the text is copied once, when it goes into the map.
        const std::string* text = &item.base_value;
        for (const LanguageItem& variant : item.localized_values) {
            if (variant.language == language) {
                text = &variant.value;
                break;
            }
        }
        // emplace leaves an existing entry alone and returns false for it, which is how a repeated
        // key shows up. The texts gathered so far are then dropped.
        if (!texts.emplace(item.key, *text).second) {
            say(problem, "the key \"" + item.key + "\" comes more than once");
            return std::nullopt;
        }
    }
    return texts;
}

std::optional<std::string> UnsafeName(std::string_view fileName) {
    if (fileName.empty())
        return "the name is empty";
    if (fileName.find('\0') != std::string_view::npos)
        return "the name holds a NUL byte";
    if (fileName.find('\\') != std::string_view::npos)
        return "the name holds a backslash";
    if (fileName.front() == '/')
        return "the name is an absolute path";
    // Any ".." step, even one that would come back inside, so no name depends on how the
    // folders on the way are linked.
    std::size_t start = 0;
    // Compares whole steps between slashes, so "a/../b" is refused at its second step while
    // "a/..b" passes. At the last step end is the size, and start then moves past it to end the
    // loop.
    while (start <= fileName.size()) {
        std::size_t end = fileName.find('/', start);
        if (end == std::string_view::npos)
            end = fileName.size();
        if (fileName.substr(start, end - start) == "..")
            return "the name steps out of its folder with \"..\"";
        start = end + 1;
    }
    return std::nullopt;
}

// Joining an absolute name would discard the folder, hence the need for UnsafeName first. The
// extension is appended as text, so "menu.v2" gives "menu.v2.json".
std::filesystem::path PathOf(const std::filesystem::path& folder, std::string_view fileName) {
    return folder / (std::string(fileName) + std::string(Extension));
}

std::string ToJson(const LocalizationData& data) {
    Engine::Json::Writer out;
    Engine::JsonRecord::Write(out, data);
    return out.take();
}

Outcome Load(const std::filesystem::path& folder, std::string_view fileName,
             std::string_view language) {
    using Status = Outcome::Status;
    Outcome outcome;
    // The name is shown as written; a NUL byte would cut the log line short.
    std::string shown(fileName);
    for (char& c : shown)
        if (c == '\0')
            c = '?';
    const std::string file = shown + std::string(Extension);
    // Moves outcome out, so each caller must return the result at once and not touch outcome
    // again.
    const auto refuse = [&](Status status, std::string error) {
        outcome.status = status;
        outcome.error = std::move(error);
        return std::move(outcome);
    };
    if (std::optional<std::string> why = UnsafeName(fileName))
        return refuse(Status::UnsafeName, "Localization file name \"" + shown +
                                              "\" refused: " + *why +
                                              "; it must name a file in the streaming assets");
    const std::filesystem::path path = PathOf(folder, fileName);
    std::error_code error;
    // With an error code this does not throw; a failed lookup gives false and is reported as
    // Missing too.
    if (!std::filesystem::exists(path, error))
        return refuse(Status::Missing, "Cannot find localization file " + file);
    std::string why;
    std::optional<std::string> text = Engine::readRegularFile(path, MaxFileBytes, &why);
    if (!text)
        return refuse(Status::Unreadable, "Cannot read localization file " + file + ": " + why);
    std::string problem;
    std::optional<LocalizationData> data = Parse(*text, &problem);
    if (!data)
        return refuse(Status::Invalid, "Localization file " + file + " refused: " + problem);
    // A repeated key is found only here, after a successful Parse, but counts as Invalid like any
    // other broken table.
    std::optional<LocalizedTexts> texts = TextsFor(*data, language, &problem);
    if (!texts)
        return refuse(Status::Invalid, "Localization file " + file + " refused: " + problem);
    outcome.status = Status::Loaded;
    outcome.texts = std::move(*texts);
    return outcome;
}

} // namespace LocalizationFile
} // namespace Oskel
