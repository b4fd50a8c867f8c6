#pragma once

// Named triggers and bools that start clips. A clip is a function of its normalised time that
// poses the object (scale, rotation, a fade through the object's CanvasGroup), with optional
// named events. A trigger with no clip is consumed on the next update, so a game that only
// signals its animator still runs without one. The last trigger fired is remembered.

#include "platform/Component.h"
#include "platform/Event.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace Engine {

struct AnimationClip {
    float duration = 0.25f;
    bool loop = false;
    // Poses the object at normalised time t in [0, 1].
    std::function<void(GameObject&, float t)> apply;
    // Events fired when the clip passes these normalised times.
    std::vector<std::pair<float, std::string>> events;
};

class Animator : public Component {
public:
    void addClip(const std::string& trigger, AnimationClip clip);

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    void setBool(const std::string& name, bool value);
    bool getBool(const std::string& name) const;

    float speed() const { return _speed; }
    void setSpeed(float speed) { _speed = speed; }

    const std::string& lastTrigger() const { return _lastTrigger; }
    const std::string& currentClip() const { return _current; }
    float normalizedTime() const { return _time; }
    bool isPlaying() const { return !_current.empty(); }

    // Fired with the event name when a playing clip passes one of its events.
    Event<const std::string&>& animationEvent() { return _animationEvent; }

protected:
    void update() override;

private:
    void startClip(const std::string& name);

    std::map<std::string, AnimationClip> _clips;
    std::map<std::string, bool> _bools;
    std::vector<std::string> _pendingTriggers;
    std::string _lastTrigger;
    std::string _current;
    float _time = 0;
    float _speed = 1;
    Event<const std::string&> _animationEvent;
};

} // namespace Engine
