/*
 * Runs a real GameManager in a small scene whose rules controller, undo performer and
 * advertisement handler write their calls to one shared list, so a test can check the order across
 * all of them. The constructor installs fresh preferences, registers the fake advertisements,
 * builds the scene, runs one frame and sets the calls of start-up aside. A test then calls the
 * session's handlers, lets the close delay pass with afterClose() and collects what happened with
 * take(). Handler registration and quit request are global, so the destructor resets both.
 */
#pragma once

// A small table around a real session controller, for its flows: a rules controller and an
// undo performer that record the calls the session makes, 52 plain cards on a stock, the ten
// windows (each with the window clips), the labels, switches and button bar, a tutorial
// manager, an audio controller with silent players, the statistics hooks, and a fake
// advertisement manager that records every request.
// Built by hand: the recording controller and undo exist only here, and no scene builder uses them.

#include "ads/AdRequests.h"
#include "ads/AdRequestHandler.h"
#include "core/AutoCompleteManager.h"
#include "core/Card.h"
#include "core/CardLogic.h"
#include "core/Deck.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "core/UndoPerformer.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Harness.h"
#include "platform/PreferencesStore.h"
#include "platform/WindowClips.h"
#include "presentation/AudioController.h"
#include "presentation/CongratulationManager.h"
#include "presentation/SwitchSpriteComponent.h"
#include "presentation/TutorialManager.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace SessionTest {

using namespace Cardora::Controller;

using Calls = std::vector<std::string>;

// Just enough of a card to be numbered and dealt: it starts face down and ignores taps.
struct PlainCard : Card {
    void InitWithNumber(int cardNum) override { ApplyStandardNumbering(cardNum, CardFace::Down); }
    void OnTapToPlace() override {}
};

// A pile that never arranges or accepts cards. Only the repainting of its background is recorded,
// since the highlight switch is expected to reach every pile.
struct PlainDeck : Deck {
    // Null until build() sets it, which must happen before anything repaints the pile.
    Calls* calls = nullptr;
    void UpdateCardsPosition(PileLayout) override {}
    bool AcceptCard(Card*) override { return false; }
    void UpdateDraggableStatus() override {}
    void UpdateBackgroundColor() override { calls->push_back("UpdateBackgroundColor"); }
};

// Records the operations of the rules controller that the session calls, in order.
struct RecordingLogic : CardLogic {
    Calls* calls = nullptr;
    // Has to match the number of cards that build() creates.
    int CardNums() const override { return 52; }
    void InitCardLogic() override {
        // Noted before the base version runs, so that whatever the base calls in turn is listed
        // after it.
        calls->push_back("InitCardLogic");
        CardLogic::InitCardLogic();
    }
    void SubscribeEvents() override { calls->push_back("SubscribeEvents"); }
    void UnsubscribeEvents() override { calls->push_back("UnsubscribeEvents"); }
    void OnNewGameStart() override {
        calls->push_back("OnNewGameStart");
        // The session saves on leaving only while this flag is set, so the recorder must set it
        // even though it does nothing else for a new game.
        IsGameStarted = true;
    }
    // Only a new deal draws a permutation; a replay keeps the last one.
    void GenerateRandomCardNums() override {
        calls->push_back("NewPermutation");
        // The base still draws a real permutation; only the dealing itself is replaced by a note.
        CardLogic::GenerateRandomCardNums();
    }
    void InitDeckCards() override { calls->push_back("Deal"); }
    void OnDragEnd(Card*) override {}
    void OnClickPack() override {}
    void InitOptionToggles() override { calls->push_back("InitOptionToggles"); }
    void InitStatisticsToggles() override { calls->push_back("InitStatisticsToggles"); }
};

// Keeps the undo data in memory and replaces real saving and loading with fixed, checkable
// results. Tests fill in or read the data directly.
struct RecordingUndo : UndoPerformer {
    Calls* calls = nullptr;
    UndoData data;
    // Answers IsHasGame by itself. It is not linked to the preference key that SaveGame writes, so
    // a test can set either one alone.
    bool hasGame = false;
    // What a save looked like at that moment. It is copied because the temporary state is dropped
    // again on return, after which the data no longer shows it.
    struct Saved {
        int time, steps, score;
        std::size_t states;
        bool lastIsTemp;
    };
    std::vector<Saved> saves;

    UndoData& StatesData() override { return data; }
    const UndoData& StatesData() const override { return data; }
    void SetStatesData(const UndoData& value) override { data = value; }
    std::string LastGameKey() const override { return "TestLastGame"; }
    void SaveGame(int time, int steps, int score) override {
        calls->push_back("SaveGame");
        // The check for an empty list comes first, since back() may not be called on one.
        saves.push_back({time, steps, score, data.States.size(),
                         !data.States.empty() && data.States.back().IsTemp});
        // Only a marker, not a real saved game: tests ask whether the key exists, not what it
        // holds.
        Engine::prefs().setString(LastGameKey(), "saved");
    }
    void LoadGame() override {
        calls->push_back("LoadGame");
        // Fixed counters that tests can recognise: 75 seconds read as 01:15 on the clock label.
        // The list of states is left as it was.
        data.Time = 75;
        data.Steps = 12;
        data.Score = 40;
    }
    bool IsHasGame() override { return hasGame; }
};

// Every request of the session to the advertising layer.
struct FakeAds : Oskel::AdRequestHandler {
    Calls* calls = nullptr;
    bool rewardedReady = false;
    std::vector<int> interstitialLevels;
    // Kept instead of called, so that the test itself plays the events of the video, in the order
    // and at the time it chooses.
    Oskel::RewardedAdCallback rewarded;

    bool ShowInterstitial(int level, Oskel::InterstitialCallback,
                          Oskel::InterstitialKind kind) override {
        interstitialLevels.push_back(level);
        // The question mark sets requests of a narrower kind apart from the usual ones in the
        // shared list.
        calls->push_back(kind == Oskel::InterstitialKind::Any ? "Interstitial" : "Interstitial?");
        // Reports that no advertisement was shown and drops the callback, so the session must
        // carry on without one.
        return false;
    }
    bool IsInterstitialReady() override { return false; }
    bool IsRewardedVideoReady() override { return rewardedReady; }
    bool ShowRewardedVideo(Oskel::RewardedAdCallback callback) override {
        // Stored even if no video is ready; only the return value tells the session whether one
        // will play.
        rewarded = std::move(callback);
        return rewardedReady;
    }
    bool ShowBanner() override {
        calls->push_back("ShowBanner");
        return true;
    }
    void HideBanner() override { calls->push_back("HideBanner"); }
};

// The fixture of the session tests. Its pointers lead into the scene run by the harness and are
// filled in by build(), so they are usable once the constructor is done and only as long as the
// harness lives.
struct SessionTable {
    // The store comes first: the scene reads it while it starts.
    struct FreshStore {
        explicit FreshStore(bool firstPlayDone) {
            Engine::installPrefs(Engine::PreferencesStore::openInMemory());
            if (firstPlayDone)
                Engine::prefs().setInt("FirstPlay", 1);
        }
    } store;
    Engine::Harness h;
    Calls calls;
    // What the scene's start-up called, before the test began.
    Calls startup;
    FakeAds ads;
    RecordingLogic* logic = nullptr;
    RecordingUndo* undo = nullptr;
    GameManager* session = nullptr;
    AudioController* audio = nullptr;
    TutorialManager* tutorial = nullptr;
    StatisticsController* statistics = nullptr;
    AutoCompleteManager* autoComplete = nullptr;
    Engine::GameObject* cardLayer = nullptr;
    Engine::GameObject* autoCompleteButton = nullptr;
    std::vector<PlainDeck*> piles;

    // The defaults describe a returning player with nothing saved, so a plain table deals at once.
    // Tests fill these by position, so changing their order would silently change the cases.
    struct Options {
        bool firstPlayDone = true;
        bool offerSavedGame = false;
        bool hasSavedGame = false;
    };

    SessionTable() : SessionTable(Options{}) {}
    explicit SessionTable(Options options) : store(options.firstPlayDone) {
        ads.calls = &calls;
        // Registered before the scene loads, so that requests made during start-up reach the fake
        // too.
        Oskel::AdRequests::Register(&ads);
        h.loadScene("session", [&](Engine::Scene& scene) { build(scene, options); });
        // One frame is enough for the scene to start and deal, but too short for the first-start
        // window, whose test relies on that.
        h.frames(1);
        // Only what the test itself brings about counts.
        startup = std::exchange(calls, {});
        // Added after the first frame, so a game counted during start-up leaves no entry.
        statistics->PlayedGames.addListener([this] { calls.push_back("PlayedGames"); });
        clearSounds();
    }
    ~SessionTable() {
        // The registry was given the address of a member, so it must let go of it before this
        // table is destroyed.
        Oskel::AdRequests::Unregister(&ads);
        Engine::Application::clearQuitRequest();
    }

    // Creates a closed window and stores it in the session's own field, which is passed by
    // reference. The object is returned as well, for windows that need children.
    static Engine::GameObject* window(Engine::GameObject& parent, const std::string& name,
                                      Engine::GameObject*& field) {
        Engine::GameObject* object = parent.addChild(name);
        object->transform().setStretch();
        object->addComponent<Engine::CanvasGroup>();
        // The session opens and closes windows through animator triggers, and trigger() reads the
        // last of them back, so each window needs an animator with these clips.
        Engine::addWindowClips(*object->addComponent<Engine::Animator>());
        object->setActive(false);
        field = object;
        return object;
    }

    static Engine::Text* label(Engine::GameObject& parent, const std::string& name) {
        return parent.addChild(name)->addComponent<Engine::Text>();
    }

    static SwitchSpriteComponent* switcher(Engine::GameObject& parent, const std::string& name) {
        Engine::GameObject* object = parent.addChild(name);
        auto* sprites = object->addComponent<SwitchSpriteComponent>();
        sprites->_switchImage = object->addComponent<Engine::Image>();
        // The path serves only as a readable mark by which tests tell the two sprites apart; no
        // picture is loaded from it.
        auto named = [](const char* path) {
            auto sprite = std::make_shared<Engine::Sprite>();
            sprite->path = path;
            return sprite;
        };
        sprites->_spriteTrue = named("on");
        sprites->_spriteFalse = named("off");
        return sprites;
    }

    // Creates the managers, then the table, and links them as soon as both ends exist. Everything
    // is connected here, inside the scene load and before the first frame runs.
    void build(Engine::Scene& scene, const Options& options) {
        Engine::GameObject* managers = scene.createRoot("Managers");
        audio = managers->addComponent<AudioController>();
        audio->_mainSource = managers->addComponent<Engine::AudioSource>();
        audio->_buttonClickSource = managers->addComponent<Engine::AudioSource>();
        audio->LoadDefaultClips();
        statistics = managers->addComponent<StatisticsController>();
        session = managers->addComponent<GameManager>();
        undo = managers->addComponent<RecordingUndo>();
        undo->calls = &calls;
        undo->hasGame = options.hasSavedGame;
        autoComplete = managers->addComponent<AutoCompleteManager>();
        tutorial = managers->addComponent<TutorialManager>();
        tutorial->GameManagerComponent = session;
        auto* greetings = managers->addComponent<CongratulationManager>();
        // A single greeting leaves nothing to chance when one is picked.
        greetings->CongratsArray = {"Well done!"};

        Engine::GameObject* root = scene.createRoot("Table");
        root->transform().setStretch();
        cardLayer = root->addChild("CardLayer");
        cardLayer->transform().setStretch();
        logic = cardLayer->addComponent<RecordingLogic>();
        logic->calls = &calls;
        // The order matters: the lines below use index 0 as the column, 1 as the waste and 2 as
        // the stock.
        for (const char* name : {"Column", "Waste", "Stock"}) {
            auto* pile = cardLayer->addChild(name)->addComponent<PlainDeck>();
            pile->calls = &calls;
            pile->CardLogicComponent = logic;
            piles.push_back(pile);
        }
        logic->BottomDeckArray = {piles[0]};
        logic->WasteDeck = piles[1];
        logic->PackDeck = piles[2];
        // Shares the stock's transform, so no further pile is needed.
        logic->CorrectlyDeck = &piles[2]->transform();
        for (int i = 0; i < 52; ++i) {
            auto* card = cardLayer->addChild("Card" + std::to_string(i))->addComponent<PlainCard>();
            card->CardLogicComponent = logic;
            logic->CardsArray.push_back(card);
        }
        logic->GameManagerComponent = session;
        logic->UndoPerformerComponent = undo;
        logic->AutoCompleteComponent = autoComplete;
        logic->AudioCtrl = audio;
        // Set only now because the controller did not exist yet when the undo performer was
        // created.
        undo->_cardLogicComponent = logic;
        undo->_gameMgrComponent = session;
        autoComplete->CardLogicComponent = logic;
        autoCompleteButton = root->addChild("AutoCompleteButton");
        autoComplete->AutoCompleteHintButtonObj = autoCompleteButton;

        GameManager& s = *session;
        s._cardLogic = logic;
        s._undoPerformComponent = undo;
        s._tutorialComponent = tutorial;
        s._congratManagerComponent = greetings;
        s._autoCompleteComponent = autoComplete;
        s._cardLayer = cardLayer;
        // Whether the scene offers a saved game is separate from whether there is one; the start
        // tests vary the two independently.
        s.UseLoadLastGameOption = options.offerSavedGame;
        greetings->CongratulationText = label(*root, "Greeting");
        s._timeLabel = label(*root, "Time");
        s._scoreLabel = label(*root, "Score");
        s._stepsLabel = label(*root, "Steps");
        s._timeWinLabel = label(*root, "TimeWin");
        s._scoreWinLabel = label(*root, "ScoreWin");
        s._stepsWinLabel = label(*root, "StepsWin");
        s._bestScoreWinLabel = label(*root, "BestScoreWin");
        s._soundSwitcher = switcher(*root, "Sound");
        s._autoCompleteSwitcher = switcher(*root, "AutoComplete");
        s._orientationSwitcher = switcher(*root, "Orientation");
        s._highlightDraggableSwitcher = switcher(*root, "Highlight");
        s._settingsRef = root->addChild("SettingsGrid")->addComponent<Engine::TableLayout>();
        Engine::GameObject* bar = root->addChild("Bar");
        s._bottomPanel = &bar->transform();
        // Needs no clips: tests only read back its "ShowBar" flag.
        s._settingsPanelAnimator = bar->addComponent<Engine::Animator>();

        Engine::GameObject* windows = root->addChild("Windows");
        // Kept in a variable because the offer's texts and its watch button are placed inside this
        // window.
        Engine::GameObject* offer = window(*windows, "Ads", s._adsLayer);
        s._adsInfoText = label(*offer, "Info");
        s._adsDidNotLoadText = label(*offer, "DidNotLoad");
        s._adsClosedTooEarlyText = label(*offer, "TooEarly");
        s._watchButton = offer->addChild("Watch");
        window(*windows, "Game", s._gameLayer);
        window(*windows, "Win", s._winLayer);
        window(*windows, "Setting", s._settingLayer);
        window(*windows, "Rule", s._ruleLayer);
        window(*windows, "Statistic", s._statisticLayer);
        window(*windows, "Exit", s._exitLayer);
        window(*windows, "Continue", s._continueLayer);
        window(*windows, "Tutorial", s._tutorialLayer);
        window(*windows, "FirstStart", s._newgamefirststart);
    }

    // The active windows by field name, as the driver lists them.
    std::vector<std::string> openWindows() const {
        std::vector<std::string> names;
        // Unset fields are skipped, and the names come in the order in which the session lists its
        // windows.
        for (const auto& [name, object] : session->Windows())
            if (object && object->activeSelf())
                names.push_back(name);
        return names;
    }
    // Tells the last animation asked for, even after it has ended. The window must come from
    // window(), which gives it the animator read here.
    static std::string trigger(Engine::GameObject* window) {
        return window->getComponent<Engine::Animator>()->lastTrigger();
    }
    // Runs the 0.42 s close follow-up (and a frame to spare).
    void afterClose() { h.seconds(GameManager::kWindowCloseDelay + 0.02); }
    // Calls recorded since the last take.
    Calls take() { return std::exchange(calls, {}); }
    // Looks for a call without emptying the list, unlike take().
    bool called(const std::string& name) const {
        return std::find(calls.begin(), calls.end(), name) != calls.end();
    }

    // Clip names in the order played, taken from the silent sound backend. They pile up from the
    // start of the scene or the last clearSounds().
    std::vector<std::string> sounds() {
        std::vector<std::string> played;
        for (const Engine::PlayedSound& s : h.runtime().sound().silentBackend()->played())
            played.push_back(s.clip);
        return played;
    }
    void clearSounds() { h.runtime().sound().silentBackend()->clearPlayed(); }
};

} // namespace SessionTest
