/*
 * Builds the JSON snapshot of the open card table. Write locates the table's CardLogic, reaches
 * the session, hint, undo and auto-complete components through its pointers, and passes one Writer
 * from helper to helper. Each helper adds its own key to the object Write has opened, so the calls
 * belong between that object's beginObject and endObject, and their order is the order of the
 * keys. A missing component gives zeros, false, empty text or empty lists, so the keys stay the
 * same; only "focus" is left out when there is nothing to report.
 */
#include "table/TableState.h"

#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/HintManager.h"
#include "core/UndoPerformer.h"
#include "engagement/RateManager.h"
#include "platform/Json.h"
#include "platform/Scene.h"
#include "platform/StandInStoreReview.h"
#include "table/GameRegistry.h"
#include "table/KeyboardFocus.h"

#include <optional>

namespace Cardora::App::TableState {
namespace {

using namespace Cardora::Controller;
using Engine::Json::Writer;

// Returns the first match, going through the scenes in drawing order and then through each scene's
// roots. The true argument includes switched-off objects; without it a table whose card layer a
// window has hidden would not be found.
template <class T>
T* findInLoadedScenes(Engine::Runtime& runtime) {
    for (Engine::Scene* scene : runtime.scenes().scenesInDrawingOrder()) {
        if (!scene->isLoaded())
            continue;
        for (const auto& root : scene->roots())
            if (T* found = root->getComponentInChildren<T>(true))
                return found;
    }
    return nullptr;
}

std::string sceneName(const CardLogic& logic) {
    Engine::Scene* scene = logic.gameObject().scene();
    return scene ? scene->name() : std::string();
}

// Writes an option only if it has a reader and that reader returns a value. A reader that returns
// 0 gives a field of 0, one that returns nullopt gives no field, and a null game gives an empty
// object.
void writeOptions(Writer& out, const CardLogic& logic, const GameDescriptor* game) {
    out.key("options");
    out.beginObject();
    if (game)
        for (const GameOption& option : game->options)
            if (option.read)
                if (std::optional<int> value = option.read(logic))
                    out.field(option.name, *value);
    out.endObject();
}

// A missing label and a label with no text both come out as an empty string.
std::string textOf(const Engine::Text* label) {
    return label ? label->text() : std::string();
}

void writeLabels(Writer& out, const GameManager* session) {
    out.key("labels");
    out.beginObject();
    out.field("time", textOf(session ? session->_timeLabel : nullptr));
    out.field("score", textOf(session ? session->_scoreLabel : nullptr));
    out.field("steps", textOf(session ? session->_stepsLabel : nullptr));
    out.field("timeWin", textOf(session ? session->_timeWinLabel : nullptr));
    out.field("scoreWin", textOf(session ? session->_scoreWinLabel : nullptr));
    out.field("stepsWin", textOf(session ? session->_stepsWinLabel : nullptr));
    out.endObject();
}

void writeCard(Writer& out, const Card& card) {
    Engine::Vector3 at = card.Position();
    out.beginObject();
    out.field("n", card.CardNumber);
    out.field("suit", CodeOf(card.CardType));
    out.field("rank", card.Number);
    out.field("color", CodeOf(card.CardColor));
    // Any status other than Down counts as face up.
    out.field("up", card.CardStatus != CardFace::Down);
    out.field("drag", card.IsDraggable);
    out.field("x", at.x);
    out.field("y", at.y);
    // This is the card's own switch, so it stays true while only a parent, such as the card layer,
    // is off.
    out.field("shown", card.gameObject().activeSelf());
    out.field("img", card.CachedSpritePath());
    out.endObject();
}

// Piles and cards keep the order of their arrays, and an empty pile is still listed, with an empty
// "cards" array.
void writePiles(Writer& out, const CardLogic& logic) {
    out.key("piles");
    out.beginArray();
    for (const Deck* deck : logic.AllDeckArray) {
        Engine::Vector3 at = deck->Position();
        out.beginObject();
        out.field("deck", deck->DeckNum);
        out.field("type", static_cast<int>(deck->Type));
        out.field("x", at.x);
        out.field("y", at.y);
        out.key("cards");
        out.beginArray();
        for (const Card* card : deck->CardsArray)
            writeCard(out, *card);
        out.endArray();
        out.endObject();
    }
    out.endArray();
}

// Serves both the player's hints and the auto-complete hints. A hint without a card or a
// destination writes -1 in its place: card 17 with no destination becomes {"card":17,"deck":-1}.
void writeHintList(Writer& out, const char* key, const std::vector<Model::HintElement>& list) {
    out.key(key);
    out.beginArray();
    for (const Model::HintElement& hint : list) {
        out.beginObject();
        out.field("card", hint.HintCard ? hint.HintCard->CardNumber : -1);
        out.field("deck", hint.DestinationDeck ? hint.DestinationDeck->DeckNum : -1);
        out.endObject();
    }
    out.endArray();
}

void writeUndo(Writer& out, const UndoPerformer* undo) {
    out.key("undo");
    out.beginObject();
    out.field("states", undo ? static_cast<int>(undo->StatesData().States.size()) : 0);
    // Written whether or not undo is counted, so it has to be read together with "countable".
    out.field("available", undo ? undo->AvailableUndoCounts : 0);
    out.field("countable", undo && undo->IsCountable);
    out.field("interactable", undo && undo->_undoButton && undo->_undoButton->interactable());
    out.endObject();
}

void writeAutoComplete(Writer& out, const AutoCompleteManager* autoComplete) {
    out.key("autoComplete");
    out.beginObject();
    out.field("shown", autoComplete && autoComplete->AutoCompleteHintButtonObj &&
                           autoComplete->AutoCompleteHintButtonObj->activeSelf());
    // Only the flag is reported here. IsBusy also asks IsRunning(), so it can return true while
    // this field is false.
    out.field("active", autoComplete && autoComplete->IsAutoCompleteActive);
    out.endObject();
}

void writeWindows(Writer& out, const GameManager* session) {
    out.key("windows");
    out.beginArray();
    if (session)
        for (const auto& [name, window] : session->Windows())
            if (window && window->activeSelf())
                out.value(std::string_view(name));
    out.endArray();
}

// What asks the player for a rating over the game: the store's review sheet and the game's
// own rate dialog.
void writeReview(Writer& out) {
    out.key("review");
    out.beginObject();
    const Engine::StandInStoreReview* store = Engine::StandInStoreReview::live();
    out.field("sheet", store && store->isSheetShown());
    const Oskel::RateManager* rate = Oskel::RateManager::instance();
    // Unlike the card and window checks, this one needs the dialog's parents to be on as well.
    out.field("rateDialog", rate && rate->dialog && rate->dialog->activeInHierarchy());
    out.endObject();
}

// The keyboard focus while it is shown: the card it is on, or the pile.
void writeFocus(Writer& out, const GameManager* session) {
    const auto* keyboard = session ? session->gameObject().getComponent<KeyboardFocus>() : nullptr;
    const FocusTarget focus = keyboard ? keyboard->Focus() : FocusTarget{};
    // Without a focused pile the key is omitted altogether, so a reader must take a missing
    // "focus" as no focus shown. A card focus needs its pile set too.
    if (!focus.deck)
        return;
    out.key("focus");
    out.beginObject();
    if (focus.card)
        out.field("card", focus.card->CardNumber);
    else
        out.field("deck", focus.deck->DeckNum);
    out.endObject();
}

} // namespace

CardLogic* FindLogic(Engine::Runtime& runtime) {
    return findInLoadedScenes<CardLogic>(runtime);
}

std::string SceneName(const CardLogic& logic) {
    return sceneName(logic);
}

// Searches the whole runtime instead of starting from FindLogic, so one running hint or
// auto-complete is enough, whichever object owns it.
bool IsBusy(Engine::Runtime& runtime) {
    for (const HintManager* hints : runtime.findObjectsOfType<HintManager>())
        if (hints->IsHintProcess)
            return true;
    for (const AutoCompleteManager* autoComplete : runtime.findObjectsOfType<AutoCompleteManager>())
        if (autoComplete->IsRunning() || autoComplete->IsAutoCompleteActive)
            return true;
    return false;
}

std::string Write(Engine::Runtime& runtime, const GameRegistry& games) {
    const CardLogic* logic = FindLogic(runtime);
    // No table gives an empty string, not an empty JSON object, so the caller can tell the two
    // apart.
    if (!logic)
        return {};
    const std::string scene = sceneName(*logic);
    const GameManager* session = logic->GameManagerComponent;
    const HintManager* hints = logic->HintManagerComponent;
    Writer out;
    out.beginObject();
    out.field("scene", scene);
    out.field("started", logic->IsGameStarted);
    // The scene name doubles as the registry key; if no game is found under it, "options" stays
    // empty.
    writeOptions(out, *logic, games.find(scene));
    out.field("score", session ? session->ScoreCount() : 0);
    out.field("moves", session ? session->StepCount() : 0);
    out.field("time", session ? session->TimeCount() : 0);
    writeLabels(out, session);
    writePiles(out, *logic);
    // A named empty list lets the choices below bind to an existing vector, so neither hint list
    // is copied.
    static const std::vector<Model::HintElement> kNone;
    writeHintList(out, "hints", hints ? hints->Hints : kNone);
    writeHintList(out, "autoHints", hints ? hints->AutoCompleteHints : kNone);
    out.field("hintIndex", hints ? hints->CurrentHintIndex : 0);
    writeUndo(out, logic->UndoPerformerComponent);
    writeAutoComplete(out, logic->AutoCompleteComponent);
    out.field("cardLayer", session && session->_cardLayer && session->_cardLayer->activeSelf());
    writeWindows(out, session);
    writeReview(out);
    writeFocus(out, session);
    out.endObject();
    return out.take();
}

} // namespace Cardora::App::TableState
