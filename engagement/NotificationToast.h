#pragma once

// A small rounded panel near the top of the screen with a reminder's title and text: it fades
// in, stays a few seconds and fades out, then the next queued one follows. It is drawn above
// the game but never catches the pointer, so play goes on under it. Once the queue is empty
// it destroys its own object.
//
// Ensure() puts it on a root of the persistent scene (a canvas above every scene), so a
// scene change does not cut a toast short.

#include "platform/Component.h"

#include <deque>
#include <string>
#include <string_view>

namespace Engine {
class CanvasGroup;
class Text;
} // namespace Engine

namespace Oskel {

class NotificationToast : public Engine::Component {
public:
    static constexpr std::string_view ObjectName = "NotificationToast";
    // Above the consent dialogs, below the full-screen ads.
    static constexpr int SortingOrder = 1050;
    static constexpr float FadeInSeconds = 0.35f;
    static constexpr float HoldSeconds = 3.5f;
    static constexpr float FadeOutSeconds = 0.6f;

    // The toast of the running application, made when there is none; none without a runtime.
    static NotificationToast* Ensure();

    // Queues a toast; it shows once those before it have gone.
    void Show(std::string title, std::string text);

    // What is showing, or empty between toasts.
    const std::string& title() const { return _title; }
    const std::string& text() const { return _text; }
    std::size_t queued() const { return _queue.size(); }

protected:
    void awake() override;
    void update() override;

private:
    struct Entry {
        std::string title;
        std::string text;
    };

    void build();
    void begin(Entry entry);

    std::deque<Entry> _queue;
    std::string _title;
    std::string _text;
    bool _showing = false;
    float _elapsed = 0;
    Engine::GameObject* _panel = nullptr;
    Engine::CanvasGroup* _fade = nullptr;
    Engine::Text* _titleLabel = nullptr;
    Engine::Text* _textLabel = nullptr;
};

} // namespace Oskel
