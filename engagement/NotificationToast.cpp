/*
 * Shows queued reminders one at a time on a panel in the persistent scene. Ensure() finds or makes
 * the object, and build() lays out the panel and leaves it inactive. Show() queues an entry and
 * starts it at once when nothing is showing. From then on update() derives fade and slide from
 * _elapsed and, at the end, begins the next entry or destroys the object. Callers should therefore
 * go through Ensure() for each toast instead of keeping the pointer.
 */
#include "engagement/NotificationToast.h"

#include "framework/SafeArea.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Log.h"
#include "platform/Runtime.h"
#include "platform/Text.h"
#include "platform/Time.h"

#include <algorithm>
#include <utility>

namespace Oskel {
namespace {

constexpr Engine::Color TitleColor = Engine::Color::rgba8(40, 58, 46);
constexpr Engine::Color TextColor = Engine::Color::rgba8(84, 96, 88);
constexpr float PanelWidth = 960;
constexpr float PanelHeight = 190;
constexpr float TopMargin = 48;
constexpr float IconSize = 120;
// The panel drops this far into place while it fades in.
constexpr float SlideDistance = 36;

Engine::SpriteRef sprite(const char* path) {
    Engine::Runtime* runtime = Engine::Runtime::current();
    return runtime ? runtime->resources().loadSprite(path) : Engine::SpriteRef{};
}

// The text column starts at 120 + 72 = 192, clear of the icon, which spans 44 to 164. Its width is
// 960 - 192 - 48 = 720, which leaves a margin of 48 on the right.
Engine::Text* addLabel(Engine::GameObject& parent, const char* name, float y, float height,
                       int size, Engine::Color color, bool bold) {
    Engine::GameObject* object = parent.addChild(name);
    const float left = IconSize + 72;
    object->transform().setFixed({0, 0.5f}, {0, 0.5f}, {left, y}, {PanelWidth - left - 48, height});
    auto* label = object->addComponent<Engine::Text>();
    label->setFontSize(size);
    // Integer arithmetic: size 44 gives 29 and size 34 gives 22.
    label->setBestFit(size * 2 / 3);
    label->setColor(color);
    label->setBold(bold);
    label->setAlignment(Engine::TextAlignment::Left);
    return label;
}

// Eases in and out: 0.25 gives about 0.16, 0.5 gives 0.5. The clamp matters because a long frame
// can carry the ratio past 1, where the polynomial would turn back down and go negative.
float smooth(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

} // namespace

NotificationToast* NotificationToast::Ensure() {
    Engine::Runtime* runtime = Engine::Runtime::current();
    if (!runtime)
        return nullptr;
    Engine::Scene& persistent = runtime->scenes().persistentScene();
    // A toast that has just finished can still be among the roots while its destroy is pending. It
    // is passed over, so a new reminder does not land on an object about to go.
    for (const auto& root : persistent.roots())
        if (!root->isDestroyPending())
            if (auto* toast = root->getComponent<NotificationToast>())
                return toast;
    Engine::GameObject* root = persistent.createRoot(std::string(ObjectName));
    root->transform().setStretch();
    root->addComponent<Engine::Canvas>()->setSortingOrder(SortingOrder);
    // Nothing of it takes part in pointer hits: the game is played through it.
    auto* group = root->addComponent<Engine::CanvasGroup>();
    group->setBlocksRaycasts(false);
    group->setInteractable(false);
    return root->addComponent<NotificationToast>();
}

void NotificationToast::awake() {
    build();
}

void NotificationToast::build() {
    Engine::GameObject* safe = gameObject().addChild("ToastSafeArea");
    safe->transform().setStretch();
    safe->addComponent<SafeArea>();

    _panel = safe->addChild("Panel");
    // Held at the top centre; the offset is negative because the panel hangs 48 below the edge.
    _panel->transform().setFixed({0.5f, 1}, {0.5f, 1}, {0, -TopMargin}, {PanelWidth, PanelHeight});
    auto* background = _panel->addComponent<Engine::Image>();
    background->setSprite(sprite("Sprites/UI/panel"));
    background->setType(Engine::Image::Type::Sliced);
    background->setRaycastTarget(false);
    // One group on the panel fades the background, icon and both labels together.
    _fade = _panel->addComponent<Engine::CanvasGroup>();
    _fade->setAlpha(0);
    _fade->setBlocksRaycasts(false);

    Engine::GameObject* icon = _panel->addChild("Icon");
    icon->transform().setFixed({0, 0.5f}, {0, 0.5f}, {44, 0}, {IconSize, IconSize});
    auto* iconImage = icon->addComponent<Engine::Image>();
    iconImage->setSprite(sprite("Sprites/UI/app_icon"));
    iconImage->setPreserveAspect(true);
    iconImage->setRaycastTarget(false);

    _titleLabel = addLabel(*_panel, "Title", 30, 60, 44, TitleColor, true);
    _textLabel = addLabel(*_panel, "Text", -32, 52, 34, TextColor, false);
    _panel->setActive(false);
}

// The labels and panel must exist by now, so awake() has to have run before the first call.
void NotificationToast::Show(std::string title, std::string text) {
    _queue.push_back({std::move(title), std::move(text)});
    if (!_showing) {
        // When nothing is showing the queue was empty, so the front is the entry just pushed.
        Entry next = std::move(_queue.front());
        _queue.pop_front();
        begin(std::move(next));
    }
}

// Restarts the clock for this entry. Alpha goes to 0 before the panel is activated, so it cannot
// appear opaque before the first update.
void NotificationToast::begin(Entry entry) {
    _title = std::move(entry.title);
    _text = std::move(entry.text);
    Engine::Log::info("NotificationToast: showing the reminder \"" + _title + "\": " + _text);
    _titleLabel->setText(_title);
    _textLabel->setText(_text);
    _elapsed = 0;
    _showing = true;
    _fade->setAlpha(0);
    _panel->setActive(true);
}

void NotificationToast::update() {
    if (!_showing)
        return;
    // Real time: a paused game (time scale 0) still lets the toast go.
    _elapsed += Engine::Time::unscaledDeltaTime();
    // The fade in ends at 0.35 s, the hold at 3.85 s and the fade out at 4.45 s.
    const float fadeOutStart = FadeInSeconds + HoldSeconds;
    float alpha = 1;
    float drop = 0;
    if (_elapsed < FadeInSeconds) {
        alpha = smooth(_elapsed / FadeInSeconds);
        // Shrinks from 36 to 0, so the panel moves from y -12 down to -48. Halfway through the
        // fade in, alpha is 0.5, the drop 18 and y -30.
        drop = (1 - alpha) * SlideDistance;
    } else if (_elapsed > fadeOutStart) {
        alpha = 1 - smooth((_elapsed - fadeOutStart) / FadeOutSeconds);
    }
    _fade->setAlpha(alpha);
    _panel->transform().setAnchoredPosition({0, -TopMargin + drop});
    if (_elapsed < fadeOutStart + FadeOutSeconds)
        return;

    // Cleared first because begin() sets it again when another entry follows; title() and text()
    // go back to empty in the same step.
    _showing = false;
    _title.clear();
    _text.clear();
    _panel->setActive(false);
    if (!_queue.empty()) {
        // Moved out before the pop, which destroys the element at the front.
        Entry next = std::move(_queue.front());
        _queue.pop_front();
        begin(std::move(next));
    } else {
        Engine::GameObject::destroy(&gameObject());
    }
}

} // namespace Oskel
