/*
 * Locates the built assets for the tests and decodes PNG and WAV bytes at fixed offsets. A test
 * loads a whole file with readBytes and passes the bytes to readPngHeader or readWav, which return
 * an empty optional when the layout is not the expected one; decoded samples can go on to
 * dominantFrequency for a pitch check. The integer helpers index without a bounds check, so both
 * parsers compare the buffer size first. PNG numbers are big-endian and WAV numbers little-endian,
 * hence the two sets of helpers.
 */
#include "tests/tools/TestFiles.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>

namespace Cardora::Tools::Testing {

std::filesystem::path assetRoot() {
    return CARDORA_ASSET_DIR;
}
std::filesystem::path catalogueFile() {
    return CARDORA_ASSET_CATALOGUE;
}
std::filesystem::path fontFolder() {
    return CARDORA_FONT_DIR;
}

// A file that cannot be opened gives an empty vector, the same as an empty file; both parsers then
// reject it by its size.
std::vector<std::uint8_t> readBytes(const std::filesystem::path& file) {
    std::ifstream stream(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

namespace {

// Each byte is widened to unsigned before the shift, since a byte of 128 or more shifted by 24
// would not fit a signed int.
std::uint32_t bigEndian32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return (std::uint32_t{b[at]} << 24) | (std::uint32_t{b[at + 1]} << 16) |
           (std::uint32_t{b[at + 2]} << 8) | std::uint32_t{b[at + 3]};
}

// The lowest byte comes first: 44 AC 00 00 in hex is 0xAC44, or 44100.
std::uint32_t little32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8) |
           (std::uint32_t{b[at + 2]} << 16) | (std::uint32_t{b[at + 3]} << 24);
}

// The result runs from 0 to 65535 and carries no sign. For samples readWav narrows it to 16 bits,
// which turns FF FF from 65535 into -1.
int little16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return static_cast<int>(std::uint32_t{b[at]} | (std::uint32_t{b[at + 1]} << 8));
}

// Checks the bounds itself, so a tag that would run past the end simply does not match. The tag
// must have at least four characters.
bool tagAt(const std::vector<std::uint8_t>& b, std::size_t at, const char* tag) {
    for (std::size_t i = 0; i < 4; ++i) {
        if (at + i >= b.size() || b[at + i] != static_cast<std::uint8_t>(tag[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<PngHeader> readPngHeader(const std::vector<std::uint8_t>& bytes) {
    static const std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // 33 bytes are the 8-byte signature plus a full IHDR chunk: length 4, type 4, data 13 and
    // checksum 4. That covers every offset read below; the length and checksum are not compared.
    if (bytes.size() < 33) {
        return std::nullopt;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        if (bytes[i] != signature[i]) {
            return std::nullopt;
        }
    }
    if (!tagAt(bytes, 12, "IHDR")) {
        return std::nullopt;
    }
    return PngHeader{bigEndian32(bytes, 16), bigEndian32(bytes, 20), bytes[24], bytes[25]};
}

std::optional<WavData> readWav(const std::vector<std::uint8_t>& bytes) {
    // Only the plain 44-byte header is accepted: a 16-byte format chunk directly followed by the
    // data chunk. The RIFF size leaves out the first 8 bytes, so five samples make a file of 54
    // bytes with a RIFF size of 46.
    if (bytes.size() < 44 || !tagAt(bytes, 0, "RIFF") || !tagAt(bytes, 8, "WAVE") ||
        little32(bytes, 4) != bytes.size() - 8 || !tagAt(bytes, 12, "fmt ") ||
        little32(bytes, 16) != 16 || !tagAt(bytes, 36, "data")) {
        return std::nullopt;
    }
    // The format fields are passed on as found, for the caller to judge; the samples are decoded
    // as 16-bit values whatever these fields say.
    WavData wav{little16(bytes, 20),
                little16(bytes, 22),
                little32(bytes, 24),
                little32(bytes, 28),
                little16(bytes, 32),
                little16(bytes, 34),
                {}};
    const std::uint32_t dataBytes = little32(bytes, 40);
    if (dataBytes != bytes.size() - 44 || dataBytes % 2 != 0) {
        return std::nullopt;
    }
    wav.samples.resize(dataBytes / 2);
    for (std::size_t i = 0; i < wav.samples.size(); ++i) {
        wav.samples[i] = static_cast<std::int16_t>(little16(bytes, 44 + 2 * i));
    }
    return wav;
}

// Tries frequencies in steps of 1 Hz and correlates the samples with a cosine and a sine of each.
// The sum of the two squares does not depend on the phase of the tone. On a tie the lower
// frequency stays, and silence or a start beyond the end gives 0.
double dominantFrequency(const std::vector<std::int16_t>& samples, std::size_t start,
                         std::size_t window, double lowHz, double highHz, int sampleRate) {
    double best = 0.0;
    double bestFrequency = 0.0;
    for (double f = lowHz; f <= highHz; f += 1.0) {
        double re = 0.0;
        double im = 0.0;
        for (std::size_t i = 0; i < window && start + i < samples.size(); ++i) {
            // The weight rises from 0 at the edge to 1 in the middle of the window, so the cut
            // ends do not smear power over neighbouring frequencies.
            const double hann =
                0.5 - 0.5 * std::cos(2.0 * std::numbers::pi * static_cast<double>(i) /
                                     static_cast<double>(window));
            const double a = 2.0 * std::numbers::pi * f * static_cast<double>(i) / sampleRate;
            re += samples[start + i] * hann * std::cos(a);
            im += samples[start + i] * hann * std::sin(a);
        }
        const double power = re * re + im * im;
        if (power > best) {
            best = power;
            bestFrequency = f;
        }
    }
    return bestFrequency;
}

} // namespace Cardora::Tools::Testing
