// The saved game of each table: the bytes are the text stored under the game's preferences key,
// and the table's game manager continues it as the continue window's Yes button does (the
// record check, then GameManager::LoadGame). One real table scene is built per process and
// reused; before each input the deal, the history and everything a saved game can change (the
// game's options, the undo allowance, the random sequence, the preferences store and the data
// folder where a rejected saved game is kept aside) are put back as the scene had them. The
// performer also remembers the last rejected text it kept aside, so as to keep each once; that
// decides whether a copy is made, not what happens on the table.
//
// Whatever the bytes, the table must come out whole (every card of the deal on exactly one
// pile). A saved game that was offered must be laid out as recorded, its undo history must
// restore, and the game the application saves from it when paused must be offered and
// continued in turn, to the same table.

#include "app/scenes/GameScenes.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/UndoPerformer.h"
#include "fuzz/FuzzEntries.h"
#include "platform/Application.h"
#include "platform/PreferencesStore.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "table/TableState.h"
#include "variants/freecell/FreecellCardLogic.h"
#include "variants/freecell/FreecellUndoPerformer.h"
#include "variants/klondike/KlondikeCardLogic.h"
#include "variants/klondike/KlondikeUndoPerformer.h"
#include "variants/spider/SpiderCardLogic.h"
#include "variants/spider/SpiderUndoPerformer.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Cardora::Fuzz {
namespace {

using Controller::Card;
using Controller::CardLogic;
using Controller::Deck;
using Controller::UndoData;
using Controller::UndoPerformer;

constexpr double kFrame = 1.0 / 60.0;
// The scene's own start-up steps, as the driver's `open` gives them.
constexpr int kOpeningFrames = 30;
// Frames after a load, so the restored cards update and lay out once.
constexpr int kSettlingFrames = 2;
// Undos tried on a continued game: each restores one recorded snapshot.
constexpr int kUndos = 3;
constexpr std::uint64_t kSeed = 20240229;

struct Game {
    const char* scene;
    const char* key;
    // Puts the options a saved game can bring back to the ones the scene starts with.
    void (*resetOptions)(CardLogic& logic);
    // The saved game the text holds, as the game reads it; null when it cannot.
    std::unique_ptr<UndoData> (*read)(std::string_view text);
};

template <class Performer>
std::unique_ptr<UndoData> readAs(std::string_view text) {
    auto record = Performer::FromJson(text);
    if (!record)
        return nullptr;
    return std::make_unique<std::decay_t<decltype(*record)>>(std::move(*record));
}

const Game kKlondike{"klondike", Controller::KlondikeUndoPerformer::kLastGameKey,
                     [](CardLogic& logic) {
                         auto& klondike = dynamic_cast<Controller::KlondikeCardLogic&>(logic);
                         klondike.TempRule = klondike.CurrentRule = Model::Enum::DeckRule::ONE_RULE;
                     },
                     readAs<Controller::KlondikeUndoPerformer>};

const Game kSpider{"spider", Controller::SpiderUndoPerformer::kLastGameKey,
                   [](CardLogic& logic) {
                       dynamic_cast<Controller::SpiderCardLogic&>(logic).SetSuitsImmediately(
                           Controller::SpiderSuitsType::OneSuit);
                   },
                   readAs<Controller::SpiderUndoPerformer>};

const Game kFreecell{
    "freecell", Controller::FreecellUndoPerformer::kLastGameKey,
    [](CardLogic& logic) {
        auto& freecell = dynamic_cast<Controller::FreecellCardLogic&>(logic);
        freecell.SetFreecellAmountImmediately(Controller::FreecellAmountType::FourFreeCell);
        freecell.SetFreecellDifficultyImmediately(Controller::FreecellDifficultyType::Random);
    },
    readAs<Controller::FreecellUndoPerformer>};

// Every pile the table lays cards on: the numbered ones, and the stock when a game keeps it
// apart.
std::vector<const Deck*> pilesOf(const CardLogic& logic) {
    std::vector<const Deck*> piles(logic.AllDeckArray.begin(), logic.AllDeckArray.end());
    if (logic.PackDeck && std::find(piles.begin(), piles.end(), logic.PackDeck) == piles.end())
        piles.push_back(logic.PackDeck);
    return piles;
}

// What a player sees of the table: each pile's cards by number and face, bottom first.
using Layout = std::vector<std::vector<std::pair<int, int>>>;

Layout layoutOf(const CardLogic& logic) {
    Layout layout;
    for (const Deck* deck : pilesOf(logic)) {
        auto& pile = layout.emplace_back();
        for (const Card* card : deck->CardsArray)
            pile.emplace_back(card->CardNumber, CodeOf(card->CardStatus));
    }
    return layout;
}

// Why the table is not whole: each card widget of the deal on exactly one pile, which it knows
// as its own, and each card number once.
std::string wholeTableProblem(const CardLogic& logic) {
    const auto cards = static_cast<std::size_t>(logic.CardNums());
    std::vector<int> placed(cards, 0);
    std::vector<bool> numbers(cards, false);
    for (const Deck* deck : pilesOf(logic)) {
        for (const Card* card : deck->CardsArray) {
            auto widget = std::find(logic.CardsArray.begin(), logic.CardsArray.end(), card);
            if (widget == logic.CardsArray.end() ||
                static_cast<std::size_t>(widget - logic.CardsArray.begin()) >= cards)
                return "pile " + std::to_string(deck->DeckNum) + " holds a card not of the deal";
            ++placed[static_cast<std::size_t>(widget - logic.CardsArray.begin())];
            if (card->Deck() != deck)
                return "card " + std::to_string(card->CardNumber) + " lies on pile " +
                       std::to_string(deck->DeckNum) + " but names another";
            if (card->CardNumber < 0 || static_cast<std::size_t>(card->CardNumber) >= cards ||
                numbers[static_cast<std::size_t>(card->CardNumber)])
                return "card number " + std::to_string(card->CardNumber) +
                       " is not one card of the deal";
            numbers[static_cast<std::size_t>(card->CardNumber)] = true;
        }
    }
    for (std::size_t i = 0; i < cards; ++i)
        if (placed[i] != 1)
            return "card widget " + std::to_string(i) + " lies on " + std::to_string(placed[i]) +
                   " piles";
    return {};
}

// Whether the table shows the snapshot: each recorded pile with the recorded cards, in order.
// Faces are not compared: laying a pile out turns its top card up, whatever the record says.
bool showsSnapshot(const CardLogic& logic, const Controller::UndoStates& state) {
    for (const Controller::DeckRecord& record : state.DecksRecord) {
        auto deck = std::find_if(logic.AllDeckArray.begin(), logic.AllDeckArray.end(),
                                 [&](const Deck* d) { return d->DeckNum == record.DeckNum; });
        if (deck == logic.AllDeckArray.end() ||
            (*deck)->CardsArray.size() != record.CardsRecord.size())
            return false;
        for (std::size_t i = 0; i < record.CardsRecord.size(); ++i)
            if ((*deck)->CardsArray[i]->CardNumber != record.CardsRecord[i].CardNumber)
                return false;
    }
    return true;
}

class LoadTable {
public:
    explicit LoadTable(const Game& game) : _game(&game) {
        Engine::Application::clearQuitRequest();
        // No first-start window and no saved game while the scene opens.
        Engine::prefs().setInt("FirstPlay", 1);
        Engine::prefs().deleteKey(game.key);
        App::registerGameScenes(_runtime.scenes());
        _runtime.scenes().loadScene(game.scene);
        frames(kOpeningFrames);
        _logic = App::TableState::FindLogic(_runtime);
        if (_logic && _logic->UndoPerformerComponent && _logic->GameManagerComponent) {
            _countable = _logic->UndoPerformerComponent->IsCountable;
            _allowance = _logic->UndoPerformerComponent->AvailableUndoCounts;
        } else {
            _logic = nullptr;
        }
    }

    const Game& game() const { return *_game; }

    std::string load(std::string_view bytes) {
        if (!_logic)
            return std::string("the ") + _game->scene + " scene has no table to load onto";
        freshDeal();
        Engine::prefs().setString(_game->key, bytes);
        std::unique_ptr<UndoData> record = _game->read(bytes);
        const bool offered = undo().IsHasGame();
        _logic->GameManagerComponent->LoadGame();
        frames(kSettlingFrames);
        if (std::string problem = wholeTableProblem(*_logic); !problem.empty())
            return "after loading: " + problem;
        if (!offered)
            return {};
        if (!record)
            return "a saved game the game cannot read was offered";
        if (!showsSnapshot(*_logic, record->States.back()))
            return "the table does not show the saved game's last position";
        return continuedProblem();
    }

private:
    UndoPerformer& undo() { return *_logic->UndoPerformerComponent; }

    void frames(int count) {
        for (int i = 0; i < count; ++i)
            _runtime.runFrame(kFrame);
    }

    // A new deal of the table as the scene started it, with no saved game.
    void freshDeal() {
        Engine::Application::clearQuitRequest();
        Engine::Random::seed(kSeed);
        Engine::prefs().deleteAll();
        Engine::prefs().setInt("FirstPlay", 1);
        std::error_code error;
        std::filesystem::remove_all(Engine::Application::persistentDataPath(), error);
        _game->resetOptions(*_logic);
        undo().IsCountable = _countable;
        undo().AvailableUndoCounts = _allowance;
        _logic->InitCardLogic();
        _logic->Shuffle(Controller::Deal::New);
        undo().ResetUndoStates();
    }

    // The continued game: its history restores, and what a pause saves of it continues.
    std::string continuedProblem() {
        for (int i = 0; i < kUndos && undo().IsHasUndoState(); ++i) {
            undo().Undo(Controller::UndoAction::Restore);
            frames(1);
            if (std::string problem = wholeTableProblem(*_logic); !problem.empty())
                return "after undo " + std::to_string(i + 1) + ": " + problem;
        }
        const Layout before = layoutOf(*_logic);
        _runtime.notifyPause(true);
        _runtime.notifyPause(false);
        if (!undo().IsHasGame())
            return "the game saved at the pause is not offered";
        _logic->GameManagerComponent->LoadGame();
        frames(kSettlingFrames);
        if (layoutOf(*_logic) != before)
            return "the game saved at the pause continues to another table";
        return {};
    }

    Engine::Runtime _runtime;
    const Game* _game;
    CardLogic* _logic = nullptr;
    bool _countable = false;
    int _allowance = 0;
};

// One table at a time: a process that replays several games builds each in turn. The last one
// is kept until the process ends, as the application keeps its scene: destroyed among the
// process's static objects, its components would reach services already gone.
std::string loadOnto(const Game& game, std::string_view bytes) {
    static LoadTable* table = nullptr;
    if (!table || &table->game() != &game) {
        delete table;
        table = new LoadTable(game);
    }
    return table->load(bytes);
}

} // namespace

std::string savedGameKlondike(std::string_view bytes) {
    return loadOnto(kKlondike, bytes);
}

std::string savedGameSpider(std::string_view bytes) {
    return loadOnto(kSpider, bytes);
}

std::string savedGameFreecell(std::string_view bytes) {
    return loadOnto(kFreecell, bytes);
}

} // namespace Cardora::Fuzz
