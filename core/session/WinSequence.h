#pragma once

// The win of a deal: the clock stops, the win window shows the final score (the score plus a
// time bonus), the best score is kept, the saved game is dropped and the statistics are fed.
// All of it happens at the win; with the cards in view, the window (and the card layer going
// off) waits for the table's win cascade, which a click or key ends at once.

namespace Cardora::Controller {

class GameManager;

namespace Session {

class SessionClock;
class SessionLinks;
class WindowRunner;

// The score plus SCORE_NUMBER divided by the seconds played; no bonus at 0 seconds.
int finalScore(int score, int seconds);

void playWin(GameManager& session, SessionClock& clock, WindowRunner& windows,
             const SessionLinks& links);

} // namespace Session
} // namespace Cardora::Controller
