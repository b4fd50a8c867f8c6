#pragma once

// The player's three appearance choices of the table: background, card back and card face
// set. It fills the choice buttons from their previews, remembers each choice in the engine's
// preferences store under the group's key, marks the selected button (check mark and a looping
// "Action" animation) and redraws the table or every card when a choice changes.
//
// Cards read the current back and face names through their rules controller's link to it
// (VisualData()) whenever they build an image path, so the manager must have woken before the
// first deal (the table scene deals after wake-up).

#include "platform/Component.h"
#include "platform/Image.h"
#include "presentation/CardVisualData.h"
#include "presentation/GameVisual.h"

#include <string>

namespace Cardora::Controller {

class ICardCollection;
class VisualiseElement;

class CardShirtManager : public Engine::Component {
public:
    static constexpr const char* kActionTrigger = "Action";

    // The component of the live table scene, or null.
    static CardShirtManager* Instance;

    CardVisualData VisualData() const;

    // Select a choice of one group: remember it, mark its button and redraw.
    void SetBackGround(VisualiseElement* element);
    void SetShirtForCards(VisualiseElement* element);
    void SetFront(VisualiseElement* element);
    // Re-applies the selection marks of the three groups (background, backs, faces).
    void SetSettings();

    // Set by the table scene.
    GameVisual BackgroundVisual;
    GameVisual CardBackVisual;
    GameVisual CardFrontVisual;
    Engine::Image* GameBG = nullptr;
    ICardCollection* CLComponent = nullptr;

protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

private:
    enum class Group { Background, CardBack, CardFront };

    GameVisual& visualOf(Group group);
    void wireButtons(Group group);
    void fillButtons(GameVisual& visual);
    void loadChoice(GameVisual& visual);
    void selectSaved(Group group);
    void select(Group group, VisualiseElement* element);
    void refreshMarks(GameVisual& visual);
    void redraw(Group group);
};

} // namespace Cardora::Controller
