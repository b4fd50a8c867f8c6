#pragma once

// The saved-game text of the undo records: one JSON object whose keys are the field names, the
// common UndoData fields first and then the game's own. Each record is described once below;
// the writer and the reader of platform/JsonRecord.h both walk that description.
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
#include "platform/JsonRecord.h"
#include "platform/JsonRecordText.h"

#include <concepts>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Cardora::Controller {

using Engine::JsonRecord::RecordOf;

template <class Fields, RecordOf<CardRecord> R>
void Describe(Fields& f, R& card) {
    f("CardType", card.CardType);
    f("CardNumber", card.CardNumber);
    f("Number", card.Number);
    f("CardStatus", card.CardStatus);
    f("CardColor", card.CardColor);
    f("IsDraggable", card.IsDraggable);
    f("IndexZ", card.IndexZ);
    f("SiblingIndex", card.SiblingIndex);
    f("DeckNum", card.DeckNum);
    f("Position", card.Position);
}

template <class Fields, RecordOf<DeckRecord> R>
void Describe(Fields& f, R& deck) {
    f("CardsRecord", deck.CardsRecord);
    f("DeckNum", deck.DeckNum);
}

template <class Fields, RecordOf<UndoStates> R>
void Describe(Fields& f, R& state) {
    f("IsTemp", state.IsTemp);
    f("DecksRecord", state.DecksRecord);
}

// The common fields of every game's record, which each game's description starts with.
template <class Fields, class R>
requires std::derived_from<std::remove_const_t<R>, UndoData>
void DescribeCommonFields(Fields& f, R& data) {
    f("IsCountable", data.IsCountable);
    f("AvailableUndoCounts", data.AvailableUndoCounts);
    f("Score", data.Score);
    f("Steps", data.Steps);
    f("Time", data.Time);
    f("States", data.States);
    f("CardsNums", data.CardsNums);
}

template <class Fields, RecordOf<UndoData> R>
void Describe(Fields& f, R& data) {
    DescribeCommonFields(f, data);
}

namespace UndoDataJson {

using ReadProblem = Engine::JsonRecord::ReadProblem;

// Parses a saved-game text and hands its root object to `read`. False when the text is not
// JSON or `read` notes a problem, and then `problem` (when given) says why.
bool ReadRecord(std::string_view text,
                const std::function<void(Engine::Json::Value, ReadProblem*)>& read,
                std::string* problem);

// Reads a saved-game text into `fresh`, a record holding its defaults; false when the text is
// not a readable saved game of this record type, and then `problem` (when given) says why and
// `fresh` holds part of it. An ordinary saved game is read in one pass straight from the text;
// any other text goes through ReadRecord, which reads it or says why not, as it always has.
template <class Record>
bool ReadSavedGame(std::string_view text, Record& fresh, std::string* problem) {
    if (Engine::JsonRecord::ReadText(text, fresh))
        return true;
    fresh = Record();
    return ReadRecord(
        text,
        [&](Engine::Json::Value in, ReadProblem* found) {
            Engine::JsonRecord::Read(in, fresh, found);
        },
        problem);
}

// The common fields as members of the object being written (between beginObject/endObject).
void WriteFields(Engine::Json::Writer& out, const UndoData& data);
// Sets the common fields of `data` (and only those) from `in`.
void ReadFields(Engine::Json::Value in, UndoData& data, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const UndoStates& state);
UndoStates ReadUndoStates(Engine::Json::Value in, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const DeckRecord& deck);
DeckRecord ReadDeckRecord(Engine::Json::Value in, ReadProblem* problem = nullptr);

void Write(Engine::Json::Writer& out, const CardRecord& card);
CardRecord ReadCardRecord(Engine::Json::Value in, ReadProblem* problem = nullptr);

} // namespace UndoDataJson

} // namespace Cardora::Controller
