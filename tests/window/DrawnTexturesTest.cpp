// When the window lets go of textures: only those left out of the recent frames drawn, and
// not before some time has passed, whether or not the window is drawing.

#include "app/window/DrawnTextures.h"

#include <gtest/gtest.h>

using Cardora::App::DrawnTextures;

namespace {

// Drawn on the frames it is told; counts what it was asked to drop.
class Member : public DrawnTextures::Member {
public:
    std::uint64_t lastDrawn = 0;
    bool kept = true;
    bool dropUnused(std::uint64_t staleUpTo) override {
        if (!kept || lastDrawn > staleUpTo)
            return false;
        kept = false;
        return true;
    }
};

class DrawnTexturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        textures.add(&shown);
        textures.add(&hidden);
    }
    void TearDown() override {
        textures.remove(&shown);
        textures.remove(&hidden);
    }
    // Draws `frames` frames, 1/60 s apart, with only `shown` in them.
    void draw(int frames) {
        for (int i = 0; i < frames; ++i) {
            shown.lastDrawn = textures.frame();
            textures.endFrame(now);
            now += 16;
        }
    }

    DrawnTextures textures;
    Member shown, hidden;
    std::uint64_t now = 1000;
};

TEST_F(DrawnTexturesTest, WhatTheFramesLeaveOutGoesAfterEnoughFramesAndTime) {
    hidden.lastDrawn = textures.frame(); // drawn once, at the start
    draw(1);
    // Many frames within the time kept: nothing goes.
    draw(100);
    EXPECT_TRUE(hidden.kept);
    // Past the time kept, the frames that left it out let it go; the drawn one stays.
    draw(60);
    EXPECT_FALSE(hidden.kept);
    EXPECT_TRUE(shown.kept);
}

TEST_F(DrawnTexturesTest, FewFramesOverALongTimeAreNotEnough) {
    hidden.lastDrawn = textures.frame();
    for (int i = 0; i < static_cast<int>(DrawnTextures::kKeepFrames) - 5; ++i) {
        draw(1);
        now += 1000; // a frame a second
    }
    EXPECT_TRUE(hidden.kept);
}

TEST_F(DrawnTexturesTest, AWindowAtRestKeepsWhatItsLastFrameDrewAndDropsTheRest) {
    hidden.lastDrawn = textures.frame();
    draw(40); // the table's first frames, then nothing changes
    EXPECT_TRUE(hidden.kept);
    for (int i = 0; i < 100; ++i) { // ten seconds of rest, nothing drawn
        now += 100;
        textures.sweep(now);
    }
    EXPECT_FALSE(hidden.kept);
    EXPECT_TRUE(shown.kept);
}

} // namespace
