/*
 * Encodes a Signal as a complete WAV file in memory and writes it out in one go. writeWav creates
 * the parent folder first, then calls encodeWav and reports failure through its return value and
 * error text. The small put helpers append bytes one at a time, so the layout does not depend on
 * the machine's byte order.
 */
#include "tools/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <system_error>

namespace Cardora::Tools {

namespace {

// Low byte first: 0x1234 is stored as 34 12.
void put16(std::vector<std::uint8_t>& out, std::uint16_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<std::uint8_t>((v >> shift) & 0xFF));
    }
}

// The array reference accepts four characters plus the terminator, so a literal of another length
// does not compile; the terminator is not written.
void putTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<std::uint8_t>(tag[i]));
    }
}

} // namespace

std::vector<std::uint8_t> encodeWav(const Signal& signal) {
    constexpr std::uint16_t channels = 1;
    constexpr std::uint16_t bits = 16;
    constexpr std::uint16_t blockAlign = channels * bits / 8;
    const auto dataBytes = static_cast<std::uint32_t>(signal.size() * blockAlign);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    putTag(out, "RIFF");
    // The RIFF size leaves out its own tag and size field: 44 - 8 = 36 header bytes plus the
    // samples.
    put32(out, 36 + dataBytes);
    putTag(out, "WAVE");
    putTag(out, "fmt ");
    // Size of the format fields that follow, up to and including the bit depth.
    put32(out, 16);
    put16(out, 1); // PCM
    put16(out, channels);
    put32(out, kSampleRate);
    put32(out, kSampleRate * blockAlign);
    put16(out, blockAlign);
    put16(out, bits);
    putTag(out, "data");
    put32(out, dataBytes);
    for (const float s : signal.samples()) {
        const double clipped = std::clamp(static_cast<double>(s), -1.0, 1.0);
        // Scaling by 32767 keeps both ends within 16 bits; 1.0 * 32768 would not fit.
        const auto value = static_cast<std::int16_t>(std::lround(clipped * 32767.0));
        put16(out, static_cast<std::uint16_t>(value));
    }
    return out;
}

bool writeWav(const std::filesystem::path& file, const Signal& signal, std::string& error) {
    std::error_code ec;
    if (file.has_parent_path()) {
        std::filesystem::create_directories(file.parent_path(), ec);
        if (ec) {
            error = "cannot create folder " + file.parent_path().string() + ": " + ec.message();
            return false;
        }
    }
    const std::vector<std::uint8_t> bytes = encodeWav(signal);
    std::ofstream stream(file, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    // Closing flushes buffered bytes, so the check below also catches a late write error, as well
    // as a failed open.
    stream.close();
    if (!stream) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace Cardora::Tools
