// The sound generator: valid files, levels without clipping or clicks, a seamless music loop,
// a rising foundation series, and repeatable bytes.

#include "tests/tools/TestFiles.h"
#include "tools/sound/SoundCatalogue.h"
#include "tools/sound/WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

namespace Cardora::Tools {
namespace {

// A missing or malformed file is a non-fatal failure here and comes back as a WavData with zero
// fields and no samples, so a caller must check the sample count before it uses front() or back().
Testing::WavData load(const std::string& path) {
    const auto wav = Testing::readWav(Testing::readBytes(Testing::assetRoot() / (path + ".wav")));
    EXPECT_TRUE(wav.has_value()) << path << " is not a valid PCM WAV";
    return wav.value_or(Testing::WavData{});
}

// −3 dBFS as a 16-bit sample value.
const int kPeakLimit = static_cast<int>(32767.0 * std::pow(10.0, -3.0 / 20.0));

TEST(Sounds, EveryFileIsMono16BitPcmBelowMinus3dBAndStartsAndEndsSilently) {
    for (const SoundAsset& sound : soundCatalogue()) {
        SCOPED_TRACE(sound.path);
        const Testing::WavData wav = load(sound.path);
        EXPECT_EQ(wav.format, 1);
        EXPECT_EQ(wav.channels, 1);
        EXPECT_EQ(wav.sampleRate, 44100u);
        // 44100 samples a second times 2 bytes per mono sample.
        EXPECT_EQ(wav.byteRate, 88200u);
        EXPECT_EQ(wav.blockAlign, 2);
        EXPECT_EQ(wav.bitsPerSample, 16);
        // Fatal on purpose: front() and back() below need at least one sample. It ends the whole
        // test, so the sounds after the failing one are not looked at.
        ASSERT_GT(wav.samples.size(), 1000u);
        int peak = 0;
        for (const std::int16_t s : wav.samples) {
            // The magnitude is taken as an int because that of -32768 does not fit in 16 bits.
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        EXPECT_LT(peak, kPeakLimit);
        // kPeakLimit comes to 23197, so with integer division a peak must lie between 2320 and
        // 23196 to pass both checks.
        EXPECT_GT(peak, kPeakLimit / 10) << "too quiet to hear";
        if (sound.path != "Audio/music_loop") {
            // A sound that starts or stops on a loud sample clicks.
            EXPECT_LE(std::abs(wav.samples.front()), 64);
            EXPECT_LE(std::abs(wav.samples.back()), 64);
        }
    }
}

TEST(Sounds, MusicLoopsWithoutAJumpAtTheSeam) {
    const Testing::WavData wav = load("Audio/music_loop");
    // After a failed load this is 0.0 / 0, a NaN, which fails both range checks without stopping
    // the test; the size assertion then ends it before any sample is read.
    const double seconds = static_cast<double>(wav.samples.size()) / wav.sampleRate;
    EXPECT_GE(seconds, 30.0);
    EXPECT_LE(seconds, 60.0);
    ASSERT_GT(wav.samples.size(), 2u);
    int largestStep = 0;
    for (std::size_t i = 1; i < wav.samples.size(); ++i) {
        // The steepest step between neighbouring samples is the yardstick for the seam, so the
        // test needs no fixed threshold: with a largest step of 4000, the jump from the last
        // sample to the first may be 1000 at most.
        largestStep = std::max(largestStep, std::abs(wav.samples[i] - wav.samples[i - 1]));
    }
    const int seam = std::abs(wav.samples.front() - wav.samples.back());
    EXPECT_LE(seam, largestStep / 4) << "the end does not run on into the start";
    // The music really plays across the seam rather than fading to silence there.
    int nearSeam = 0;
    // 4410 samples are the first tenth of a second at 44100 Hz.
    for (std::size_t i = 0; i < 4410; ++i) {
        nearSeam = std::max(nearSeam, std::abs(static_cast<int>(wav.samples[i])));
    }
    EXPECT_GT(nearSeam, 300);
}

TEST(Sounds, MoveToAceSeriesRisesStepByStepOverAnOctave) {
    std::vector<double> pitches;
    const std::size_t steps = moveToAceNotes().size();
    ASSERT_EQ(steps, 8u);
    for (std::size_t i = 0; i < steps; ++i) {
        const Testing::WavData wav = load("Audio/move_to_ace_" + std::to_string(i));
        // The first 200 samples are skipped, and the next 4096 cover about 93 ms. The range from
        // 300 to 1400 Hz holds both ends of the octave, about 523 and 1047 Hz, with room for a
        // wrong note to show up as such.
        pitches.push_back(Testing::dominantFrequency(wav.samples, 200, 4096, 300.0, 1400.0,
                                                     static_cast<int>(wav.sampleRate)));
    }
    EXPECT_NEAR(pitches.front(), 523.25, 523.25 * 0.02); // C5
    EXPECT_NEAR(pitches.back(), 2.0 * pitches.front(), pitches.front() * 0.04);
    for (std::size_t i = 1; i < steps; ++i) {
        // A semitone is a factor of about 1.06, so the smallest real step passes while a repeated
        // or slightly detuned note fails.
        EXPECT_GT(pitches[i], pitches[i - 1] * 1.03) << "step " << i << " does not rise";
    }
}

TEST(WavFile, HeaderAndSamplesAreEncodedAndClipped) {
    Signal signal(5.0 / kSampleRate);
    const float input[] = {0.0f, 0.5f, -0.5f, 1.5f, -1.5f};
    for (std::size_t i = 0; i < 5; ++i) {
        signal[i] = input[i];
    }
    const auto wav = Testing::readWav(encodeWav(signal));
    ASSERT_TRUE(wav.has_value());
    EXPECT_EQ(wav->sampleRate, 44100u);
    // Half of 32767 is 16383.5, which is expected to round away from zero on both sides. Inputs
    // beyond ±1 stop at ±32767, so -32768 does not appear.
    const std::vector<std::int16_t> expected = {0, 16384, -16384, 32767, -32767};
    EXPECT_EQ(wav->samples, expected);
}

TEST(WavFile, RecipesGiveTheSameBytesEveryTimeAsInTheBuiltTree) {
    const auto first = encodeWav(moveToAce(3));
    EXPECT_EQ(first, encodeWav(moveToAce(3)));
    // Comparing with the file on disk ties the recipe to the built assets: after a change to
    // either recipe this fails until the files are generated again.
    EXPECT_EQ(first, Testing::readBytes(Testing::assetRoot() / "Audio/move_to_ace_3.wav"));
    EXPECT_EQ(encodeWav(cardRiffle()),
              Testing::readBytes(Testing::assetRoot() / "Audio/move_to_pack.wav"));
}

TEST(WavFile, UnwritablePathIsReported) {
    const auto blocker = std::filesystem::path(testing::TempDir()) / "cardora_wav_blocked";
    // A leftover from an interrupted run could be a folder, and then the file could not be created
    // in its place.
    std::filesystem::remove_all(blocker);
    // The temporary stream closes at the end of this statement, so the file exists before writeWav
    // tries to use its path as a folder.
    std::ofstream(blocker.string()) << "a file where the folder should be";
    std::string error;
    EXPECT_FALSE(writeWav(blocker / "Audio" / "x.wav", buttonClick(), error));
    EXPECT_FALSE(error.empty());
    std::filesystem::remove_all(blocker);
}

} // namespace
} // namespace Cardora::Tools
