#pragma once

// The parts of one table, handed to each of its components once the scene builder has made
// them all. Each component takes the links it needs from here in its own Bind(), so the
// builder wires a table with one call per component instead of setting pointer fields one by
// one; what a component still lacks when it wakes is reported by name (platform/RequiredLinks).
//
// Every part lives on the table's scene, as long as the components bound to it.

namespace Engine {
class GameObject;
}

class StatisticsController;

namespace Cardora::Controller {

class AudioController;
class AutoCompleteManager;
class CardLogic;
class CardShirtManager;
class CongratulationManager;
class GameManager;
class HintManager;
class ITutorialSession;
class TutorialManager;
class UndoPerformer;

struct TableContext {
    CardLogic& logic;
    GameManager& session;
    // The same session as the presentation sees it, which knows nothing more of it.
    ITutorialSession& tutorialSession;
    HintManager& hints;
    UndoPerformer& undo;
    AutoCompleteManager& autoComplete;
    StatisticsController& statistics;
    AudioController& audio;
    CardShirtManager& appearance;
    TutorialManager& tutorial;
    CongratulationManager& greetings;
    // The object holding the card widgets, switched off while a window covers the table.
    Engine::GameObject& cardLayer;
};

} // namespace Cardora::Controller
