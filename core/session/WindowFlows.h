#pragma once

// How each button of the scene opens or closes its window, as data. Every open runs the same
// steps over its entry: the banner, the card layer, the window on, the window's own
// preparation, its "Appear" (with the open sound), and the banner after. Every close: the
// banner, what happens before "Disappear", the "Disappear" (with the close sound), what
// happens at once after it; then, GameManager::kWindowCloseDelay seconds later, what happens
// while the window is still on, the window off, the card layer, what follows, and the window
// opened next, if any.

#include "core/session/WindowTable.h"

namespace Cardora::Controller {

class GameManager;

namespace Session {

class SessionLinks;

enum class Banner { Keep, Hide, Show };
// OnUnlessCovered: back on unless the statistics or rules window still covers the table.
enum class CardLayer { Keep, Off, On, OnUnlessCovered };

using Hook = void (*)(GameManager& session, const SessionLinks& links);

struct OpenFlow {
    WindowId window;
    Banner bannerFirst = Banner::Keep;
    CardLayer cardLayer = CardLayer::Keep;
    // The window is on but has not appeared yet.
    Hook prepare = nullptr;
    Banner bannerLast = Banner::Keep;
};

struct CloseFlow {
    WindowId window;
    Banner banner = Banner::Keep;
    Hook beforeDisappear = nullptr;
    Hook atOnce = nullptr;
    // After the delay, while the window is still on.
    Hook beforeHide = nullptr;
    // Off after the delay; a window that reopens, or an application that quits, keeps it.
    bool deactivate = true;
    CardLayer cardLayer = CardLayer::Keep;
    Hook afterHide = nullptr;
    const OpenFlow* thenOpen = nullptr;
};

namespace Flows {

extern const OpenFlow NewGame;
extern const OpenFlow Exit;
extern const OpenFlow Settings;
extern const OpenFlow Rules;
extern const OpenFlow Statistics;
extern const OpenFlow Tutorial;
extern const OpenFlow FirstStart;
extern const OpenFlow Continue;
extern const OpenFlow Offer;
// The offer window back with the reason the video gave nothing.
extern const OpenFlow OfferNotLoaded;
extern const OpenFlow OfferClosedTooEarly;
extern const OpenFlow OfferClosed;

extern const CloseFlow NewGameRandom;
extern const CloseFlow NewGameReplay;
extern const CloseFlow NewGameClose;
extern const CloseFlow WinNewGame;
extern const CloseFlow ContinueYes;
extern const CloseFlow ContinueNo;
extern const CloseFlow ExitYes;
extern const CloseFlow ExitNo;
extern const CloseFlow SettingsClose;
extern const CloseFlow RulesBack;
extern const CloseFlow StatisticsBack;
extern const CloseFlow TutorialHide;
extern const CloseFlow FirstStartHide;
extern const CloseFlow OfferClose;
// Closes the offer window for a moment; the caller names the report it reopens with.
extern const CloseFlow OfferReport;

} // namespace Flows
} // namespace Session
} // namespace Cardora::Controller
