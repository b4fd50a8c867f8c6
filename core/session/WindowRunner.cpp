/*
 * Carries out window flows: open() and close() look up the table entry of the flow's window and
 * take the steps in a fixed order. open() runs its steps within the call, while close() does its
 * first half at once and hands the rest to the session as a delayed action, which may end by
 * opening another window. The runner keeps only references to the session and its links, so both
 * must outlive it, and the runner must outlive a close that is still waiting.
 */
#include "core/session/WindowRunner.h"

#include "core/GameManager.h"
#include "core/session/AdOffers.h"
#include "core/session/SessionLinks.h"
#include "core/session/SessionWidgets.h"
#include "platform/Animator.h"

namespace Cardora::Controller::Session {

namespace {

constexpr float kNextFrame = 0;

void run(Hook hook, GameManager& session, const SessionLinks& links) {
    if (hook)
        hook(session, links);
}

} // namespace

WindowRunner::WindowRunner(GameManager& session, const SessionLinks& links)
    : _session(session), _links(links) {}

Engine::GameObject* WindowRunner::layer(WindowId id) const {
    return _session.*windowEntry(id).layer;
}

void WindowRunner::setCardLayer(bool active) {
    setShown(_session._cardLayer, active);
}

void WindowRunner::apply(CardLayer effect) {
    switch (effect) {
    case CardLayer::Keep:
        break;
    case CardLayer::Off:
        setCardLayer(false);
        break;
    case CardLayer::On:
        setCardLayer(true);
        break;
    case CardLayer::OnUnlessCovered:
        // A window that is still on counts even while it is closing, so close() applies this after
        // turning its own window off. If Rules closes while Statistics is on, the card layer is
        // left as it is.
        if (!isActive(layer(WindowId::Statistics)) && !isActive(layer(WindowId::Rules)))
            setCardLayer(true);
        break;
    }
}

void WindowRunner::apply(Banner effect) {
    if (effect == Banner::Hide)
        hideBannerForWindow();
    else if (effect == Banner::Show)
        showBannerAfterWindow();
}

void WindowRunner::appear(Engine::GameObject* window, AudioController::AudioType sound,
                          const std::string& trigger) {
    Engine::Animator* animator = window ? window->getComponent<Engine::Animator>() : nullptr;
    if (!animator)
        return;
    if (AudioController* audio = _links.audio())
        audio->Play(sound);
    animator->setTrigger(trigger);
}

void WindowRunner::appear(const WindowEntry& entry) {
    appear(_session.*entry.layer, entry.openSound, _session.*entry.appearTrigger);
}

// Goes through appear(), which only plays a sound and sets a trigger; turning the window off is
// left to close().
void WindowRunner::disappear(const WindowEntry& entry) {
    appear(_session.*entry.layer, entry.closeSound, _session.*entry.disappearTrigger);
}

void WindowRunner::open(const OpenFlow& flow) {
    const WindowEntry& entry = windowEntry(flow.window);
    apply(flow.bannerFirst);
    apply(flow.cardLayer);
    setShown(_session.*entry.layer, true);
    run(flow.prepare, _session, _links);
    appear(entry);
    apply(flow.bannerLast);
}

void WindowRunner::close(const CloseFlow& flow, const OpenFlow* then) {
    const WindowEntry& entry = windowEntry(flow.window);
    apply(flow.banner);
    run(flow.beforeDisappear, _session, _links);
    disappear(entry);
    run(flow.atOnce, _session, _links);
    const OpenFlow* next = then ? then : flow.thenOpen;
    // The flow and the entry are captured by reference and the next flow as a pointer, so a flow
    // passed in must still exist when the delay ends; a local one would dangle.
    _session.InvokeAction(
        [this, &flow, &entry, next] {
            run(flow.beforeHide, _session, _links);
            if (flow.deactivate)
                setShown(_session.*entry.layer, false);
            apply(flow.cardLayer);
            run(flow.afterHide, _session, _links);
            // Comes last so that the next flow's card layer effect has the final say: On here and
            // Off there leaves the layer off.
            if (next)
                open(*next);
        },
        GameManager::kWindowCloseDelay);
}

void WindowRunner::openFromSettings(const OpenFlow& next) {
    hideBannerForWindow();
    _session.InvokeAction([this, &next] { close(Flows::SettingsClose, &next); }, kNextFrame);
}

std::vector<std::pair<std::string, Engine::GameObject*>> WindowRunner::list() const {
    std::vector<std::pair<std::string, Engine::GameObject*>> windows;
    for (const WindowEntry& entry : windowEntries())
        windows.emplace_back(std::string(entry.field), _session.*entry.layer);
    return windows;
}

bool WindowRunner::anyActive() const {
    for (const WindowEntry& entry : windowEntries())
        if (isActive(_session.*entry.layer))
            return true;
    return false;
}

} // namespace Cardora::Controller::Session
