/*
 * Opens tables, reports their state, sets options, deals given cards and plays by pointer.
 * Commands that act on a table need the logic found by TableState::FindLogic and answer
 * noTableError without it. drag and stock queue pointer events and run input frames, while option
 * and deal call the logic or its helpers directly. Registration also ties the driver to the table:
 * it supplies the state object, says when frames must keep running, and lands leftover flights
 * before the next command.
 */
#include "app/script/TableCommands.h"

#include "app/scenes/ChooserScene.h"
#include "app/script/ChooserCommands.h"
#include "app/script/CommandNumbers.h"
#include "app/script/LanguageCommands.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/UndoPerformer.h"
#include "platform/Runtime.h"
#include "presentation/motion/CardFlights.h"
#include "table/GameRegistry.h"
#include "table/TableChrome.h"
#include "table/TableSessionConfig.h"
#include "table/TableState.h"

#include <optional>
#include <string>
#include <vector>

namespace Cardora::App {
namespace {

using Controller::Card;
using Controller::CardLogic;
using Controller::Deck;

// The pointer the driver plays with (a mouse).
constexpr int kPointer = 0;

// `drag CARD X Y` ends within this many world units of the origin on either axis: many screens
// of the portrait design (1080 by 1920), and well inside the span where a float still places a
// pointer to a fraction of a pixel.
constexpr float kFarthestWorldPosition = 100000.0f;

// The card motion of the open table, or null.
Presentation::CardFlights* flightsOf(Engine::Runtime& runtime) {
    // Null has two causes, no open table or a table without flights, so callers test the pointer
    // before using it.
    const CardLogic* logic = TableState::FindLogic(runtime);
    return logic ? logic->Flights : nullptr;
}

std::string write(ScriptDriver& driver) {
    return TableState::Write(driver.runtime(), driver.games());
}

std::string open(ScriptDriver& driver, const std::vector<std::string>& words) {
    const bool chooser = driver.runtime().scenes().hasScene(std::string(ChooserSceneName));
    // With a chooser scene in the build, a bare 'open' goes there; without one it falls through to
    // the error that lists the games.
    if (chooser && (words.size() == 1 || (words.size() == 2 && words[1] == ChooserSceneName)))
        return openChooser(driver);
    if (words.size() != 2)
        return ScriptDriver::error(
            "open takes the name of a game: " + driver.games().namesInWords() + ".");
    const std::string& name = words[1];
    Engine::SceneManager& scenes = driver.runtime().scenes();
    if (!scenes.hasScene(name))
        return ScriptDriver::error("There is no table named '" + name + "' in this build.");
    scenes.loadScene(name, Engine::LoadSceneMode::Single);
    // Half a second is 30 frames of 1/60 s, so the state written below is that of a scene that has
    // already been running.
    driver.runFor(0.5);
    return write(driver);
}

std::string state(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("state takes no arguments.");
    // stateOrOk would answer ok without a table; this command asks for the state itself, so a
    // missing table is an error here.
    if (!TableState::FindLogic(driver.runtime()))
        return driver.noTableError();
    return write(driver);
}

// Every table's undo allowance, set as a scene configured with countedUndo would set it: the
// allowance starts full, and off means unlimited undo.
std::string countedUndo(ScriptDriver& driver, CardLogic& logic, const std::string& value) {
    if (value != "on" && value != "off")
        return ScriptDriver::error("option counted-undo takes on or off; '" + value +
                                   "' is neither.");
    Controller::UndoPerformer* undo = logic.UndoPerformerComponent;
    if (!undo)
        return ScriptDriver::error("This table has no undo control.");
    // The allowance comes from a default-constructed config, not from the open table's own
    // configuration, so the same count is applied whichever game is open.
    TableChrome::applyUndoAllowance(*undo, value == "on", TableSessionConfig{}.undoAllowance);
    undo->ActivateUndoButton();
    return write(driver);
}

std::string option(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 3)
        return ScriptDriver::error("option takes a name and a value, e.g. 'option rule 1'.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    const std::string& name = words[1];
    // These two names are handled before the value is read as a number, because their values are
    // passed on as text, such as on or off.
    if (name == "language")
        return chooseLanguage(driver, words[2]);
    if (name == "counted-undo")
        return countedUndo(driver, *logic, words[2]);
    std::optional<int> read = readNumber<int>(words[2], 0);
    if (!read)
        return ScriptDriver::error("The value of option " + name +
                                   " must be a whole number from 0 up; '" + words[2] +
                                   "' is not one.");
    const int value = *read;
    const GameRegistry& games = driver.games();
    // A scene the registry does not know gives a null descriptor; the option then counts as not
    // found, and the search below picks the error.
    const GameDescriptor* table = games.find(TableState::SceneName(*logic));
    if (const GameOption* option = table ? table->option(name) : nullptr) {
        // An empty string from apply means the option was taken; otherwise it holds the sentence
        // to report. 'option suits 3' passes the number check above, for example, and is refused
        // by the suits option itself, which accepts 0 to 2.
        std::string refusal = option->apply(*logic, value);
        return refusal.empty() ? write(driver) : ScriptDriver::error(refusal);
    }
    // This search changes nothing but the wording of the error: the first game that has the option
    // is named, and a name found in no game gets the general answer.
    for (const GameDescriptor& game : games.all())
        if (game.option(name))
            return ScriptDriver::error("Option " + name + " belongs to a " + game.title +
                                       " table.");
    return ScriptDriver::error("There is no option '" + name + "' for this table.");
}

std::string deal(ScriptDriver& driver, const std::vector<std::string>& words) {
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    std::vector<int> numbers;
    for (std::size_t i = 1; i < words.size(); ++i) {
        std::optional<int> number = readIndex(words[i]);
        if (!number)
            return ScriptDriver::error("deal takes whole card numbers; '" + words[i] +
                                       "' is not one.");
        numbers.push_back(*number);
    }
    // Checked before the running game is touched, so a bad list leaves it as it was. With 52 cards
    // the list must hold 0 to 51, each exactly once.
    if (!logic->IsWholeDeal(numbers))
        return ScriptDriver::error("deal needs each card number 0.." +
                                   std::to_string(logic->CardNums() - 1) + " exactly once.");
    // The order matters: the new game is started, the card numbers are set, and then Shuffle runs
    // in Replay mode with those numbers already in place. The undo states are reset last, so that
    // steps from the previous game do not carry over.
    logic->OnNewGameStart();
    logic->InitSpecificCardNums(numbers);
    logic->Shuffle(Controller::Deal::Replay);
    if (logic->UndoPerformerComponent)
        logic->UndoPerformerComponent->ResetUndoStates();
    return write(driver);
}

// Null entries in CardsArray are passed over. A null result means that no card has the number,
// which drag turns into an error.
Card* findCard(CardLogic& logic, int number) {
    for (Card* card : logic.CardsArray)
        if (card && card->CardNumber == number)
            return card;
    return nullptr;
}

enum class Release { Yes, Held };

// A real drag: press on the card, a first move past the drag threshold (that sample is only
// stored), a move by exactly the distance to the target, and the release there; a held drag
// stops before the release, with the card in the air.
void dragTo(ScriptDriver& driver, Card& card, Engine::Vector2 target, Release release) {
    Engine::EventSystem& input = driver.runtime().input();
    const Engine::Camera& camera = input.camera();
    Engine::Vector2 start = card.Position().xy();
    Engine::Vector2 press = camera.worldToScreen(start);
    // With a press at (400, 300), a threshold of 10 and a target at (700, 500) on screen, first is
    // (411, 300) and last is (711, 500). The second move is then exactly (300, 200), the way from
    // card to target; aiming last at the target itself would leave the card 11 pixels short.
    Engine::Vector2 first = press + Engine::Vector2{input.dragThreshold() + 1, 0};
    Engine::Vector2 last = first + (camera.worldToScreen(target) - press);
    input.pointerPress(kPointer, press);
    input.pointerMove(kPointer, first);
    input.pointerMove(kPointer, last);
    // Held leaves the pointer pressed after the frames have run; releaseHeldDrag ends that drag
    // when the next well-formed drag command comes.
    if (release == Release::Yes)
        input.pointerRelease(kPointer, last);
    driver.runInputFrames();
}

// A drag held by an earlier command is let go where its pointer is, as a player would.
void releaseHeldDrag(ScriptDriver& driver, const CardLogic& logic) {
    for (const Card* card : logic.CardsArray) {
        if (!card || !card->IsDragging())
            continue;
        Engine::EventSystem& input = driver.runtime().input();
        // The drag's own pointer position is preferred, because the card's position need not be
        // the point where the pointer is. The card serves as the fallback when no pointer is
        // recorded.
        const Engine::Vector2 at =
            card->HasDragPointer() ? card->DragPointerWorld() : card->Position().xy();
        input.pointerRelease(kPointer, input.camera().worldToScreen(at));
        driver.runInputFrames();
        // One release ends the drag, and the frames just run may have changed the cards, so the
        // loop does not go on.
        return;
    }
}

std::string drag(ScriptDriver& driver, const std::vector<std::string>& given) {
    std::vector<std::string> words = given;
    // The word hold counts only after a complete target: 'drag 12 3 hold' has four words and
    // leaves a pile drag, while 'drag 12 hold' has three, so hold is read as a pile number and
    // refused.
    const bool hold = words.size() >= 4 && words.back() == "hold";
    if (hold)
        words.pop_back();
    if (words.size() != 3 && words.size() != 4)
        return ScriptDriver::error("drag takes a card number and a pile number, or a card "
                                   "number and a world position X Y, and then hold to stop "
                                   "before the release.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    // Done before the card and target are looked up: letting go can move cards, and the one
    // pointer must be up before it can press again. The held card is therefore released even if
    // the new card number turns out to be wrong.
    releaseHeldDrag(driver, *logic);
    std::optional<int> number = readIndex(words[1]);
    Card* card = number ? findCard(*logic, *number) : nullptr;
    if (!card)
        return ScriptDriver::error("There is no card '" + words[1] + "' on this table.");
    Engine::Vector2 target;
    if (words.size() == 3) {
        // Pile numbers are indexes into AllDeckArray, so 13 piles are numbered 0 to 12.
        const int lastDeck = static_cast<int>(logic->AllDeckArray.size()) - 1;
        std::optional<int> deck = readNumber<int>(words[2], 0, lastDeck);
        if (!deck)
            return ScriptDriver::error("There is no pile '" + words[2] + "' on this table.");
        target = logic->AllDeckArray[static_cast<std::size_t>(*deck)]->DropPoint().xy();
    } else {
        std::optional<float> x =
            readNumber<float>(words[2], -kFarthestWorldPosition, kFarthestWorldPosition);
        std::optional<float> y =
            readNumber<float>(words[3], -kFarthestWorldPosition, kFarthestWorldPosition);
        if (!x || !y)
            return ScriptDriver::error("drag takes X and Y as world positions from -100000 to "
                                       "100000; '" +
                                       words[!x ? 2 : 3] + "' is not one.");
        target = {*x, *y};
    }
    dragTo(driver, *card, target, hold ? Release::Held : Release::Yes);
    return write(driver);
}

std::string stock(ScriptDriver& driver, const std::vector<std::string>& words) {
    if (words.size() != 1)
        return ScriptDriver::error("stock takes no arguments.");
    CardLogic* logic = TableState::FindLogic(driver.runtime());
    if (!logic)
        return driver.noTableError();
    if (!logic->PackDeck)
        return ScriptDriver::error("This table has no stock.");
    Engine::EventSystem& input = driver.runtime().input();
    Engine::Vector2 at = input.camera().worldToScreen(logic->PackDeck->DropPoint().xy());
    // Press and release share one point with no move between them, so the drag threshold is never
    // crossed and the stock gets a click.
    input.pointerPress(kPointer, at);
    input.pointerRelease(kPointer, at);
    driver.runInputFrames();
    return write(driver);
}

} // namespace

void registerTableCommands(ScriptDriver& driver) {
    driver.registerCommand("open", open);
    driver.registerCommand("state", state);
    driver.registerCommand("option", option);
    driver.registerCommand("deal", deal);
    driver.registerCommand("drag", drag);
    driver.registerCommand("stock", stock);
    // The lambdas below outlive this function, so they capture these pointers by value; the
    // runtime and the registry must live as long as the driver may call them.
    Engine::Runtime* runtime = &driver.runtime();
    const GameRegistry* games = &driver.games();
    // The empty string stands for no open table, since this provider stays registered while tables
    // come and go.
    driver.setStateProvider([runtime, games] {
        return TableState::FindLogic(*runtime) ? TableState::Write(*runtime, *games)
                                               : std::string();
    });
    driver.addBusyPredicate([runtime] { return TableState::IsBusy(*runtime); });
    // The win window comes after the celebration. Other flights are not waited for (that
    // would put time on the game's clock for every move); the next command lands them.
    ScriptDriver* owner = &driver;
    // Looked up afresh on each call, because the flights belong to whichever table is open. With
    // waiting turned off this answers false, so a running cascade no longer keeps the input frames
    // going.
    driver.addBusyPredicate([runtime, owner] {
        const Presentation::CardFlights* flights = flightsOf(*runtime);
        return flights && flights->cascadeRunning() && owner->waitsForCelebrations();
    });
    driver.addSettleAction([runtime] {
        if (Presentation::CardFlights* flights = flightsOf(*runtime); flights && flights->busy())
            flights->skip();
    });
}

} // namespace Cardora::App
