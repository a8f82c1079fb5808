/*
 * Starts a particle emitter, ages it with Update and draws it, then checks its public fields or
 * the pixels of the back buffer. Init fills the particles from a settings record. Update moves,
 * recolours and fades them: with its last argument true, spent particles are reborn at the given
 * point, and with false they die and lower count until the emitter resets itself. Draw paints
 * squares that the drawing tests read back. Tests may write to particles only after Init, since
 * the pointer is null while the emitter is inactive. The starting values are random draws, so the
 * tests check ranges and use large counts where both ends must turn up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <utility>
#include <vector>

#include "effects/EffectPresets.h"
#include "effects/ParticleSystem.h"
#include "graphics/GraphicsTestSupport.h"
#include "platform/Host.h"
#include "support/ParticleFields.h"

namespace {

class ParticleSystemTest : public CreatedPainterTest {
protected:
    // The ship's exhaust set-up: a cloud of 150 particles flying left.
    void StartExhaust() {
        // The helper has to return void, because a failing ASSERT_TRUE leaves it with a plain
        // return.
        emitter.Init(&painter, ExhaustSettings);
        ASSERT_TRUE(emitter.IsActive());
    }

    // gtest builds a new fixture for every test, so the emitter starts out never having been
    // started.
    ParticleSystem emitter;
};

TEST_F(ParticleSystemTest, ExhaustSetUpStaysInItsRanges) {
    StartExhaust();
    ASSERT_EQ(emitter.count, 150);
    bool sawVx[2] = {}, sawVy[2] = {};
    for (int i = 0; i < emitter.count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(emitter.particles[i].vx == -11 || emitter.particles[i].vx == -10);
        EXPECT_TRUE(emitter.particles[i].vy == -1 || emitter.particles[i].vy == 0);
        // The comparison serves as the index: -11 marks slot 0 and -10 marks slot 1. Once both
        // slots are set, both possible speeds have turned up.
        sawVx[emitter.particles[i].vx == -10] = true;
        sawVy[emitter.particles[i].vy == 0] = true;
        EXPECT_GE(emitter.particles[i].life, -9);
        EXPECT_LE(emitter.particles[i].life, 10);
        EXPECT_GE(emitter.particles[i].x, -5);
        EXPECT_LE(emitter.particles[i].x, 4);
        EXPECT_GE(emitter.particles[i].y, -3);
        EXPECT_LE(emitter.particles[i].y, 2);
        // 255 / (life + 20) for lives -9 .. 10.
        EXPECT_EQ(emitter.particles[i].stepRed, 255 / (emitter.particles[i].life + 20));
        // The division is whole-numbered: the longest life, 10, gives 255 / 30 = 8, and the
        // shortest, -9, gives 255 / 11 = 23.
        EXPECT_GE(emitter.particles[i].stepRed, 8);
        EXPECT_LE(emitter.particles[i].stepRed, 23);
        EXPECT_EQ(emitter.particles[i].stepGreen, emitter.particles[i].stepRed);
        EXPECT_EQ(emitter.particles[i].stepBlue, 0);
        EXPECT_EQ(emitter.particles[i].red, 255);
        EXPECT_EQ(emitter.particles[i].visibility, 1.0);
    }
    EXPECT_TRUE(sawVx[0] && sawVx[1] && sawVy[0] && sawVy[1]);
    // A lifeBase of 1 explains the lives above: 1 - 10 = -9 up to 1 - 10 + 19 = 10.
    EXPECT_EQ(emitter.lifeBase, 1);
    EXPECT_EQ(emitter.sizeX, 2);
}

// speedX and speedY scale the two parts of a burst's random direction separately, so a zero speedY
// flattens the spray into a line. Burst lives run from life to life + 19, without the 10 that a
// cloud takes off first.
TEST_F(ParticleSystemTest, BurstWithSpeedFiveZeroSpraysHorizontally) {
    emitter.Init(&painter, {.x = 300,
                            .y = 200,
                            .speedX = 5,
                            .life = 10,
                            .count = 200,
                            .start = {255, 255, 255},
                            .mode = ParticleBurst});
    bool movedLeft = false, movedRight = false;
    for (int i = 0; i < emitter.count; ++i) {
        EXPECT_EQ(emitter.particles[i].x, 300);
        EXPECT_EQ(emitter.particles[i].y, 200);
        EXPECT_EQ(emitter.particles[i].vy, 0);
        EXPECT_LE(std::fabs(emitter.particles[i].vx), 5.0);
        EXPECT_GE(emitter.particles[i].life, 10);
        EXPECT_LE(emitter.particles[i].life, 29);
        movedLeft |= emitter.particles[i].vx < -1;
        movedRight |= emitter.particles[i].vx > 1;
    }
    EXPECT_TRUE(movedLeft && movedRight);
    emitter.Update(0, 0, false);
    for (int i = 0; i < emitter.count; ++i) {
        EXPECT_EQ(emitter.particles[i].y, 200);
        // One update adds the speed once, so no particle can be more than 5 from the start point.
        EXPECT_LE(std::fabs(emitter.particles[i].x - 300), 5.0);
    }
}

TEST_F(ParticleSystemTest, ThreeParticlesFadeDieAndTheEmitterResetsItself) {
    emitter.Init(&painter, {.x = 100,
                            .y = 100,
                            .speedX = 5,
                            .speedY = 5,
                            .life = 10,
                            .count = 3,
                            .start = {255, 0, 0}});
    const int32_t lives[3] = {1, 5, 5};
    // Fixed lives replace the random ones so that the update in which the first particle dies is
    // known in advance.
    for (int i = 0; i < 3; ++i) emitter.particles[i].life = lives[i];

    emitter.Update(0, 0, false);
    // The life of 1 runs out in this update and fading begins at once, by 0.3 per update: 0.7,
    // 0.4, 0.1, then death in the fourth. The tolerance absorbs the rounding of repeated
    // subtraction.
    EXPECT_NEAR(emitter.particles[0].visibility, 0.7, 1e-9);
    EXPECT_EQ(emitter.particles[1].visibility, 1.0);
    emitter.Update(0, 0, false);
    emitter.Update(0, 0, false);
    EXPECT_NEAR(emitter.particles[0].visibility, 0.1, 1e-9);
    EXPECT_EQ(emitter.count, 3);

    // Taken just before the death to show that the lowered count already applies within the same
    // update: slot 2 is skipped although its particle is still visible.
    const double thirdX = emitter.particles[2].x;
    emitter.Update(0, 0, false);  // the first dies
    EXPECT_EQ(emitter.count, 2);
    EXPECT_EQ(emitter.particles[0].x, 0);
    EXPECT_EQ(emitter.particles[0].visibility, 0);
    EXPECT_EQ(emitter.particles[2].x, thirdX) << "a slot at or above count is no longer moved";

    // Dead slots are not compacted. The cleared slot 0 is met again in each later update and takes
    // one more off count, so the sequence is 3, 2, 1, 0 and slot 1 drops out while still at full
    // visibility.
    const double secondX = emitter.particles[1].x;
    emitter.Update(0, 0, false);  // the cleared slot lowers count again
    EXPECT_EQ(emitter.count, 1);
    EXPECT_EQ(emitter.particles[1].x, secondX);
    EXPECT_EQ(emitter.particles[1].visibility, 1.0);
    EXPECT_TRUE(emitter.IsActive());

    emitter.Update(0, 0, false);
    EXPECT_EQ(emitter.count, 0);
    EXPECT_FALSE(emitter.IsActive());
    EXPECT_EQ(emitter.particles, nullptr);
    // The start colour was 255 red, so a zero here shows that the emitter's own reset also cleared
    // its settings.
    EXPECT_EQ(emitter.startRed, 0);
}

TEST_F(ParticleSystemTest, FollowRebirthsNearTheGivenPointInTheStartColour) {
    StartExhaust();
    int rebirths = 0;
    for (int update = 0; update < 60; ++update) {
        // The copy has to be made before Update, as a rebirth shows only as visibility jumping
        // back to 1.0 from something lower.
        const std::vector<double> before = Field(emitter, &Particle::visibility);
        emitter.Update(400, 300, true);
        ASSERT_EQ(emitter.count, 150);
        ASSERT_TRUE(emitter.IsActive());
        for (int i = 0; i < emitter.count; ++i) {
            if (emitter.particles[i].visibility != 1.0 || before[i] == 1.0) continue;
            ++rebirths;
            EXPECT_GE(emitter.particles[i].x, 400 - 7);
            EXPECT_LT(emitter.particles[i].x, 400 + 7);
            EXPECT_GE(emitter.particles[i].y, 300 - 3);
            EXPECT_LT(emitter.particles[i].y, 300 + 3);
            // Red has been stepping down from 255 since the particle's start, so the full value
            // shows that the colour was set afresh.
            EXPECT_EQ(emitter.particles[i].red, 255);
            EXPECT_EQ(emitter.particles[i].blue, 255);
            EXPECT_GE(emitter.particles[i].life, 1 - 10);
            EXPECT_LE(emitter.particles[i].life, 1 + 9);
        }
    }
    // With 150 slots, more than 150 rebirths means that at least one slot was reborn twice, so a
    // reborn particle can die and return again.
    EXPECT_GT(rebirths, 150);
}

TEST_F(ParticleSystemTest, ColoursStepTowardsTheirTargetAndStayInRange) {
    struct Case {
        int start, end;
    };
    // The pairs cover both directions, targets close to the limits of 0 and 255, and a start equal
    // to its target, where the step is 0.
    const Case cases[] = {{255, 0}, {0, 255}, {10, 250}, {250, 3}, {128, 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " -> " << c.end);
        emitter.Init(&painter, {.life = 1,
                                .spread = 1,
                                .count = 40,
                                .start = {c.start, c.start, c.start},
                                .end = {c.end, c.end, c.end}});
        for (int update = 0; update < 80; ++update) {
            const std::vector<int32_t> before = Field(emitter, &Particle::red);
            // Following keeps all 40 particles in play, so the 80 updates also cover reborn ones.
            emitter.Update(0, 0, true);
            for (int i = 0; i < emitter.count; ++i) {
                const int colour = emitter.particles[i].red, step = emitter.particles[i].stepRed;
                ASSERT_GE(colour, 0);
                ASSERT_LE(colour, 255);
                // A rebirth throws the colour back to the start, away from the target, which the
                // distance check below would take for a step in the wrong direction.
                if (emitter.particles[i].visibility == 1.0 && colour == c.start)
                    continue;  // reborn
                // Never further past the target than one step.
                ASSERT_LE(std::abs(colour - c.end), std::max(std::abs(before[i] - c.end), step));
            }
        }
        emitter.Reset();
    }
}

// Speeds of a cloud: speed - 1 + R(2), plus R(spread) - spread / 2 when the
// spread is above 1; lives: life - 10 + R(20). Over 399 particles every end shows.
TEST_F(ParticleSystemTest, ACloudSpreadsItsSpeedsAndLivesOverTheirWholeRanges) {
    emitter.Init(&painter, {.speedX = 3, .speedY = -2, .life = 30, .spread = 12, .count = 399});
    // Generic because Field returns vectors of different element types. The values must not be
    // empty, since both iterators are dereferenced.
    const auto range = [](const auto& values) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        return std::pair{static_cast<int>(*low), static_cast<int>(*high)};
    };
    // Lowest is 3 - 1 + 0 + 0 - 6 = -4, highest is 3 - 1 + 1 + 11 - 6 = 8. An end needs two draws
    // to agree, about 1 particle in 24, hence the large count.
    EXPECT_EQ(range(Field(emitter, &Particle::vx)), (std::pair{3 - 1 - 6, 3 + 5}));
    EXPECT_EQ(range(Field(emitter, &Particle::vy)), (std::pair{-2 - 1 - 6, -2 + 5}));
    EXPECT_EQ(range(Field(emitter, &Particle::life)), (std::pair{20, 39}));
}

// A burst draws its direction from all 360 whole degrees.
TEST_F(ParticleSystemTest, ABurstFliesInEveryWholeDegree) {
    // Speeds of 1 leave the bare direction in vx and vy. With 5000 particles about 14 fall on each
    // degree, so a gap is very unlikely.
    emitter.Init(&painter,
                 {.speedX = 1, .speedY = 1, .life = 30, .count = 5000, .mode = ParticleBurst});
    std::vector<bool> seen(360);
    for (int i = 0; i < emitter.count; ++i) {
        const double degrees =
            std::atan2(emitter.particles[i].vx, emitter.particles[i].vy) * 180 / std::numbers::pi;
        // Rounding undoes the small errors of the trigonometry, and the shift brings atan2's
        // negative half into the index range: -90 becomes 270, while 180 and -180 both become 180.
        seen[(static_cast<int>(std::lround(degrees)) + 360) % 360] = true;
    }
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), 360);
}

// Each channel steps by its distance over (life + 20), towards its own target.
TEST_F(ParticleSystemTest, EachColourChannelStepsTowardsItsOwnTarget) {
    emitter.Init(
        &painter,
        {.life = 30, .spread = 1, .count = 399, .start = {250, 0, 255}, .end = {10, 200, 0}});
    // A life of 30 gives lives of 20 to 39, so no particle can fade or be reborn in this single
    // update and disturb the colours.
    emitter.Update(0, 0, true);
    for (int i = 0; i < emitter.count; ++i) {
        SCOPED_TRACE(i);
        const int life =
            emitter.particles[i].life + 1;  // the life the steps were made from, before the update
        ASSERT_EQ(emitter.particles[i].stepRed, 240 / (life + 20));
        ASSERT_EQ(emitter.particles[i].stepGreen, 200 / (life + 20));
        ASSERT_EQ(emitter.particles[i].stepBlue, 255 / (life + 20));
        // Steps are stored without a sign; Update picks the direction from the target. Red and
        // blue therefore subtract theirs while green adds.
        ASSERT_EQ(emitter.particles[i].red, 250 - emitter.particles[i].stepRed);
        ASSERT_EQ(emitter.particles[i].green, emitter.particles[i].stepGreen);
        ASSERT_EQ(emitter.particles[i].blue, 255 - emitter.particles[i].stepBlue);
    }
}

TEST_F(ParticleSystemTest, ResetTwiceOrWithoutArraysIsHarmless) {
    ParticleSystem neverRan;
    neverRan.Reset();
    neverRan.Reset();
    EXPECT_FALSE(neverRan.IsActive());

    StartExhaust();
    emitter.Reset();
    emitter.Reset();
    EXPECT_FALSE(emitter.IsActive());
    // A count above zero does not mean the emitter is running, so callers have to ask IsActive.
    EXPECT_EQ(emitter.count, 150) << "Reset leaves count as it was";
    EXPECT_EQ(emitter.particles, nullptr);
}

TEST_F(ParticleSystemTest, AFailedAllocationLeavesTheEmitterInactive) {
    // A count of -1 makes the allocation fail. The outcome is read from IsActive afterwards.
    emitter.Init(&painter, {.life = 1, .spread = 1, .count = -1, .start = {255, 255, 255}});
    EXPECT_FALSE(emitter.IsActive());
    EXPECT_EQ(emitter.particles, nullptr);
}

// Reset (and a start whose arrays could not be had) keeps the count but no
// particles: the game's exhaust emitters are updated and drawn unchecked.
TEST_F(ParticleSystemTest, AnInactiveEmitterUpdatesAndDrawsNothing) {
    StartExhaust();
    emitter.Reset();
    // These two conditions together are the point of the test: a loop bounded by count alone would
    // read through a null pointer.
    ASSERT_GT(emitter.count, 0);
    ASSERT_EQ(emitter.particles, nullptr);
    FillBackBuffer(0);
    emitter.Update(100, 100, true);
    emitter.Update(100, 100, false);
    EXPECT_TRUE(emitter.Draw(0, 0));
    EXPECT_FALSE(emitter.IsActive());
    EXPECT_EQ(emitter.particles, nullptr);
}

TEST_F(ParticleSystemTest, StartingARunningEmitterAgainReplacesItsParticles) {
    StartExhaust();
    emitter.Init(&painter,
                 {.x = 50, .y = 50, .life = 5, .count = 7, .start = {1, 2, 3}, .end = {4, 5, 6}});
    EXPECT_TRUE(emitter.IsActive());
    EXPECT_EQ(emitter.count, 7);
    // Slot 6 is the last of the new seven, and its green comes from the new start colour.
    EXPECT_EQ(emitter.particles[6].green, 2);
}

// An emitter keeps its particles' block from start to start, so steady play
// allocates nothing; only a start with more particles than ever grows it.
TEST_F(ParticleSystemTest, AStartReusesTheBlockOfTheStartsBefore) {
    StartExhaust();
    // Kept only to compare addresses; the start with 400 particles may free this block.
    const Particle* block = emitter.particles;
    emitter.Reset();
    emitter.Init(&painter, {.life = 5, .count = 20, .start = {1, 2, 3}});
    EXPECT_EQ(emitter.particles, block);
    // 400 exceeds the 150 of the largest start so far, so the block must grow, and the loop checks
    // that the added slots are filled in as well.
    emitter.Init(&painter, {.life = 5, .count = 400, .start = {1, 2, 3}, .end = {4, 5, 6}});
    ASSERT_TRUE(emitter.IsActive());
    for (int i = 0; i < emitter.count; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(emitter.particles[i].green, 2);
        ASSERT_EQ(emitter.particles[i].visibility, 1.0);
        ASSERT_EQ(emitter.particles[i].stepBlue, 3 / (emitter.particles[i].life + 20));
    }
}

class ParticleDrawTest : public ParticleSystemTest {
protected:
    // One particle of the given size and colour at (x, y).
    void PlaceOne(double x, double y, int size) {
        // Equal start and end colours make the steps 0, so the colour stays put. The position is
        // written after Init, which would otherwise overwrite it.
        emitter.Init(&painter, {.life = 10,
                                .sizeX = size,
                                .sizeY = size,
                                .count = 1,
                                .start = {255, 0, 0},
                                .end = {255, 0, 0}});
        emitter.particles[0].x = x;
        emitter.particles[0].y = y;
        FillBackBuffer(0);
    }
    int LitPixels() {
        int pitch = 0;
        // The pitch is used as a count of 16-bit pixels, not bytes, because it indexes a uint16_t
        // pointer. The lock must be paired with the unlock below.
        const uint16_t* pixels = painter.LockSurface(painter.GetBackBuffer(), &pitch);
        int lit = 0;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) lit += pixels[y * pitch + x] != 0;
        painter.UnlockBackBuffer();
        return lit;
    }
};

TEST_F(ParticleDrawTest, WritesASolidSquareInTheScreensPixelFormat) {
    PlaceOne(100.9, 50.2, 3);
    emitter.particles[0].red = 255, emitter.particles[0].green = 128, emitter.particles[0].blue = 0;
    EXPECT_TRUE(emitter.Draw(5, 10));
    // The fractions are cut off: 100.9 + 5 lands on column 105. Green 128 is scaled, 128 * 63 /
    // 255 = 31.6, cut to 31, and 31 << 5 is 0x03E0; a shift by two bits would give 32 instead.
    EXPECT_EQ(BackPixel(105, 60), 0xF800 | 0x03E0);
    EXPECT_EQ(BackPixel(107, 62), 0xF800 | 0x03E0);
    EXPECT_EQ(LitPixels(), 9);
}

TEST_F(ParticleDrawTest, ClipsToTheScreen) {
    struct Case {
        double x, y;
        int size, offsetX, offsetY, lit;
    };
    // Two separate checks are at work. The particle's own position, before the offset, decides
    // whether it is considered: 801 with offset -5 would land on column 796 yet draws nothing. The
    // square is then clipped after the offset is added.
    const Case cases[] = {
        {800, 300, 3, -2, 0, 2 * 3},    // considered at the right edge, clipped to 2 columns
        {800, 300, 3, 0, 0, 0},         // considered, but wholly off the screen
        {801, 300, 3, -5, 0, 0},        // right of the screen: not considered at all
        {-0.5, 300, 3, 5, 0, 0},        // left of the screen: not considered
        {10, -50, 2, 0, 0, 0},          // above the screen, its square does not reach row 0
        {10, -50, 60, 0, 0, 60 * 10},   // reaches down to rows 0 .. 9
        {10, -101, 200, 0, 0, 0},       // too far above: not considered
        {10, 750, 2, 0, -200, 2 * 2},   // within 150 rows below, drawn by its offset
        {10, 751, 2, 0, -200, 0},       // further below: not considered
        {790, 590, 20, 0, 0, 10 * 10},  // bottom-right corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "x " << c.x << " y " << c.y << " size " << c.size);
        PlaceOne(c.x, c.y, c.size);
        emitter.Draw(c.offsetX, c.offsetY);
        EXPECT_EQ(LitPixels(), c.lit);
        emitter.Reset();
    }
}

TEST_F(ParticleDrawTest, OverwritesWithoutBlendingAndSkipsFadedParticles) {
    PlaceOne(20, 20, 1);
    // Blue background, refilled after PlaceOne has blackened it: any blending would leave blue
    // bits in the red pixel.
    FillBackBuffer(0x001F);
    emitter.particles[0].visibility = 0.1;
    emitter.Draw(0, 0);
    EXPECT_EQ(BackPixel(20, 20), 0xF800) << "no blending, no scaling by visibility";

    emitter.particles[0].visibility = 0;
    // Moved to a column not yet painted, so that the background colour there proves that nothing
    // was drawn.
    emitter.particles[0].x = 30;
    emitter.Draw(0, 0);
    EXPECT_EQ(BackPixel(30, 20), 0x001F);
}

}  // namespace
