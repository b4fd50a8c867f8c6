/*
 * Describes as constant data how each session window opens and closes: which window, what happens
 * to the banner and the card layer, and which hooks run on the way. WindowRunner takes these
 * records, and the hooks reach the game through the session and links they are given. A closing
 * flow can name the flow to open after it, which is how rules and statistics lead back to the
 * settings. Widgets and controllers a scene leaves out are skipped.
 */
#include "core/session/WindowFlows.h"

#include "core/CardLogic.h"
#include "core/GameManager.h"
#include "core/StatisticsController.h"
#include "core/UndoPerformer.h"
#include "core/session/SessionLinks.h"
#include "core/session/SessionWidgets.h"
#include "platform/Application.h"
#include "presentation/preview/TableExit.h"

namespace Cardora::Controller::Session::Flows {

namespace {

void playedGames(const SessionLinks& links) {
    if (StatisticsController* stats = links.statistics())
        stats->PlayedGames.invoke();
}

// Snapshots of the previous deal must not survive a new one, or undo would bring the old table
// back.
void resetUndo(GameManager& session) {
    if (session._undoPerformComponent)
        session._undoPerformComponent->ResetUndoStates();
}

// The deal is a template argument, so each kind gives a plain function with the signature of a
// hook, usable directly in the flows below.
template <Deal deal>
void dealAndResetUndo(GameManager& session, const SessionLinks&) {
    if (session._cardLogic)
        session._cardLogic->Shuffle(deal);
    resetUndo(session);
}

// The new-game dialog's choice takes effect once the dialog is gone: the variant adopts its
// options first, then deals.
void adoptOptions(GameManager& session, const SessionLinks& links) {
    // The game is counted even when the table has no rules controller.
    playedGames(links);
    if (session._cardLogic)
        session._cardLogic->OnNewGameStart();
}

// Adapts the session's method to the hook signature, so the flows that start or continue a game
// can share it.
void newGamesAds(GameManager& session, const SessionLinks&) {
    session.NewGamesAds();
}

// The offer window's messages: the info text with the watch button, or one report of how the
// video ended without them.
void showMessages(GameManager& session, bool info, bool notLoaded, bool tooEarly) {
    // The watch button follows the info text, so a report never offers the video again. With all
    // three flags false the window shows none of the messages.
    setShown(session._adsInfoText, info);
    setShown(session._adsDidNotLoadText, notLoaded);
    setShown(session._adsClosedTooEarlyText, tooEarly);
    setShown(session._watchButton, info);
}

// The report flows set no card layer of their own, so it is switched off here.
void showReport(GameManager& session, bool notLoaded, bool tooEarly) {
    showMessages(session, false, notLoaded, tooEarly);
    setShown(session._cardLayer, false);
}

} // namespace

const OpenFlow NewGame{
    .window = WindowId::NewGame,
    .bannerFirst = Banner::Hide,
    .cardLayer = CardLayer::Off,
    .prepare =
        [](GameManager& session, const SessionLinks&) {
            if (session._cardLogic)
                session._cardLogic->InitOptionToggles();
        },
};

// Opening the exit window changes nothing in the game; only ExitYes leaves the table.
const OpenFlow Exit{.window = WindowId::Exit, .cardLayer = CardLayer::Off};

// Also reached through thenOpen from RulesBack and StatisticsBack, so the card layer and the
// banner are set again on each return.
const OpenFlow Settings{
    .window = WindowId::Settings,
    .cardLayer = CardLayer::Off,
    .bannerLast = Banner::Hide,
};

// The settings close before the rules or statistics open and switch the card layer back on;
// these windows cover the table as much as the settings did.
const OpenFlow Rules{
    .window = WindowId::Rules,
    .bannerFirst = Banner::Hide,
    .cardLayer = CardLayer::Off,
};

const OpenFlow Statistics{
    .window = WindowId::Statistics,
    .bannerFirst = Banner::Hide,
    .cardLayer = CardLayer::Off,
};

// The tutorial points at the cards, so they stay on.
const OpenFlow Tutorial{.window = WindowId::Tutorial, .cardLayer = CardLayer::On};

const OpenFlow FirstStart{.window = WindowId::FirstStart};

const OpenFlow Continue{.window = WindowId::Continue, .cardLayer = CardLayer::Off};

const OpenFlow Offer{
    .window = WindowId::Offer,
    .cardLayer = CardLayer::Off,
    .prepare = [](GameManager& session,
                  const SessionLinks&) { showMessages(session, true, false, false); },
};

// The three report flows reuse the offer's window and differ from Offer only in what they prepare.
// AdOffers::report picks one of them by the state of the video.
const OpenFlow OfferNotLoaded{
    .window = WindowId::Offer,
    .prepare = [](GameManager& session, const SessionLinks&) { showReport(session, true, false); },
};

const OpenFlow OfferClosedTooEarly{
    .window = WindowId::Offer,
    .prepare = [](GameManager& session, const SessionLinks&) { showReport(session, false, true); },
};

// Serves every state that has no message of its own.
const OpenFlow OfferClosed{
    .window = WindowId::Offer,
    .prepare = [](GameManager& session, const SessionLinks&) { showReport(session, false, false); },
};

// The order matters: the options are adopted in beforeHide and the cards are dealt in afterHide,
// so the deal follows the options just chosen. The undo history is cleared after the deal.
const CloseFlow NewGameRandom{
    .window = WindowId::NewGame,
    .banner = Banner::Hide,
    .beforeDisappear = newGamesAds,
    .beforeHide = adoptOptions,
    .cardLayer = CardLayer::On,
    .afterHide = dealAndResetUndo<Deal::New>,
};

// Takes the same steps as NewGameRandom, but deals with Deal::Replay and asks for no banner
// change.
const CloseFlow NewGameReplay{
    .window = WindowId::NewGame,
    .beforeDisappear = newGamesAds,
    .beforeHide = adoptOptions,
    .cardLayer = CardLayer::On,
    .afterHide = dealAndResetUndo<Deal::Replay>,
};

// Backing out deals nothing and requests no ads; the table and its undo history stay as they were.
const CloseFlow NewGameClose{
    .window = WindowId::NewGame,
    .banner = Banner::Show,
    .cardLayer = CardLayer::On,
};

// The next deal is made at once, under the new-game dialog that replaces the win window.
const CloseFlow WinNewGame{
    .window = WindowId::Win,
    .atOnce =
        [](GameManager& session, const SessionLinks& links) {
            // The dialog opened here can be dismissed with NewGameClose, which deals nothing, so
            // the deal that follows is what the player then finds on the table.
            session.OnClickPlayBtn();
            if (session._cardLogic)
                session._cardLogic->Shuffle(Deal::New);
            resetUndo(session);
            playedGames(links);
        },
    .cardLayer = CardLayer::OnUnlessCovered,
};

// The saved game is loaded in beforeHide, while the window is still closing. LoadGame deals a new
// game when the saved one cannot be continued, so this path ends with a table either way.
const CloseFlow ContinueYes{
    .window = WindowId::Continue,
    .beforeDisappear = newGamesAds,
    .beforeHide = [](GameManager& session, const SessionLinks&) { session.LoadGame(); },
    .cardLayer = CardLayer::On,
};

const CloseFlow ContinueNo{
    .window = WindowId::Continue,
    .atOnce = [](GameManager& session, const SessionLinks&) { session.OnClickPlayBtn(); },
    .beforeHide =
        [](GameManager& session, const SessionLinks&) {
            if (session._cardLogic) {
                // The continue window can come up before the table is set up, so the controller is
                // initialised before it deals.
                session._cardLogic->InitCardLogic();
                session._cardLogic->Shuffle(Deal::New);
            }
        },
    .cardLayer = CardLayer::On,
};

// The window is not deactivated, since the scene or the whole application goes away.
const CloseFlow ExitYes{
    .window = WindowId::Exit,
    .beforeHide =
        [](GameManager&, const SessionLinks&) {
            // A table opened from the chooser goes back to it; one opened on its own quits.
            if (!Presentation::TableExit::leave())
                Engine::Application::quit();
        },
    .deactivate = false,
};

const CloseFlow ExitNo{.window = WindowId::Exit, .cardLayer = CardLayer::On};

const CloseFlow SettingsClose{
    .window = WindowId::Settings,
    .banner = Banner::Show,
    .cardLayer = CardLayer::OnUnlessCovered,
};

const CloseFlow RulesBack{.window = WindowId::Rules, .thenOpen = &Settings};

const CloseFlow StatisticsBack{
    .window = WindowId::Statistics,
    .beforeHide =
        [](GameManager& session, const SessionLinks&) {
            // The toggles are set again on the way out, before the settings return.
            if (session._cardLogic)
                session._cardLogic->InitStatisticsToggles();
        },
    .thenOpen = &Settings,
};

const CloseFlow TutorialHide{.window = WindowId::Tutorial};

const CloseFlow FirstStartHide{.window = WindowId::FirstStart};

// Used when the offer ends without a report: the cards come back, and no deal or undo state is
// touched.
const CloseFlow OfferClose{.window = WindowId::Offer, .cardLayer = CardLayer::On};

// The window object stays active because AdOffers::report brings the same window straight back
// with its report. The card layer is left to that report.
const CloseFlow OfferReport{.window = WindowId::Offer, .deactivate = false};

} // namespace Cardora::Controller::Session::Flows
