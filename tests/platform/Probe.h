/*
 * Turns the lifecycle hooks into tag:event strings in a vector the caller supplies, so probes that
 * share one also show their order relative to each other.
 */
#pragma once

// A component that records every lifecycle call it receives, in order, into a shared journal.

#include "platform/Component.h"

#include <string>
#include <vector>

namespace Engine::Testing {

class Probe : public Component {
public:
    Probe(std::vector<std::string>& journal, std::string tag)
        : _journal(&journal), _tag(std::move(tag)) {}

    int updates = 0;

protected:
    void awake() override { note("awake"); }
    void onEnable() override { note("enable"); }
    void start() override { note("start"); }
    void update() override {
        // Only the first update is noted; later ones just raise the count.
        if (updates++ == 0)
            note("update");
    }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onApplicationPause(bool paused) override { note(paused ? "pause" : "resume"); }

private:
    void note(const char* what) { _journal->push_back(_tag + ":" + what); }
    // Not owned: the vector must outlive the probe, whose onDestroy still writes to it.
    std::vector<std::string>* _journal;
    std::string _tag;
};

} // namespace Engine::Testing
