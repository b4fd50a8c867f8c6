#include "core/UndoDataJson.h"

namespace Cardora::Controller::UndoDataJson {

using Engine::Json::Value;
using Engine::Json::Writer;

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

void ReadFields(Value in, UndoData& data) {
    data.IsCountable = in["IsCountable"].asBool();
    data.AvailableUndoCounts = in["AvailableUndoCounts"].asInt();
    data.Score = in["Score"].asInt();
    data.Steps = in["Steps"].asInt();
    data.Time = in["Time"].asInt();
    data.States.clear();
    for (Value state : in["States"].elements())
        data.States.push_back(ReadUndoStates(state));
    data.CardsNums.clear();
    for (Value number : in["CardsNums"].elements())
        data.CardsNums.push_back(number.asInt());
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

UndoStates ReadUndoStates(Value in) {
    UndoStates state;
    state.IsTemp = in["IsTemp"].asBool();
    for (Value deck : in["DecksRecord"].elements())
        state.DecksRecord.push_back(ReadDeckRecord(deck));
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

DeckRecord ReadDeckRecord(Value in) {
    DeckRecord deck;
    for (Value card : in["CardsRecord"].elements())
        deck.CardsRecord.push_back(ReadCardRecord(card));
    deck.DeckNum = in["DeckNum"].asInt();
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

CardRecord ReadCardRecord(Value in) {
    CardRecord card;
    card.CardType = in["CardType"].asInt();
    card.CardNumber = in["CardNumber"].asInt();
    card.Number = in["Number"].asInt();
    card.CardStatus = in["CardStatus"].asInt();
    card.CardColor = in["CardColor"].asInt();
    card.IsDraggable = in["IsDraggable"].asBool();
    card.IndexZ = in["IndexZ"].asInt();
    card.SiblingIndex = in["SiblingIndex"].asInt();
    card.DeckNum = in["DeckNum"].asInt();
    Value position = in["Position"];
    card.Position = {position["x"].asFloat(), position["y"].asFloat(), position["z"].asFloat()};
    return card;
}

} // namespace Cardora::Controller::UndoDataJson
