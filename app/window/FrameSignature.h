#pragma once

// A cheap fingerprint of what the next frame would show: the size of the output and canvas,
// and, over every loaded scene, each active object's place in the tree, its rectangle's
// parameters and drawing offset (which moves while a card flies) and what its enabled
// components draw (sprite, colour, text, alpha, button shading, particles). Two equal
// signatures mean the same picture, so an idle window can skip drawing and presenting.
// Walking the scenes costs a small fraction of drawing them.

#include <cstdint>

namespace Engine {
class Runtime;
}

namespace Cardora::App {

std::uint64_t frameSignature(Engine::Runtime& runtime, int outputWidth, int outputHeight);

} // namespace Cardora::App
