/*
 * Builds a synthetic saved game and converts it to and from JSON. makeSavedGame fills the records
 * by arithmetic alone, so equal snapshot counts give equal games and runs stay comparable. The
 * write overloads nest from game to state to deck to card, and the read functions descend the same
 * way, returning each record by value. Keys are spelled out separately on both sides, so a renamed
 * field has to change in the writer and in its reader for a round trip to hold.
 */
#include "bench/platform/SavedGameShape.h"

namespace Engine::Bench {
namespace {

// The literal 13 in the card formulas below counts the numbers within one card type, not the
// piles, so it does not follow this constant.
constexpr int kPiles = 13;
constexpr int kCards = 52;

void write(Json::Writer& out, const CardRecord& card) {
    out.beginObject();
    out.field("CardType", card.cardType);
    out.field("CardNumber", card.cardNumber);
    out.field("Number", card.number);
    out.field("CardStatus", card.cardStatus);
    out.field("CardColor", card.cardColor);
    out.field("IsDraggable", card.isDraggable);
    out.field("IndexZ", card.indexZ);
    out.field("SiblingIndex", card.siblingIndex);
    out.field("DeckNum", card.deckNum);
    // The coordinates sit one level deeper than the other fields, and readCard goes through the
    // same key to reach them.
    out.key("Position");
    out.beginObject();
    out.field("x", card.x);
    out.field("y", card.y);
    out.field("z", card.z);
    out.endObject();
    out.endObject();
}

CardRecord readCard(Json::Value in) {
    CardRecord card;
    card.cardType = in["CardType"].asInt();
    card.cardNumber = in["CardNumber"].asInt();
    card.number = in["Number"].asInt();
    card.cardStatus = in["CardStatus"].asInt();
    card.cardColor = in["CardColor"].asInt();
    card.isDraggable = in["IsDraggable"].asBool();
    card.indexZ = in["IndexZ"].asInt();
    card.siblingIndex = in["SiblingIndex"].asInt();
    card.deckNum = in["DeckNum"].asInt();
    const Json::Value position = in["Position"];
    card.x = position["x"].asFloat();
    card.y = position["y"].asFloat();
    card.z = position["z"].asFloat();
    return card;
}

void write(Json::Writer& out, const DeckRecord& deck) {
    out.beginObject();
    out.key("CardsRecord");
    out.beginArray();
    for (const CardRecord& card : deck.cards)
        write(out, card);
    out.endArray();
    out.field("DeckNum", deck.deckNum);
    out.endObject();
}

DeckRecord readDeck(Json::Value in) {
    DeckRecord deck;
    const Json::Value cards = in["CardsRecord"];
    // Sizing the vector from the array first spares it from regrowing while the cards are
    // appended.
    deck.cards.reserve(cards.size());
    for (Json::Value card : cards.elements())
        deck.cards.push_back(readCard(card));
    deck.deckNum = in["DeckNum"].asInt();
    return deck;
}

void write(Json::Writer& out, const UndoState& state) {
    out.beginObject();
    out.field("IsTemp", state.isTemp);
    out.key("DecksRecord");
    out.beginArray();
    for (const DeckRecord& deck : state.decks)
        write(out, deck);
    out.endArray();
    out.endObject();
}

UndoState readState(Json::Value in) {
    UndoState state;
    state.isTemp = in["IsTemp"].asBool();
    const Json::Value decks = in["DecksRecord"];
    state.decks.reserve(decks.size());
    for (Json::Value deck : decks.elements())
        state.decks.push_back(readDeck(deck));
    return state;
}

} // namespace

// Zero snapshots give a game with no states and zero steps and time, yet still 52 card numbers.
// The rule field keeps its default of 0.
SavedGame makeSavedGame(int snapshots) {
    SavedGame game;
    game.isCountable = true;
    game.availableUndoCounts = 3;
    game.score = 1250;
    game.steps = snapshots;
    game.time = 4 * snapshots;
    // 19 shares no factor with 52, so this yields each number from 0 to 51 once, in scattered
    // order: 0, 19, 38, 5, 24 and so on.
    for (int n = 0; n < kCards; ++n)
        game.cardsNums.push_back((n * 19) % kCards);
    for (int s = 0; s < snapshots; ++s) {
        UndoState state;
        state.isTemp = s + 1 == snapshots;
        // All piles exist before any card is dealt, because cards pick theirs by index. The vector
        // does not grow afterwards, which keeps the deck reference below valid.
        state.decks.resize(kPiles);
        for (int pile = 0; pile < kPiles; ++pile)
            state.decks[pile].deckNum = pile;
        for (int n = 0; n < kCards; ++n) {
            // Cards drift between piles as the game goes on.
            const int pile = (n + s) % kPiles;
            DeckRecord& deck = state.decks[pile];
            CardRecord card;
            // Card 25, for example, gets type 1, number 13 and colour 1.
            card.cardType = n / 13;
            card.cardNumber = n;
            card.number = n % 13 + 1;
            card.cardStatus = (n + s) % 3 == 0 ? 0 : 1;
            card.cardColor = card.cardType == 1 || card.cardType == 3 ? 1 : 0;
            card.isDraggable = card.cardStatus == 1;
            // The pile size is read before the card is appended, so the four cards of a pile get
            // indexes 0 to 3, sibling indexes 1 to 4 and y from 0 down to -85.5.
            card.indexZ = static_cast<int>(deck.cards.size());
            card.siblingIndex = card.indexZ + 1;
            card.deckNum = pile;
            card.x = 0;
            card.y = -28.5f * static_cast<float>(deck.cards.size());
            card.z = 0;
            deck.cards.push_back(card);
        }
        game.states.push_back(std::move(state));
    }
    return game;
}

void write(Json::Writer& out, const SavedGame& game) {
    out.beginObject();
    out.field("IsCountable", game.isCountable);
    out.field("AvailableUndoCounts", game.availableUndoCounts);
    out.field("Score", game.score);
    out.field("Steps", game.steps);
    out.field("Time", game.time);
    out.key("States");
    out.beginArray();
    for (const UndoState& state : game.states)
        write(out, state);
    out.endArray();
    out.key("CardsNums");
    out.beginArray();
    for (int n : game.cardsNums)
        out.value(n);
    out.endArray();
    out.field("Rule", game.rule);
    out.endObject();
}

SavedGame readSavedGame(Json::Value in) {
    SavedGame game;
    game.isCountable = in["IsCountable"].asBool();
    game.availableUndoCounts = in["AvailableUndoCounts"].asInt();
    game.score = in["Score"].asInt();
    game.steps = in["Steps"].asInt();
    game.time = in["Time"].asInt();
    const Json::Value states = in["States"];
    game.states.reserve(states.size());
    for (Json::Value state : states.elements())
        game.states.push_back(readState(state));
    for (Json::Value n : in["CardsNums"].elements())
        game.cardsNums.push_back(n.asInt());
    game.rule = in["Rule"].asInt();
    return game;
}

} // namespace Engine::Bench
