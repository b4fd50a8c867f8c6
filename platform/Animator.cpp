/*
 * Starts clips by name from triggers and bools and poses the object from the current one, so
 * starting a clip replaces the one before it. A trigger starts its clip at once on an active
 * object, or else waits in a queue for the next update. That update drains the queue and, while a
 * clip is current, moves normalised time on, poses the object and then fires the events passed.
 */
#include "platform/Animator.h"

#include "platform/Time.h"

#include <algorithm>

namespace Engine {

void Animator::addClip(const std::string& trigger, AnimationClip clip) {
    _clips[trigger] = std::move(clip);
}

void Animator::setTrigger(const std::string& name) {
    _lastTrigger = name;
    // Posing at once keeps a window that opens late in a frame from showing one frame unposed.
    if (_clips.count(name) && isActiveAndEnabled())
        startClip(name);
    else
        _pendingTriggers.push_back(name);
}

void Animator::resetTrigger(const std::string& name) {
    std::erase(_pendingTriggers, name);
}

void Animator::setBool(const std::string& name, bool value) {
    bool changed = _bools[name] != value;
    _bools[name] = value;
    // A bool with a clip of the same name plays it while true.
    if (changed && value && _clips.count(name))
        startClip(name);
    // The object keeps the pose it had; nothing returns it to the start.
    if (changed && !value && _current == name)
        _current.clear();
}

bool Animator::getBool(const std::string& name) const {
    auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

void Animator::startClip(const std::string& name) {
    _current = name;
    _time = 0;
    const AnimationClip& clip = _clips[name];
    if (clip.apply)
        clip.apply(gameObject(), 0);
}

void Animator::update() {
    std::vector<std::string> triggers;
    // Swapped out first, so a trigger queued by a clip's apply waits for the next update.
    triggers.swap(_pendingTriggers);
    for (const std::string& trigger : triggers)
        if (_clips.count(trigger))
            startClip(trigger);
    if (_current.empty())
        return;
    AnimationClip& clip = _clips[_current];
    float previous = _time;
    // With a duration of 0.25 and speed 1, a frame of 0.05 s adds 0.2; a zero duration finishes in
    // one step.
    float step = clip.duration > 0 ? Time::deltaTime() * _speed / clip.duration : 1.0f;
    _time += step;
    bool finished = false;
    if (_time >= 1) {
        if (clip.loop) {
            _time -= static_cast<float>(static_cast<int>(_time));
        } else {
            _time = 1;
            finished = true;
        }
    }
    if (clip.apply)
        clip.apply(gameObject(), _time);
    std::string playing = _current;
    for (const auto& [at, name] : clip.events) {
        // After a wrap from 0.9 to 0.1, events at 0.95 and at 0.05 both fire.
        bool passed = clip.loop && _time < previous ? (at > previous || at <= _time)
                                                    : (at > previous && at <= _time);
        if (passed || (previous == 0 && at == 0))
            _animationEvent.invoke(name);
    }
    // A listener may have started another clip, which must stay current.
    if (finished && _current == playing)
        _current.clear();
}

} // namespace Engine
