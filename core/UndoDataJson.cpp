#include "core/UndoDataJson.h"

#include <cmath>
#include <limits>

namespace Cardora::Controller::UndoDataJson {

using Engine::Json::Value;
using Engine::Json::Writer;

std::string ReadProblem::Describe() const {
    if (!Found())
        return {};
    return (_path.empty() ? std::string("the record") : _path) + " " + _what;
}

void ReadProblem::Note(std::string_view key, std::string_view what) {
    if (Found())
        return;
    _path = std::string(key);
    _what = std::string(what);
}

void ReadProblem::Within(std::string_view place) {
    std::string path;
    path.reserve(place.size() + 1 + _path.size());
    path.append(place);
    if (!_path.empty())
        path.append(".").append(_path);
    _path = std::move(path);
}

namespace {

bool failed(const ReadProblem* problem) {
    return problem && problem->Found();
}

// Runs one nested read and, when it found the first problem, puts `place` in front of its path.
// True when the read went well (or nobody asked about problems).
template <class Read>
bool nested(ReadProblem* problem, std::string_view place, Read read) {
    bool before = failed(problem);
    read();
    if (before || !failed(problem))
        return true;
    problem->Within(place);
    return false;
}

std::string indexed(std::string_view key, std::size_t index) {
    return std::string(key) + "[" + std::to_string(index) + "]";
}

void noteKind(Value in, std::string_view key, std::string_view what, ReadProblem* problem) {
    if (problem)
        problem->Note(key, in.has(key) ? what : "is missing");
}

int readInt(Value in, std::string_view key, ReadProblem* problem) {
    Value value = in[key];
    if (!value.isInt()) {
        noteKind(in, key, "is not a whole number", problem);
        return 0;
    }
    return value.asInt();
}

bool readBool(Value in, std::string_view key, ReadProblem* problem) {
    Value value = in[key];
    if (!value.isBool()) {
        noteKind(in, key, "is not true or false", problem);
        return false;
    }
    return value.asBool();
}

float readFloat(Value in, std::string_view key, ReadProblem* problem) {
    float value = in[key].asFloat(std::numeric_limits<float>::quiet_NaN());
    if (!std::isfinite(value)) {
        noteKind(in, key, "is not a number", problem);
        return 0;
    }
    return value;
}

// The list under `key`; an empty view (and a problem) when it is something else.
Value readList(Value in, std::string_view key, ReadProblem* problem) {
    Value list = in[key];
    if (!list.isArray())
        noteKind(in, key, "is not a list", problem);
    return list;
}

bool isRecord(Value in, ReadProblem* problem) {
    if (in.isObject())
        return true;
    if (problem)
        problem->Note("", "is not an object");
    return false;
}

} // namespace

void WriteFields(Writer& out, const UndoData& data) {
    out.field("IsCountable", data.IsCountable);
    out.field("AvailableUndoCounts", data.AvailableUndoCounts);
    out.field("Score", data.Score);
    out.field("Steps", data.Steps);
    out.field("Time", data.Time);
    out.key("States");
    out.beginArray();
    for (const UndoStates& state : data.States)
        Write(out, state);
    out.endArray();
    out.key("CardsNums");
    out.beginArray();
    for (int number : data.CardsNums)
        out.value(number);
    out.endArray();
}

void ReadFields(Value in, UndoData& data, ReadProblem* problem) {
    data.States.clear();
    data.CardsNums.clear();
    if (!isRecord(in, problem))
        return;
    data.IsCountable = readBool(in, "IsCountable", problem);
    data.AvailableUndoCounts = readInt(in, "AvailableUndoCounts", problem);
    data.Score = readInt(in, "Score", problem);
    data.Steps = readInt(in, "Steps", problem);
    data.Time = readInt(in, "Time", problem);
    Value states = readList(in, "States", problem);
    data.States.reserve(states.size());
    std::size_t index = 0;
    for (Value state : states.elements()) {
        bool fine = nested(problem, indexed("States", index++),
                           [&] { data.States.push_back(ReadUndoStates(state, problem)); });
        if (!fine)
            return;
    }
    Value numbers = readList(in, "CardsNums", problem);
    data.CardsNums.reserve(numbers.size());
    index = 0;
    for (Value number : numbers.elements()) {
        if (!number.isInt() && problem)
            problem->Note(indexed("CardsNums", index), "is not a whole number");
        data.CardsNums.push_back(number.asInt());
        ++index;
    }
}

void Write(Writer& out, const UndoStates& state) {
    out.beginObject();
    out.field("IsTemp", state.IsTemp);
    out.key("DecksRecord");
    out.beginArray();
    for (const DeckRecord& deck : state.DecksRecord)
        Write(out, deck);
    out.endArray();
    out.endObject();
}

UndoStates ReadUndoStates(Value in, ReadProblem* problem) {
    UndoStates state;
    if (!isRecord(in, problem))
        return state;
    state.IsTemp = readBool(in, "IsTemp", problem);
    Value decks = readList(in, "DecksRecord", problem);
    state.DecksRecord.reserve(decks.size());
    std::size_t index = 0;
    for (Value deck : decks.elements()) {
        bool fine = nested(problem, indexed("DecksRecord", index++),
                           [&] { state.DecksRecord.push_back(ReadDeckRecord(deck, problem)); });
        if (!fine)
            break;
    }
    return state;
}

void Write(Writer& out, const DeckRecord& deck) {
    out.beginObject();
    out.key("CardsRecord");
    out.beginArray();
    for (const CardRecord& card : deck.CardsRecord)
        Write(out, card);
    out.endArray();
    out.field("DeckNum", deck.DeckNum);
    out.endObject();
}

DeckRecord ReadDeckRecord(Value in, ReadProblem* problem) {
    DeckRecord deck;
    if (!isRecord(in, problem))
        return deck;
    Value cards = readList(in, "CardsRecord", problem);
    deck.CardsRecord.reserve(cards.size());
    std::size_t index = 0;
    for (Value card : cards.elements()) {
        bool fine = nested(problem, indexed("CardsRecord", index++),
                           [&] { deck.CardsRecord.push_back(ReadCardRecord(card, problem)); });
        if (!fine)
            return deck;
    }
    deck.DeckNum = readInt(in, "DeckNum", problem);
    return deck;
}

void Write(Writer& out, const CardRecord& card) {
    out.beginObject();
    out.field("CardType", card.CardType);
    out.field("CardNumber", card.CardNumber);
    out.field("Number", card.Number);
    out.field("CardStatus", card.CardStatus);
    out.field("CardColor", card.CardColor);
    out.field("IsDraggable", card.IsDraggable);
    out.field("IndexZ", card.IndexZ);
    out.field("SiblingIndex", card.SiblingIndex);
    out.field("DeckNum", card.DeckNum);
    out.key("Position");
    out.beginObject();
    out.field("x", card.Position.x);
    out.field("y", card.Position.y);
    out.field("z", card.Position.z);
    out.endObject();
    out.endObject();
}

CardRecord ReadCardRecord(Value in, ReadProblem* problem) {
    CardRecord card;
    if (!isRecord(in, problem))
        return card;
    card.CardType = readInt(in, "CardType", problem);
    card.CardNumber = readInt(in, "CardNumber", problem);
    card.Number = readInt(in, "Number", problem);
    card.CardStatus = readInt(in, "CardStatus", problem);
    card.CardColor = readInt(in, "CardColor", problem);
    card.IsDraggable = readBool(in, "IsDraggable", problem);
    card.IndexZ = readInt(in, "IndexZ", problem);
    card.SiblingIndex = readInt(in, "SiblingIndex", problem);
    card.DeckNum = readInt(in, "DeckNum", problem);
    Value position = in["Position"];
    if (!position.isObject()) {
        noteKind(in, "Position", "is not an object", problem);
        return card;
    }
    nested(problem, "Position", [&] {
        card.Position = {readFloat(position, "x", problem), readFloat(position, "y", problem),
                         readFloat(position, "z", problem)};
    });
    return card;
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
