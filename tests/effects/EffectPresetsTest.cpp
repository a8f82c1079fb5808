/*
 * Checks which emitters of the spark, explosion and flame pools the effect presets start, and with
 * which values. The clock stands at 5000 and seeds each emitter, so a test can repeat the preset's
 * random draws from that seed, in the same order, to work out the expected numbers.
 * EffectPresetsTest looks at the choice of emitter and at single fields. EffectStarts also fills
 * the painter's angle tables and compares whole emitters with one started from known arguments.
 * The pools, the painter and the random source are shared by the tests, so the fixtures put the
 * pools and tables back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "core/Random.h"
#include "effects/EffectPresets.h"
#include "platform/Host.h"
#include "shell/AllObjects.h"
#include "support/ParticleFields.h"

namespace {

// The draws of the game's random source after a reseed, modulo n.
class Draws {
public:
    // This restarts the one random source that the game code uses too. Two Draws objects therefore
    // share a single sequence, and making the second one rewinds the first.
    explicit Draws(uint32_t seed) { Reseed(seed); }
    // Every call moves the sequence on by one, even when the result is thrown away. `n` must not
    // be 0.
    int Next(int n) { return Rand() % n; }
};

// Frees every emitter of the three pools, so that a preset's search starts again from the first
// one.
void ResetPools() {
    for (ParticleSystem& e : sparkEmitters) e.Reset();
    for (ParticleSystem& e : explosionEmitters) e.Reset();
    for (ParticleSystem& e : flameEmitters) e.Reset();
}

// Starts an emitter of the pool directly, so that it counts as busy.
void Occupy(ParticleSystem& emitter) { emitter.Init(&painter, {.life = 100, .count = 5}); }

// Start positions and lives: the random draws of an emitter's particles.
// (Velocities also hold the spark spread, drawn before the emitter's seed.)
std::vector<double> Positions(const ParticleSystem& e) {
    // Puts all x first, then all y, then all lives. A double holds any 32-bit life exactly, so one
    // vector comparison covers all three.
    std::vector<double> values = Field(e, &Particle::x);
    for (double y : Field(e, &Particle::y)) values.push_back(y);
    for (int32_t life : Field(e, &Particle::life)) values.push_back(life);
    return values;
}

class EffectPresetsTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        // The emitters take their seed from this time, which is why the tests below replay their
        // draws with Draws(5000). A different time here needs the same change there.
        platform::host::SetTime(5000);
        ResetPools();
    }
    // The pools outlive the test, and a busy emitter left behind would shift the choice made in a
    // later one.
    void TearDown() override { ResetPools(); }
};

TEST_F(EffectPresetsTest, HitSparksTakeTheFirstFreeSparkEmitter) {
    Occupy(sparkEmitters[0]);
    const int spread = 2 + Draws(777).Next(3);  // drawn before the emitter starts
    // Working out `spread` has already used up the first draw, so the source is rewound for
    // HitSparks to draw the same number, from 2 to 4.
    Reseed(777);
    HitSparks(200, 100, 12, 0, 0, 150, 0, 30, 10);
    const ParticleSystem& sparks = sparkEmitters[1];
    ASSERT_TRUE(sparks.IsActive());
    EXPECT_EQ(sparks.spread, spread);
    EXPECT_EQ(sparks.count, 30);
    EXPECT_EQ(sparks.lifeBase, 10);
    EXPECT_EQ(sparks.particles[0].green, 150);
    EXPECT_EQ(sparks.endRed, 255);
    EXPECT_EQ(sparks.endBlue, 255);
    EXPECT_EQ(sparks.sizeX, 1);
    // One call takes one emitter only.
    EXPECT_FALSE(sparkEmitters[2].IsActive());
}

TEST_F(EffectPresetsTest, AFullPoolStartsNothing) {
    for (ParticleSystem& e : sparkEmitters) Occupy(e);
    for (ParticleSystem& e : flameEmitters) Occupy(e);
    HitSparks(200, 100, 12, 0, 0, 150, 0, 77, 10);
    LaunchFlame(200, 100, 5, 0);
    // Occupy gave each emitter 5 particles, while the presets would have set 77 and 100. A count
    // still at 5 shows that no busy emitter was started over.
    for (const ParticleSystem& e : sparkEmitters) EXPECT_EQ(e.count, 5);
    for (const ParticleSystem& e : flameEmitters) EXPECT_EQ(e.count, 5);
}

TEST_F(EffectPresetsTest, LaunchFlameFansAWhiteSprayThatCoolsToRed) {
    LaunchFlame(320, 240, 5, 0);
    const ParticleSystem& flame = flameEmitters[0];
    ASSERT_TRUE(flame.IsActive());
    EXPECT_EQ(flame.count, 100);
    for (int i = 0; i < flame.count; ++i) {
        EXPECT_EQ(flame.particles[i].x, 320);
        EXPECT_EQ(flame.particles[i].vy, 0);
        // The life base is 5 and the random part adds 0 to 19, hence 5 to 24.
        EXPECT_GE(flame.particles[i].life, 5);
        EXPECT_LE(flame.particles[i].life, 24);
    }
    EXPECT_EQ(flame.particles[0].red, 255);
    EXPECT_EQ(flame.endRed, 225);
    EXPECT_EQ(flame.endGreen, 0);
}

TEST_F(EffectPresetsTest, ExplosionSparksStartARingAndACloud) {
    ExplosionSparks(400, 300, 7, 25);
    const ParticleSystem& ring = explosionEmitters[0];
    const ParticleSystem& cloud = explosionEmitters[1];
    ASSERT_TRUE(ring.IsActive());
    ASSERT_TRUE(cloud.IsActive());
    // The third argument, 7, is added to a fixed number for each emitter: 40 + 7 for the ring and
    // 10 + 7 for the cloud.
    EXPECT_EQ(ring.count, 47);
    EXPECT_EQ(cloud.count, 17);
    for (int i = 0; i < ring.count; ++i) EXPECT_EQ(ring.particles[i].x, 400);
    EXPECT_EQ(ring.endRed, 255);
    EXPECT_EQ(ring.startBlue, 0);

    // The cloud's values, in their order of drawing after its seed: end red,
    // speedY, speedX, y, x. Its particles then draw from the same seed again.
    Draws draws(5000);
    const int endRed = 150 + draws.Next(100);
    // The two speeds are not checked here, but their draws must be taken, or startY and startX
    // would get the wrong numbers from the sequence.
    draws.Next(10);
    draws.Next(10);
    // The draw of 0 to 39 less 20 puts the cloud's centre between 280 and 319, up to 20 pixels
    // from the explosion.
    const int startY = 300 - 20 + draws.Next(40);
    const int startX = 400 - 20 + draws.Next(40);
    Draws particles(5000);
    // A particle draws x before y, the reverse of the emitter's own start position. Its offset
    // from the centre is -5 to 4 across and -3 to 2 down.
    const int firstX = particles.Next(10);
    const int firstY = particles.Next(6);
    EXPECT_EQ(cloud.endRed, endRed);
    EXPECT_EQ(cloud.particles[0].x, startX - 5 + firstX);
    EXPECT_EQ(cloud.particles[0].y, startY - 3 + firstY);
    EXPECT_EQ(cloud.spread, 12);
}

TEST_F(EffectPresetsTest, OneFreeExplosionEmitterStartsOnlyThePresetsFirst) {
    // Leaves 13 as the only free emitter, so the search has to pass busy ones on both sides of it
    // and the preset's second start finds no place.
    for (int i = 0; i < ExplosionEmitterCount; ++i)
        if (i != 13) Occupy(explosionEmitters[i]);
    ExplosionSparks(400, 300, 7, 25);
    EXPECT_EQ(explosionEmitters[13].count, 47) << "the ring, not the cloud";
    EXPECT_EQ(explosionEmitters[13].particles[0].x, 400);

    // Frees the emitter again; otherwise ShipBurst would find a full pool and the ring's values
    // would still be there.
    explosionEmitters[13].Reset();
    ShipBurst(400, 300, 399, 30);
    const ParticleSystem& burst = explosionEmitters[13];
    ASSERT_TRUE(burst.IsActive());
    EXPECT_EQ(burst.count, 399);
    EXPECT_EQ(burst.sizeX, 2);
    EXPECT_EQ(burst.startRed, 0);
    // Draws reseeds only after ShipBurst has run, so it repeats the burst's first draw without
    // disturbing it. The result lies between 150 and 249.
    EXPECT_EQ(burst.startGreen, 150 + Draws(5000).Next(100)) << "cyan, drawn first";
    EXPECT_EQ(burst.startBlue, burst.startGreen);
}

TEST_F(EffectPresetsTest, TwoExplosionsTakeFourEmitters) {
    ExplosionSparks(100, 100, 1, 20);
    ExplosionSparks(500, 200, 2, 20);
    // Ring and cloud in turn for each explosion: 40 + 1 and 10 + 1, then 40 + 2 and 10 + 2.
    const int expectedCounts[] = {41, 11, 42, 12};
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(explosionEmitters[i].IsActive());
        EXPECT_EQ(explosionEmitters[i].count, expectedCounts[i]);
    }
    EXPECT_FALSE(explosionEmitters[4].IsActive());
}

TEST_F(EffectPresetsTest, ShipBurstStartsThreeEmitters) {
    ShipBurst(300, 300, 150, 40);
    const ParticleSystem* burst = explosionEmitters;
    EXPECT_EQ(burst[0].sizeX, 2);
    EXPECT_EQ(burst[1].sizeX, 1);
    EXPECT_EQ(burst[2].sizeX, 2);
    EXPECT_EQ(burst[2].spread, 124);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(burst[i].count, 150);
        EXPECT_EQ(burst[i].lifeBase, 40);
    }
    EXPECT_EQ(burst[1].startRed, 255);
    // The end red is 150 plus a draw of 0 to 99.
    EXPECT_GE(burst[1].endRed, 150);
    EXPECT_LE(burst[1].endRed, 249);
    EXPECT_FALSE(burst[3].IsActive());
}

TEST_F(EffectPresetsTest, StartsInTheSameMillisecondDrawTheSameParticles) {
    HitSparks(200, 100, 12, 0, 0, 150, 0, 40, 10);
    HitSparks(200, 100, 12, 0, 0, 150, 0, 40, 10);
    // Only positions and lives are compared: the second call draws its spread from wherever the
    // first left the sequence, so the velocities may differ.
    EXPECT_EQ(Positions(sparkEmitters[0]), Positions(sparkEmitters[1]));

    ExplosionSparks(400, 300, 7, 25);
    ExplosionSparks(400, 300, 7, 25);
    // Each explosion takes two emitters, so the second ring is at index 2 and the second cloud at
    // index 3.
    EXPECT_EQ(Positions(explosionEmitters[0]), Positions(explosionEmitters[2]));
    EXPECT_EQ(Positions(explosionEmitters[1]), Positions(explosionEmitters[3]));

    // One millisecond gives another seed. The third start, in emitter 2, must then differ, which
    // shows that the equality above comes from the clock.
    platform::host::AdvanceTime(1);
    HitSparks(200, 100, 12, 0, 0, 150, 0, 40, 10);
    EXPECT_NE(Positions(sparkEmitters[0]), Positions(sparkEmitters[2]));
}

// The arguments of one emitter's Init, in Init's order.
struct Start {
    // The lists below fill these fields by position and all are ints, so two swapped values still
    // compile. `size` stands for both sizeX and sizeY.
    int x, y, speedX, speedY, life, size, spread, count;
    int startRed, startGreen, startBlue, endRed, endGreen, endBlue, mode;
};

// An emitter started now with `start` draws the same particles as `actual`
// did if, and only if, every argument matches (the clock has not moved).
void ExpectStartedWith(const ParticleSystem& actual, const Start& s) {
    // A failed ASSERT leaves only this function; the calling test carries on with its next
    // emitter.
    ASSERT_TRUE(actual.IsActive());
    ParticleSystem expected;
    // Starting this emitter reseeds the shared source, so a caller must finish its own draws
    // before it comes here.
    expected.Init(&painter, {.x = s.x,
                             .y = s.y,
                             .speedX = s.speedX,
                             .speedY = s.speedY,
                             .life = s.life,
                             .sizeX = s.size,
                             .sizeY = s.size,
                             .spread = s.spread,
                             .count = s.count,
                             .start = {s.startRed, s.startGreen, s.startBlue},
                             .end = {s.endRed, s.endGreen, s.endBlue},
                             .mode = s.mode});
    ASSERT_EQ(actual.count, expected.count);
    // Exact comparison of the doubles works because both emitters do the same arithmetic on the
    // same draws.
    EXPECT_EQ(Positions(actual), Positions(expected));
    // The velocities bring in what Positions leaves out: the speeds and the spread.
    EXPECT_EQ(Field(actual, &Particle::vx), Field(expected, &Particle::vx));
    EXPECT_EQ(Field(actual, &Particle::vy), Field(expected, &Particle::vy));
    EXPECT_EQ(actual.sizeX, expected.sizeX);
    EXPECT_EQ(actual.sizeY, expected.sizeY);
    EXPECT_EQ(actual.spread, expected.spread);
    EXPECT_EQ(
        std::vector<int>({actual.startRed, actual.startGreen, actual.startBlue, actual.endRed,
                          actual.endGreen, actual.endBlue}),
        std::vector<int>({s.startRed, s.startGreen, s.startBlue, s.endRed, s.endGreen, s.endBlue}));
}

// A burst's particles fly along the painter's angle tables, filled as the
// painter's Create fills them, so that its two speeds show in the velocities.
class EffectStarts : public EffectPresetsTest {
protected:
    // The base fixture runs first, so the host is already reset when the tables are filled. The
    // index is the angle in whole degrees, 0 to 359; sinTable[90], for example, becomes 1.
    void SetUp() override {
        EffectPresetsTest::SetUp();
        for (int degree = 0; degree < 360; ++degree) {
            painter.sinTable[degree] = std::sin(degree * std::numbers::pi / 180);
            painter.cosTable[degree] = std::cos(degree * std::numbers::pi / 180);
        }
    }
    // The painter is shared with the tests of the plain fixture, so the tables go back to zero, in
    // the reverse order of SetUp.
    void TearDown() override {
        for (int degree = 0; degree < 360; ++degree)
            painter.sinTable[degree] = painter.cosTable[degree] = 0;
        EffectPresetsTest::TearDown();
    }
};

// Each emitter after its seed draws: end red where random, speedY, speedX, y, x.
TEST_F(EffectStarts, ExplosionSparksThrowARingThenACloud) {
    // The preset must run before any Draws is made, since Draws reseeds the source that the preset
    // uses.
    ExplosionSparks(400, 300, 7, 25);
    Draws ring(5000);
    // The ring's end red is fixed, so speedY is its first draw. Y is drawn before X but Start
    // lists X first, so the draws go into named values instead of straight into the list. Each
    // speed is -5 to 4.
    const int ringSpeedY = ring.Next(10) - 5;
    const int ringSpeedX = ring.Next(10) - 5;
    ExpectStartedWith(explosionEmitters[0],
                      {400, 300, ringSpeedX, ringSpeedY, 25, 1, 12, 47, 255, 255, 0, 255, 0, 0, 1});
    // The cloud's emitter was seeded afresh from the same time, so its draws begin again at 5000
    // and do not follow on from the ring's.
    Draws cloud(5000);
    const int endRed = 150 + cloud.Next(100);
    const int speedY = cloud.Next(10) - 5;
    const int speedX = cloud.Next(10) - 5;
    const int y = 300 - 20 + cloud.Next(40);
    const int x = 400 - 20 + cloud.Next(40);
    ExpectStartedWith(explosionEmitters[1],
                      {x, y, speedX, speedY, 25, 1, 12, 17, 255, 255, 0, endRed, 0, 0, 0});
}

TEST_F(EffectStarts, ShipBurstThrowsACyanBurstAFastAndAWideCloud) {
    ShipBurst(300, 200, 120, 40);
    Draws first(5000);
    // One draw serves both green and blue. It comes before the speeds, so leaving it out would
    // shift both of them.
    const int cyan = 150 + first.Next(100);
    const int burstSpeedY = first.Next(10) - 5;
    const int burstSpeedX = first.Next(10) - 5;
    ExpectStartedWith(explosionEmitters[0], {300, 200, burstSpeedX, burstSpeedY, 40, 2, 12, 120, 0,
                                             cyan, cyan, 255, 0, 0, 1});
    struct Cloud {
        int speedRange, size, spread, mode;
    };
    // The second and third emitters differ only in these values. A speed range of 20 gives -10 to
    // 9, a range of 4 gives -2 to 1.
    const Cloud clouds[] = {{20, 1, 12, 1}, {4, 2, 124, 0}};
    for (int i = 0; i < 2; ++i) {
        const Cloud& c = clouds[i];
        // Made anew on each pass: both clouds start from the same seed, and ExpectStartedWith has
        // moved the sequence in between.
        Draws draws(5000);
        const int endRed = 150 + draws.Next(100);
        const int speedY = draws.Next(c.speedRange) - c.speedRange / 2;
        const int speedX = draws.Next(c.speedRange) - c.speedRange / 2;
        const int y = 200 - 20 + draws.Next(40);
        const int x = 300 - 20 + draws.Next(40);
        // The trace counts emitters from 1, so i = 0 is reported as 2 although its index in the
        // pool is 1.
        SCOPED_TRACE(i + 2);
        ExpectStartedWith(explosionEmitters[i + 1], {x, y, speedX, speedY, 40, c.size, c.spread,
                                                     120, 255, 255, 0, endRed, 0, 0, c.mode});
    }
}

TEST_F(EffectStarts, HitSparksSprayACloudThatFadesToWhite) {
    const int spread = 2 + Draws(778).Next(3);  // drawn before the emitter's seed: 4 here
    // The spread comes from the source as it stands at the call, before the emitter takes its seed
    // from the clock, so it is fixed here and not by the time.
    Reseed(778);
    // The last two arguments are the count, 30, and then the life, 10; the list below has the life
    // first.
    HitSparks(200, 100, 12, -4, 0, 150, 0, 30, 10);
    ExpectStartedWith(sparkEmitters[0],
                      {200, 100, 12, -4, 10, 1, spread, 30, 0, 150, 0, 255, 255, 255, 0});
}

TEST_F(EffectStarts, LaunchFlameFansAWhiteBurst) {
    // In the expected list the first 5 is the speed across and the second is the life base; the
    // spread is a fixed 2, with no draw before the start, so no reseed is needed.
    LaunchFlame(320, 240, 5, 0);
    ExpectStartedWith(flameEmitters[0],
                      {320, 240, 5, 0, 5, 1, 2, 100, 255, 255, 255, 225, 0, 0, 1});
}

}  // namespace
