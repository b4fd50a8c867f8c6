/*
 * Each update() ages and moves the living particles, removes the expired ones and then, while
 * playing, spends an accumulated emission debt on new ones. Particles keep their own world
 * positions, so they stay behind when the emitter moves. stop() ends only the spawning, whereas
 * onDisable() also drops the living particles at once.
 */
#include "platform/ParticleEffect.h"

#include "platform/GameObject.h"
#include "platform/Time.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void ParticleEffect::play() {
    _playing = true;
    _emitDebt = 1; // the first particle appears at once
}

void ParticleEffect::stop() {
    _playing = false;
}

void ParticleEffect::clear() {
    _particles.clear();
}

void ParticleEffect::onDisable() {
    _playing = false;
    _particles.clear();
}

float ParticleEffect::nextRandom() {
    // xorshift32: cheap, deterministic and private to the emitter.
    _seed ^= _seed << 13;
    _seed ^= _seed >> 17;
    _seed ^= _seed << 5;
    // The low 24 bits fit a float exactly, so the result is at least 0 and below 1.
    return static_cast<float>(_seed & 0xffffff) / static_cast<float>(0x1000000);
}

void ParticleEffect::update() {
    float dt = Time::deltaTime();
    for (Particle& p : _particles) {
        p.age += dt;
        p.position = p.position + p.velocity * dt;
        p.rotation += 90 * dt;
    }
    std::erase_if(_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!_playing)
        return;
    // The fraction carries over between frames: at 40 per second, a 0.01 s frame adds 0.4.
    _emitDebt += emissionRate * dt;
    Vector2 origin = transform().position().xy();
    while (_emitDebt >= 1 && _particles.size() < 256) {
        _emitDebt -= 1;
        float angle = nextRandom() * 6.2831853f;
        float velocity = speed * (0.4f + 0.6f * nextRandom());
        Particle p;
        p.position = origin + Vector2{(nextRandom() - 0.5f) * 40, (nextRandom() - 0.5f) * 20};
        p.velocity = {std::cos(angle) * velocity, std::sin(angle) * velocity};
        p.lifetime = lifetime * (0.6f + 0.4f * nextRandom());
        p.size = startSize * (0.5f + 0.5f * nextRandom());
        p.rotation = nextRandom() * 360;
        _particles.push_back(p);
    }
}

} // namespace Engine
