/*
 * Reads and adjusts the clock of the current runtime, which is looked up again on each call, so a
 * replaced runtime takes effect at once.
 */
#include "platform/Time.h"

#include "platform/Runtime.h"

#include <cmath>

namespace Engine::Time {
namespace {
Runtime::Clock& clock() {
    // Serves calls made without a runtime; values set on it stay here and are not copied to a
    // runtime's clock.
    static Runtime::Clock idle;
    Runtime* runtime = Runtime::current();
    return runtime ? runtime->clock() : idle;
}
} // namespace

double time() {
    return clock().time;
}
double timeForRecords() {
    return std::round(clock().time * 1000.0) / 1000.0;
}
float deltaTime() {
    return clock().deltaTime;
}
double unscaledTime() {
    return clock().unscaledTime;
}
float unscaledDeltaTime() {
    return clock().unscaledDeltaTime;
}
double realtimeSinceStartup() {
    return clock().realtime;
}
double fixedTime() {
    return clock().fixedTime;
}
float fixedDeltaTime() {
    return clock().fixedDeltaTime;
}
void setFixedDeltaTime(float seconds) {
    // Zero or less keeps the previous step, whereas a negative time scale becomes 0.
    if (seconds > 0)
        clock().fixedDeltaTime = seconds;
}
float timeScale() {
    return clock().timeScale;
}
void setTimeScale(float scale) {
    clock().timeScale = scale < 0 ? 0 : scale;
}
std::uint64_t frameCount() {
    return clock().frameCount;
}

} // namespace Engine::Time
