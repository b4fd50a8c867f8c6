// Every field a saved-game record describes is read back: a record whose every field differs
// from a fresh one's writes, reads and writes again to the same text.

#include "core/UndoDataJson.h"
#include "platform/JsonRecord.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/spider/SpiderUndoPerformer.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

using namespace Cardora::Controller;
namespace JsonRecord = Engine::JsonRecord;

namespace {

// Walks a description and gives every field a value other than the one it holds; lists get
// one element, itself filled.
class Filler {
public:
    // A bool has just one other value, so flipping it is the only way to differ from a fresh
    // record.
    void operator()(std::string_view, bool& field) { field = !field; }
    // The growing counter gives fields with equal defaults different values: two ints that start
    // at 0 as the first fields become 1 and 2. Mixing up two fields on reading then changes the
    // text, too.
    void operator()(std::string_view, int& field) { field += _next++; }
    void operator()(std::string_view, float& field) {
        // The quarter keeps the value fractional, so reading it as a whole number would show. It
        // is exact in binary: a field at 0 with the counter at 3 becomes 3.25.
        field += static_cast<float>(_next++) + 0.25f;
    }
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view, E& field) {
        // Without a list of choices the enum is moved by its number, which may land on a value
        // that has no name.
        field = static_cast<E>(static_cast<int>(field) + _next++);
    }
    template <class E, std::size_t N>
    void operator()(std::string_view, E& field, const JsonRecord::Choices<E, N>& choices) {
        // With listed choices the value has to stay among them, so the first one that differs is
        // taken: of A and B, a field holding A becomes B, and one holding B becomes A. If the list
        // offers no other value, the field keeps its own.
        for (E value : choices.values)
            if (value != field) {
                field = value;
                return;
            }
    }
    template <class T>
    void operator()(std::string_view key, std::vector<T>& list) {
        (*this)(key, list.emplace_back());
    }
    template <class Record>
    requires std::is_class_v<Record>
    void operator()(std::string_view, Record& record) { Describe(*this, record); }

private:
    // Nested records and list elements are filled through the same object, so the count runs on
    // through the whole record instead of starting again at each level.
    int _next = 1;
};

template <class Record>
Record filled() {
    Record record;
    Filler filler;
    // The key is empty because the filler ignores keys. A new filler starts from 1 again, so two
    // calls for the same type give the same values.
    filler("", record);
    return record;
}

// The text of a filled record, and the text of what a fresh record reads from it.
struct Case {
    const char* record;
    std::function<std::string()> write;
    // Returns the rewritten text and reports reading problems through the second argument, which
    // must not be null.
    std::function<std::string(const std::string&, std::string*)> readAndWrite;
};

template <class Record, class Read>
Case coreCase(const char* name, Read read) {
    auto write = [](const Record& record) {
        Engine::Json::Writer out;
        UndoDataJson::Write(out, record);
        return out.take();
    };
    // Both lambdas capture by value, since they are stored in the Case and called after this
    // function has returned.
    return {name, [=] { return write(filled<Record>()); },
            [=](const std::string& text, std::string* problem) {
                // Held in a local so that the document outlives the reading of its root.
                Engine::Json::Document doc = Engine::Json::Document::parse(text);
                UndoDataJson::ReadProblem found;
                Record back = read(doc.root(), &found);
                *problem = found.Describe();
                return write(back);
            }};
}

template <class Performer, class Record>
Case gameCase(const char* name) {
    return {name, [] { return Performer::ToJson(filled<Record>()); },
            [](const std::string& text, std::string* problem) {
                std::optional<Record> back = Performer::FromJson(text, problem);
                // A refused text gives an empty string, which cannot equal the input because the
                // test first asserts that the input is not empty.
                return back ? Performer::ToJson(*back) : std::string();
            }};
}

std::string commonFieldsText(const UndoData& data) {
    Engine::Json::Writer out;
    // WriteFields puts out the members alone, so the enclosing object is opened and closed here to
    // make the text parseable.
    out.beginObject();
    UndoDataJson::WriteFields(out, data);
    out.endObject();
    return out.take();
}

Case commonFieldsCase() {
    return {"UndoData", [] { return commonFieldsText(filled<UndoData>()); },
            [](const std::string& text, std::string* problem) {
                UndoData back;
                UndoDataJson::ReadProblem found;
                // The temporary document lives until the end of this full expression, so its root
                // stays valid during the call.
                UndoDataJson::ReadFields(Engine::Json::Document::parse(text).root(), back, &found);
                *problem = found.Describe();
                return commonFieldsText(back);
            }};
}

} // namespace

TEST(RecordSymmetry, EveryDescribedFieldOfEveryRecordIsReadBack) {
    const Case cases[] = {
        coreCase<CardRecord>("CardRecord", UndoDataJson::ReadCardRecord),
        coreCase<DeckRecord>("DeckRecord", UndoDataJson::ReadDeckRecord),
        coreCase<UndoStates>("UndoStates", UndoDataJson::ReadUndoStates),
        commonFieldsCase(),
        gameCase<KlondikeUndoPerformer, KlondikeUndoData>("KlondikeUndoData"),
        gameCase<SpiderUndoPerformer, SpiderUndoData>("SpiderUndoData"),
        gameCase<FreecellUndoPerformer, FreecellUndoData>("FreecellUndoData"),
    };
    for (const Case& c : cases) {
        const std::string text = c.write();
        ASSERT_FALSE(text.empty()) << c.record;
        std::string problem;
        // Comparing texts avoids the need for an equality operator on the records. A field that is
        // written but not read back keeps its default in the fresh record, and the filler made
        // sure that the default differs from what was written.
        EXPECT_EQ(c.readAndWrite(text, &problem), text) << c.record;
        EXPECT_EQ(problem, "") << c.record;
    }
}
