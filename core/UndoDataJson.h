#pragma once

// The saved-game text of the undo records: one JSON object whose keys are the field names, the
// common UndoData fields first and then the game's own. Writing and reading are symmetric
// pairs, one per record.
//
// Reading never fails outright: a value that is missing or of another kind reads as the
// field's default. A reader given a ReadProblem also reports the first such value, by its path,
// so a saved game can be refused as a whole before anything is built from it:
//
//     UndoData data;
//     UndoDataJson::ReadProblem problem;
//     UndoDataJson::ReadFields(doc.root(), data, &problem);
//     if (problem.Found())
//         Engine::Log::error("unreadable: " + problem.Describe());
//         // e.g. "States[2].DecksRecord[4].CardsRecord[0].IsDraggable is not true or false"

#include "core/UndoData.h"
#include "platform/Json.h"

#include <functional>
#include <string>
#include <string_view>

namespace Cardora::Controller::UndoDataJson {

class ReadProblem {
public:
    bool Found() const { return !_what.empty(); }
    // The path of the value and what is wrong with it.
    std::string Describe() const;

    // Records a problem with the value under `key` of the record being read; only the first
    // problem is kept.
    void Note(std::string_view key, std::string_view what);
    // Puts the record's own place in front of the path of the problem found inside it.
    void Within(std::string_view place);

private:
    std::string _path;
    std::string _what;
};

// Parses a saved-game text and hands its root object to `read`. False when the text is not
// JSON or `read` notes a problem, and then `problem` (when given) says why.
bool ReadRecord(std::string_view text,
                const std::function<void(Engine::Json::Value, ReadProblem*)>& read,
                std::string* problem);

// The common fields as members of the object being written (between beginObject/endObject).
void WriteFields(Engine::Json::Writer& out, const UndoData& data);
void ReadFields(Engine::Json::Value in, UndoData& data, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const UndoStates& state);
UndoStates ReadUndoStates(Engine::Json::Value in, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const DeckRecord& deck);
DeckRecord ReadDeckRecord(Engine::Json::Value in, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const CardRecord& card);
CardRecord ReadCardRecord(Engine::Json::Value in, ReadProblem* problem = nullptr);

} // namespace Cardora::Controller::UndoDataJson
