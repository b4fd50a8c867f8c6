#include "table/KeyboardFocus.h"

#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "platform/GameObject.h"
#include "platform/Runtime.h"
#include "platform/Time.h"
#include "table/FocusFrame.h"
#include "table/KeyboardShortcuts.h"
#include "table/TableState.h"

namespace Cardora::App {
namespace {

using Controller::Card;
using Controller::CardLogic;
using Controller::Deck;
using Engine::KeyCode;

// The focus in the table's gold, the held cards in a cool blue that stays apart from it; the
// focus ring stands further out, so both show when the focus is on the held card.
constexpr Engine::Color kFocusTint = Engine::Color::rgba8(255, 214, 64);
constexpr Engine::Color kHeldTint = Engine::Color::rgba8(96, 200, 255);
constexpr float kFocusOutset = 9;
constexpr float kHeldOutset = 3;

CardLogic* logicOf(const Controller::GameManager* session) {
    return session ? session->_cardLogic : nullptr;
}

} // namespace

KeyboardFocus* KeyboardFocus::Add(Engine::GameObject& managers, Controller::GameManager* session,
                                  Engine::GameObject& cardLayer) {
    auto* focus = managers.addComponent<KeyboardFocus>();
    focus->session = session;
    focus->_heldRing = std::make_unique<FocusFrame>(cardLayer, "HeldRing", kHeldTint, kHeldOutset);
    focus->_focusRing =
        std::make_unique<FocusFrame>(cardLayer, "FocusRing", kFocusTint, kFocusOutset);
    return focus;
}

KeyboardFocus::~KeyboardFocus() = default;

bool KeyboardFocus::TakesKey(KeyCode key) const {
    if (!_shown)
        return false;
    if (key == KeyCode::Enter)
        return true;
    return key == KeyCode::Space && (_focus.card || _held.card);
}

bool KeyboardFocus::TakesEscape() const {
    return _held.card || (_escapeFrame != 0 && _escapeFrame == Engine::Time::frameCount());
}

// As the table's shortcuts decide it, and also not while a hint flight or auto-complete moves
// the cards.
bool KeyboardFocus::inReach() const {
    Engine::Runtime* runtime = Engine::Runtime::current();
    return session && logicOf(session) && !session->IsAnyWindowActive() &&
           !Engine::Input::isDragging() && runtime && !TableState::IsBusy(*runtime) &&
           !KeyboardShortcuts::MotionTakesKeys(session);
}

void KeyboardFocus::update() {
    CardLogic* logic = logicOf(session);
    if (!logic)
        return;
    if (Engine::Input::pointerPressedThisFrame() || session->IsAnyWindowActive())
        hide();
    if (_held.card && !holdStillValid())
        putDown();
    _focus = Settled(_focus);
    for (const Engine::KeyStroke& stroke : Engine::Input::keysDown())
        if (inReach())
            handle(stroke);
}

void KeyboardFocus::lateUpdate() {
    if (!_focusRing || !_heldRing)
        return;
    _focus = Settled(_focus);
    if (_shown)
        _focusRing->surround(_focus);
    else
        _focusRing->hide();
    if (_held.card)
        _heldRing->surround(_held);
    else
        _heldRing->hide();
}

void KeyboardFocus::handle(const Engine::KeyStroke& stroke) {
    const Engine::KeyModifiers none{};
    const Engine::KeyModifiers shift{.shift = true};
    if (stroke.key == KeyCode::Tab && (stroke.modifiers == none || stroke.modifiers == shift)) {
        step(stroke.modifiers == shift ? FocusStep::Previous : FocusStep::Next);
        return;
    }
    if (stroke.modifiers != none)
        return;
    switch (stroke.key) {
    case KeyCode::Left:
        step(FocusStep::Left);
        break;
    case KeyCode::Right:
        step(FocusStep::Right);
        break;
    case KeyCode::Up:
        step(FocusStep::Up);
        break;
    case KeyCode::Down:
        step(FocusStep::Down);
        break;
    case KeyCode::Enter:
    case KeyCode::Space:
        if (TakesKey(stroke.key))
            activate();
        break;
    case KeyCode::Escape:
        if (_held.card) {
            putDown();
            _escapeFrame = Engine::Time::frameCount();
        }
        break;
    default:
        break;
    }
}

// The first press only shows the focus, where it was when it hid.
void KeyboardFocus::step(FocusStep step) {
    const CardLogic& logic = *logicOf(session);
    if (!_shown) {
        _shown = true;
        _focus = _focus.deck ? Settled(_focus) : FirstFocus(logic);
        return;
    }
    _focus = Stepped(logic, _focus, step);
}

void KeyboardFocus::activate() {
    if (!_held.card) {
        if (_focus.card)
            pickUp();
        else if (_focus.deck && _focus.deck == logicOf(session)->PackDeck)
            KeyboardShortcuts::TapStock(session);
        else
            errorSound();
        return;
    }
    Card* held = _held.card;
    if (_focus.card == held) {
        // Enter on the held card itself plays it as a tap would.
        putDown();
        held->OnTapToPlace();
        return;
    }
    if (_focus.deck == _held.deck) {
        putDown();
        return;
    }
    dropOnFocus();
}

void KeyboardFocus::pickUp() {
    if (!_focus.card->IsDraggable) {
        errorSound();
        return;
    }
    _held = _focus;
    _heldIndex = _focus.deck->IndexOf(_focus.card);
}

void KeyboardFocus::dropOnFocus() {
    Card* held = _held.card;
    Deck* target = _focus.deck;
    putDown();
    if (!target || !logicOf(session)->DropOnPile(held, target)) {
        errorSound();
        return;
    }
    // On the card where it landed; a run that left the pile at once (a completed Spider
    // sequence) leaves the focus on the pile.
    _focus = held->Deck() == target ? Settled({held, target}) : LandingOn(*target);
}

void KeyboardFocus::putDown() {
    _held = {};
    _heldIndex = -1;
}

void KeyboardFocus::hide() {
    _shown = false;
    putDown();
}

void KeyboardFocus::errorSound() {
    if (CardLogic* logic = logicOf(session))
        logic->PlaySound(Controller::AudioController::AudioType::Error);
}

// A held card stays held while nothing else moved it or turned it.
bool KeyboardFocus::holdStillValid() const {
    const Card* card = _held.card;
    return card->Deck() == _held.deck && _held.deck->IndexOf(card) == _heldIndex &&
           card->CardStatus != Controller::CardFace::Down && card->IsDraggable;
}

} // namespace Cardora::App
