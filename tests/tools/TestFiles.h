#pragma once

// Readers for the generated files, written independently of the tools' own writers so the
// tests check the formats rather than restate the code.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Cardora::Tools::Testing {

std::filesystem::path assetRoot();
std::filesystem::path catalogueFile();
std::filesystem::path fontFolder();

std::vector<std::uint8_t> readBytes(const std::filesystem::path& file);

struct PngHeader {
    std::uint32_t width;
    std::uint32_t height;
    int bitDepth;
    int colourType; // 2 RGB, 6 RGBA
};
std::optional<PngHeader> readPngHeader(const std::vector<std::uint8_t>& bytes);

struct WavData {
    int format;
    int channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    int blockAlign;
    int bitsPerSample;
    std::vector<std::int16_t> samples;
};
// Parses a canonical PCM WAV; empty when a chunk is missing or a size does not add up.
std::optional<WavData> readWav(const std::vector<std::uint8_t>& bytes);

// The strongest frequency between `lowHz` and `highHz` in the first `window` samples.
double dominantFrequency(const std::vector<std::int16_t>& samples, std::size_t start,
                         std::size_t window, double lowHz, double highHz, int sampleRate);

} // namespace Cardora::Tools::Testing
