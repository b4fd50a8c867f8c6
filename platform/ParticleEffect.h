#pragma once

// A small particle emitter (the stars that trail a dragged card). Particles are simulated in
// update with the emitter's own generator, so effects never disturb the shared random source
// that deals cards.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <vector>

namespace Engine {

struct Particle {
    Vector2 position; // world
    Vector2 velocity; // world units per second
    float age = 0;
    float lifetime = 1;
    float size = 24;
    float rotation = 0;
};

class ParticleEffect : public Component {
public:
    void play();
    void stop(); // stops emitting; living particles fade out
    void clear();
    bool isPlaying() const { return _playing; }
    const std::vector<Particle>& particles() const { return _particles; }

    float emissionRate = 40; // particles per second
    float lifetime = 0.6f;   // seconds
    float speed = 90;        // world units per second
    float startSize = 28;
    Color startColor = Color::rgba8(255, 236, 150);
    std::string sprite = "Sprites/UI/star";

protected:
    void update() override;
    void onDisable() override;

private:
    float nextRandom();

    std::vector<Particle> _particles;
    bool _playing = false;
    float _emitDebt = 0;
    std::uint32_t _seed = 0x9e3779b9u;
};

} // namespace Engine
