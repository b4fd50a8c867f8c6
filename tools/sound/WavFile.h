#pragma once

// Mono 16-bit PCM WAV files at the game's sample rate.

#include "tools/sound/Signal.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Cardora::Tools {

// The complete file: 44-byte RIFF header, then little-endian samples, clipped to [-1, 1].
std::vector<std::uint8_t> encodeWav(const Signal& signal);

// Writes the file, creating missing parent folders; false with a reason on failure.
bool writeWav(const std::filesystem::path& file, const Signal& signal, std::string& error);

} // namespace Cardora::Tools
