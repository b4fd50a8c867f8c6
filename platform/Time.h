#pragma once

// The clocks of the running application. The frame loop advances them; game code only reads
// them, so a test or the script driver can step time exactly.
//  - game time: scaled by timeScale, what timed sequences and the game clock follow;
//  - real time: unscaled, since start-up;
//  - fixed time: advances in fixed steps, one per fixedUpdate.

#include <cstdint>

namespace Engine::Time {

double time();
// Game time to the millisecond, as logs and records show it: steps of 1/60 s would otherwise
// print as 3.049999999999994.
double timeForRecords();
float deltaTime();
double unscaledTime();
float unscaledDeltaTime();
double realtimeSinceStartup();
double fixedTime();
float fixedDeltaTime();
void setFixedDeltaTime(float seconds);
float timeScale();
void setTimeScale(float scale);
std::uint64_t frameCount();

} // namespace Engine::Time
