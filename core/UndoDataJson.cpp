/*
 * Turns undo records into saved-game text and back by handing them to the generic JsonRecord
 * reader and writer, which follow the Describe functions. ReadRecord is the entry for a whole
 * text: it parses, passes the root to the caller's reader and turns either kind of failure into
 * one message.
 */
#include "core/UndoDataJson.h"

namespace Cardora::Controller::UndoDataJson {

using Engine::Json::Value;
using Engine::Json::Writer;

namespace {

template <class Record>
Record readNew(Value in, ReadProblem* problem) {
    // Starts from the defaults, so a value the text lacks keeps its default.
    Record record;
    Engine::JsonRecord::Read(in, record, problem);
    return record;
}

} // namespace

void WriteFields(Writer& out, const UndoData& data) {
    Engine::JsonRecord::WriteFields(out, data);
}

void ReadFields(Value in, UndoData& data, ReadProblem* problem) {
    // Whatever the text lacks reads as the default, not as what `data` held before.
    data = UndoData();
    Engine::JsonRecord::Read(in, data, problem);
}

void Write(Writer& out, const UndoStates& state) {
    Engine::JsonRecord::Write(out, state);
}

UndoStates ReadUndoStates(Value in, ReadProblem* problem) {
    return readNew<UndoStates>(in, problem);
}

void Write(Writer& out, const DeckRecord& deck) {
    Engine::JsonRecord::Write(out, deck);
}

DeckRecord ReadDeckRecord(Value in, ReadProblem* problem) {
    return readNew<DeckRecord>(in, problem);
}

void Write(Writer& out, const CardRecord& card) {
    Engine::JsonRecord::Write(out, card);
}

CardRecord ReadCardRecord(Value in, ReadProblem* problem) {
    return readNew<CardRecord>(in, problem);
}

bool ReadRecord(std::string_view text,
                const std::function<void(Engine::Json::Value, ReadProblem*)>& read,
                std::string* problem) {
    Engine::Json::Document doc = Engine::Json::Document::parse(text);
    if (!doc.ok()) {
        if (problem)
            *problem = "it is not JSON: " + doc.error();
        return false;
    }
    // The reader reports into a local object, so a bad value gives false even when the caller
    // passed no `problem`. On success `problem` is not written.
    ReadProblem found;
    read(doc.root(), &found);
    if (found.Found()) {
        if (problem)
            *problem = found.Describe();
        return false;
    }
    return true;
}

} // namespace Cardora::Controller::UndoDataJson
