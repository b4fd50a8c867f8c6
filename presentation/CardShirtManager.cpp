/*
 * Keeps three parallel choices, each a GameVisual reached through visualOf(), in step with the
 * store, the buttons and the pictures. On waking it wires the buttons, names them after their
 * previews and reads the stored names; start() then selects the matching buttons. From there on
 * clicks and the public setters all pass through select(), which records the choice, renews the
 * marks and redraws. VisualName is the shared state: the marks, the background and VisualData()
 * are all derived from it.
 */
#include "presentation/CardShirtManager.h"

#include "platform/Application.h"
#include "platform/Log.h"
#include "platform/PreferencesStore.h"
#include "platform/Runtime.h"
#include "presentation/ICardCollection.h"
#include "presentation/ResourceFolders.h"
#include "presentation/VisualiseElement.h"

#include <algorithm>

namespace Cardora::Controller {

CardShirtManager* CardShirtManager::Instance = nullptr;

namespace {

// The card collection does the loading when there is one; otherwise the runtime's resources are
// asked directly, and with neither the result is null.
Engine::SpriteRef loadThrough(ICardCollection* cards, const std::string& path) {
    if (cards)
        return cards->LoadSprite(path);
    Engine::Runtime* runtime = Engine::Runtime::current();
    return runtime ? runtime->resources().loadSprite(path) : nullptr;
}

// Compares the names of the game objects, which fillButtons() sets from the previews. Empty slots
// are skipped and the first match wins.
VisualiseElement* findByName(const GameVisual& visual, const std::string& name) {
    for (VisualiseElement* element : visual.Elements)
        if (element && element->gameObject().name() == name)
            return element;
    return nullptr;
}

} // namespace

CardVisualData CardShirtManager::VisualData() const {
    return CardVisualData(CardBackVisual.VisualName, CardFrontVisual.VisualName);
}

void CardShirtManager::SetBackGround(VisualiseElement* element) {
    select(Group::Background, element);
}
void CardShirtManager::SetShirtForCards(VisualiseElement* element) {
    select(Group::CardBack, element);
}
void CardShirtManager::SetFront(VisualiseElement* element) {
    select(Group::CardFront, element);
}

void CardShirtManager::SetSettings() {
    refreshMarks(BackgroundVisual);
    refreshMarks(CardBackVisual);
    refreshMarks(CardFrontVisual);
}

void CardShirtManager::awake() {
    Instance = this;
    for (Group group : {Group::Background, Group::CardBack, Group::CardFront})
        wireButtons(group);
    for (Group group : {Group::Background, Group::CardBack, Group::CardFront})
        fillButtons(visualOf(group));
    // Must come after the filling: loadChoice() looks for the stored name among the names given
    // there, and before that a valid choice could pass for one no longer offered.
    for (Group group : {Group::Background, Group::CardBack, Group::CardFront})
        loadChoice(visualOf(group));
}

void CardShirtManager::start() {
    for (Group group : {Group::Background, Group::CardBack, Group::CardFront})
        selectSaved(group);
}

void CardShirtManager::onDestroy() {
    // A manager destroyed after another has woken leaves the newer one in place.
    if (Instance == this)
        Instance = nullptr;
}

GameVisual& CardShirtManager::visualOf(Group group) {
    switch (group) {
    case Group::Background:
        return BackgroundVisual;
    case Group::CardBack:
        return CardBackVisual;
    case Group::CardFront:
        break;
    }
    return CardFrontVisual;
}

void CardShirtManager::wireButtons(Group group) {
    for (VisualiseElement* element : visualOf(group).Elements) {
        if (!element || !element->Btn)
            continue;
        // The listener holds the element, not its name, so it can be added before fillButtons()
        // has named the button; select() reads the name at the click.
        element->Btn->onClick().addListener([this, group, element] { select(group, element); });
    }
}

void CardShirtManager::fillButtons(GameVisual& visual) {
    // A group must have a preview for every button; extra previews are simply not shown.
    if (visual.Previews.size() < visual.Elements.size())
        Engine::Log::warning("CardShirtManager: '" + visual.SaveName + "' has " +
                             std::to_string(visual.Previews.size()) + " previews for " +
                             std::to_string(visual.Elements.size()) + " buttons");
    // Only complete pairs are filled: with 3 previews for 5 buttons the last two keep the picture
    // and names they had.
    std::size_t count = std::min(visual.Previews.size(), visual.Elements.size());
    for (std::size_t i = 0; i < count; ++i) {
        VisualiseElement* element = visual.Elements[i];
        if (!element)
            continue;
        const std::string& preview = visual.Previews[i];
        std::string name = GameVisual::NameOfPreview(preview);
        if (element->VisualImage)
            element->VisualImage->setSprite(loadThrough(CLComponent, preview));
        // Both names must be the same: select() takes the choice from ElementName, while
        // findByName() and refreshMarks() compare it with the object's name. If they differed, the
        // chosen button would get no check mark.
        element->gameObject().setName(name);
        element->ElementName = name;
    }
}

void CardShirtManager::loadChoice(GameVisual& visual) {
    Engine::PreferencesStore& store = Engine::prefs();
    // With nothing stored yet the default is written at once, so the key exists from then on.
    if (!store.hasKey(visual.SaveName)) {
        visual.VisualName = visual.DefaultName;
        store.setString(visual.SaveName, visual.VisualName);
        return;
    }
    visual.VisualName = store.getString(visual.SaveName);
    // A stored choice that no button offers any more (removed in a later version, or a
    // damaged value) falls back to the default instead of leaving cards without pictures.
    if (!visual.Elements.empty() && !findByName(visual, visual.VisualName)) {
        Engine::Log::warning("CardShirtManager: saved choice '" + visual.VisualName +
                             "' is not offered; using '" + visual.DefaultName + "'");
        // Replaced only in memory here; the store is corrected when start() selects a button. A
        // group without buttons skips this check and keeps its stored name as it is.
        visual.VisualName = visual.DefaultName;
    }
}

// Tries the saved name, then the default, then the first button, so a group with buttons gets a
// selection even if neither name is among them. An empty first slot ends up in the same branch as
// having no buttons.
void CardShirtManager::selectSaved(Group group) {
    GameVisual& visual = visualOf(group);
    VisualiseElement* element = findByName(visual, visual.VisualName);
    if (!element)
        element = findByName(visual, visual.DefaultName);
    if (!element && !visual.Elements.empty())
        element = visual.Elements.front();
    if (!element) {
        // No buttons: the stored name still drives the pictures.
        redraw(group);
        return;
    }
    select(group, element);
}

// The name has to be set before the last two steps, since both read it. Choosing the current
// button again is not cut short: start() relies on that, because the name is already loaded by
// then but nothing has been marked or drawn.
void CardShirtManager::select(Group group, VisualiseElement* element) {
    if (!element)
        return;
    GameVisual& visual = visualOf(group);
    visual.Current = element;
    visual.VisualName = element->ElementName;
    Engine::prefs().setString(visual.SaveName, visual.VisualName);
    refreshMarks(visual);
    redraw(group);
}

// Goes by VisualName rather than Current, so it can be run again at any time without changing the
// choice. Each button is put in one of the two states, which also clears the mark of the previous
// one.
void CardShirtManager::refreshMarks(GameVisual& visual) {
    for (VisualiseElement* element : visual.Elements) {
        if (!element)
            continue;
        if (element->gameObject().name() == visual.VisualName) {
            element->ActivateCheckmark();
            if (element->Anim) {
                element->Anim->setEnabled(true);
                element->Anim->setSpeed(1);
                element->Anim->setTrigger(kActionTrigger);
            }
        } else {
            element->DeactivateCheckmark();
            if (element->Anim)
                element->Anim->setEnabled(false);
            // A button stopped in mid-animation must stand straight again.
            element->transform().setLocalRotation(0);
        }
    }
}

void CardShirtManager::redraw(Group group) {
    if (group == Group::Background) {
        if (GameBG)
            GameBG->setSprite(
                loadThrough(CLComponent, std::string(Presentation::kBackgroundsFolder) +
                                             BackgroundVisual.VisualName));
        return;
    }
    // Backs and faces share one refresh of the cards, so changing either redraws both.
    if (CLComponent)
        CLComponent->UpdateCardsImg();
}

} // namespace Cardora::Controller
