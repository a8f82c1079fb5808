#include <algorithm>
#include <cstring>
#include <vector>

#include "GameWorld.h"
#include "game/Assets.h"
#include "game/DemoTexts.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "game/PlayScreen.h"
#include "graphics/GraphicsTestSupport.h"
#include "shell/AllObjects.h"

namespace {

using PlayScreenTest = GameWorld;

TEST_F(PlayScreenTest, TextSoundPlaysOncePerText) {
    UseSteps({TextStep(8), TextStep(8), TextStep(9)});
    DrawPlayScreen();
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 1);
    EXPECT_EQ(gameState.lastTextSound, 8);
    gameState.scriptIndex = 1;  // the same text goes on
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 1);
    gameState.scriptIndex = 2;
    DrawPlayScreen();
    DrawPlayScreen();
    EXPECT_EQ(Plays(SoundText), 2);
}

constexpr uint16_t Red = 0xF800;  // 5-6-5
constexpr uint16_t Green = 0x07E0;
constexpr uint16_t Blue = 0x001F;

// The play screen drawn onto a real (headless) display, read back after the flip.
class PlayScreenPixels : public GameWorld {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_EQ(painter.Create(MakeTestWindow(), GameDisplayMode, nullptr), PM_Ok);
        for (Starfield::Star& star : starfield.stars) star.y = -10000;  // a dark sky
    }
    void TearDown() override {
        bStatus.Release();
        bPowerUp.Release();
        fontWhite.Release();
        painter.Destroy();
        GameWorld::TearDown();
    }
    static uint16_t Shown(int x, int y) { return ReadPixel(painter.primary, x, y); }
    static int LitColumns(int y, int fromX, int toX) {
        int lit = 0;
        for (int x = fromX; x < toX; ++x) lit += Shown(x, y) != 0;
        return lit;
    }
    static int LitRows(int x, int fromY, int toY) {
        int lit = 0;
        for (int y = fromY; y < toY; ++y) lit += Shown(x, y) != 0;
        return lit;
    }
};

// The shots and stars take the screen's shake and the ship's camera from the game.
TEST_F(PlayScreenPixels, ShotsAndStarsShiftWithTheShakeAndTheCamera) {
    WriteBmp24("weapons.bmp", 160, 250, std::vector<uint32_t>(160 * 250, 0xFF0000));
    ASSERT_EQ(bWaffen.Load(&painter, "weapons.bmp", 0, 0, 0), 1);
    shotTable.AddShot(100, 200, 0, 0, ShotOwnerEnemy, ShotJaegerLaser);
    starfield.stars[650] = {300, 400};  // the near layer: all of the camera
    gameState.shakeX = -3;
    gameState.shakeY = 2;
    zuduzov.camera = -151;  // the field moves by half of it, -75
    DrawPlayScreen();
    EXPECT_EQ(Shown(97, 127), Red);
    EXPECT_EQ(Shown(97, 126), 0);
    EXPECT_EQ(Shown(96, 127), 0);
    EXPECT_NE(Shown(297, 400 + 2 - 150), 0);
    bWaffen.Release();
}

struct BarCase {
    int energy;
    int heat;
    int energyColumns;
    int firstHeatRow;
};

class StatusBars : public PlayScreenPixels, public testing::WithParamInterface<BarCase> {};

TEST_P(StatusBars, GrowWithEnergyAndHeat) {
    const BarCase& c = GetParam();
    zuduzov.energy = c.energy;
    zuduzov.heat = c.heat;
    DrawPlayScreen();
    EXPECT_EQ(LitColumns(50, 0, 200), c.energyColumns);
    if (c.energyColumns > 0) {
        EXPECT_NE(Shown(23, 45), 0);
        EXPECT_NE(Shown(23 + c.energyColumns - 1, 55), 0);
        EXPECT_EQ(Shown(23, 44), 0);
    }
    const int heatRows = 83 - c.firstHeatRow + 1;
    EXPECT_EQ(LitRows(350, 0, 120), heatRows);
    EXPECT_NE(Shown(344, c.firstHeatRow), 0);
    EXPECT_NE(Shown(355, 83), 0);
    EXPECT_EQ(Shown(356, 83), 0);
}

// The bars add their colour to black: green of the energy's value; for the
// heat red 200 - 2 x heat and green heat + 50, through the colour tables.
TEST_F(PlayScreenPixels, TheBarsAddTheirColours) {
    zuduzov.energy = 64;
    zuduzov.heat = 67;
    DrawPlayScreen();
    EXPECT_EQ(Shown(30, 50), painter.greenTable[64]);
    EXPECT_EQ(Shown(350, 80), painter.redTable[66] | painter.greenTable[117]);
}

INSTANTIATE_TEST_SUITE_P(Values, StatusBars,
                         testing::Values(BarCase{100, 85, 70, 24}, BarCase{9, 10, 7, 77},
                                         BarCase{0, 85, 0, 24}));

// A power-up sheet whose mega-bomb strip is red in rows 150 ... 159 and blue below.
void WritePowerUpSheet(const char* fileName) {
    std::vector<uint32_t> pixels(250 * 400, 0);
    for (int y = 150; y < 175; ++y)
        for (int x = 0; x < 25; ++x) pixels[y * 250 + x] = y < 160 ? 0xFF0000 : 0x0000FF;
    WriteBmp24(fileName, 250, 400, pixels);
}

TEST_F(PlayScreenPixels, MegaStripGrowsWithTheCharge) {
    WritePowerUpSheet("powerup.bmp");
    ASSERT_EQ(bPowerUp.Load(&painter, "powerup.bmp", 0, 0, 0), 1);
    zuduzov.megaCharge = 0;
    DrawPlayScreen();
    EXPECT_EQ(Shown(460, 25), 0);

    zuduzov.megaCharge = 2;  // 25 x 10 of the strip, stretched into 20 x 20
    DrawPlayScreen();
    EXPECT_EQ(Shown(454, 22), Red);
    EXPECT_EQ(Shown(473, 41), Red);
    EXPECT_EQ(Shown(474, 41), 0);

    zuduzov.megaCharge = 4;  // 25 x 20: the red half above the blue
    DrawPlayScreen();
    EXPECT_EQ(Shown(460, 25), Red);
    EXPECT_EQ(Shown(460, 38), Blue);
}

// The guns icon shows from a second gun on, the boost icon while it runs;
// both are the open power-up pictures shrunk to 20 x 20.
TEST_F(PlayScreenPixels, StatusIconsShowTheExtraGunsAndTheBoost) {
    std::vector<uint32_t> pixels(250 * 400, 0);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x) {
            pixels[y * 250 + x] = 0xFF0000;          // guns, open
            pixels[(y + 100) * 250 + x] = 0x0000FF;  // speed boost, open
        }
    WriteBmp24("powerup.bmp", 250, 400, pixels);
    ASSERT_EQ(bPowerUp.Load(&painter, "powerup.bmp", 0, 0, 0), 1);
    struct Case {
        int shots;
        bool boost;
    };
    for (const Case& c : {Case{1, false}, Case{2, true}, Case{3, false}}) {
        zuduzov.shotsPerFire = c.shots;
        zuduzov.speedBoost = c.boost;
        DrawPlayScreen();
        EXPECT_EQ(Shown(418, 22), c.shots > 1 ? Red : 0) << c.shots;
        EXPECT_EQ(Shown(437, 41), c.shots > 1 ? Red : 0) << c.shots;
        EXPECT_EQ(Shown(438, 41), 0);
        EXPECT_EQ(Shown(418, 52), c.boost ? Blue : 0) << c.boost;
        EXPECT_EQ(Shown(437, 71), c.boost ? Blue : 0) << c.boost;
    }
}

// A status sheet with an empty bar picture and lives digits below it: the
// digit 1 green, every other digit blue.
void WriteStatusSheet(const char* fileName) {
    std::vector<uint32_t> pixels(800 * 309, 0);
    for (int digit = 0; digit < 10; ++digit) {
        const int left = 94 * (digit % 6);
        const int top = 103 + 103 * (digit / 6);
        for (int y = top; y < top + 103; ++y)
            for (int x = left; x < left + 94; ++x)
                pixels[y * 800 + x] = digit == 1 ? 0x00FF00 : 0x0000FF;
    }
    WriteBmp24(fileName, 800, 309, pixels);
}

TEST_F(PlayScreenPixels, LastLivesDigitBlinksOneFrameInTwentySix) {
    WriteStatusSheet("status.bmp");
    ASSERT_EQ(bStatus.Load(&painter, "status.bmp", 0, 0, 0), 1);
    zuduzov.lives = 1;
    std::vector<int> hidden;
    for (int frame = 0; frame < 60; ++frame) {
        GameFrame();
        DrawPlayScreen();
        const uint16_t digit = Shown(250, 40);
        if (digit == 0) hidden.push_back(frame);
        else EXPECT_EQ(digit, Green) << frame;
    }
    EXPECT_EQ(hidden, (std::vector<int>{4, 30, 56}));  // the count-down starts at 4

    // The digit drawn is the ship's lives; a blink flag left up when the last
    // life went (or E was pressed) on a blink frame hides no other count.
    for (const int lives : {2, 9}) {
        zuduzov.lives = lives;
        gameState.lifeBlink = 1;
        DrawPlayScreen();
        EXPECT_EQ(Shown(250, 40), Blue) << lives;
    }
}

// Every glyph a solid white square.
void WriteSolidFont(const char* fileName) {
    WriteBmp24(fileName, 150, 150, std::vector<uint32_t>(150 * 150, 0xFFFFFF));
}

struct CentredLine {
    int text;
    int size;
};

class DemoTextLines : public PlayScreenPixels, public testing::WithParamInterface<CentredLine> {};

// A line wider than the screen starts left of it and is cut by the blit;
// it does not vanish off to the right.
TEST_P(DemoTextLines, AreCentredAndClipped) {
    const CentredLine& c = GetParam();
    WriteSolidFont("font.bmp");
    ASSERT_EQ(fontWhite.Load(&painter, "font.bmp", 15, 15, 10, 0, 0, 0), 1);
    LevelRecord step = TextStep(c.text);
    step.text1Size = c.size;
    step.text1Y = 200;
    UseSteps({step});
    DrawPlayScreen();

    const int width = static_cast<int>(std::strlen(DemoTexts[c.text])) * c.size;
    const int left = (800 - width) >> 1;
    const int row = 200 + c.size / 2;
    EXPECT_GT(LitColumns(row, 0, 800), 0);
    if (left > 0) {
        EXPECT_NE(Shown(left, row), 0);
        EXPECT_EQ(Shown(left - 1, row), 0);
    } else {
        EXPECT_GT(LitColumns(row, 0, 60), 0);
    }
}

struct PromptCase {
    const char* name;
    bool textStep;
    bool lastStep;
    bool promptShown;
};
void PrintTo(const PromptCase& c, std::ostream* out) { *out << c.name; }

class SpacePrompt : public PlayScreenPixels, public testing::WithParamInterface<PromptCase> {};

// "Weiter mit Leertaste." sits in the row at y 550 and shows only where Space moves the script on.
TEST_P(SpacePrompt, ShowsOnlyWhereSpaceMovesTheScriptOn) {
    const PromptCase& c = GetParam();
    WriteSolidFont("font.bmp");
    ASSERT_EQ(fontWhite.Load(&painter, "font.bmp", 15, 15, 10, 0, 0, 0), 1);
    LevelRecord shown = TextStep(13);
    shown.isTextStep = c.textStep;
    UseSteps(c.lastStep ? std::vector<LevelRecord>{TextStep(12), shown}
                        : std::vector<LevelRecord>{shown, TextStep(12)});
    gameState.scriptIndex = c.lastStep ? 1 : 0;
    DrawPlayScreen();
    EXPECT_EQ(LitColumns(554, 300, 520) > 0, c.promptShown);
}

INSTANTIATE_TEST_SUITE_P(Steps, SpacePrompt,
                         testing::Values(PromptCase{"TextStep", true, false, true},
                                         PromptCase{"FightingStepWithText", false, false, false},
                                         PromptCase{"LastFightingStep", false, true, false},
                                         PromptCase{"TextStepAtTheEnd", true, true, false}),
                         [](const auto& instance) { return std::string(instance.param.name); });

INSTANTIATE_TEST_SUITE_P(Lines, DemoTextLines,
                         testing::Values(CentredLine{13, 15}, CentredLine{10, 15},
                                         CentredLine{10, 40}));

// A ship sheet whose ship cells are blue and whose hit-flash strip is red.
void WriteShipSheet(const char* fileName) {
    std::vector<uint32_t> pixels(300 * 583, 0x0000FF);
    for (int y = 543; y < 583; ++y)
        for (int x = 0; x < 140; ++x) pixels[y * 300 + x] = 0xFF0000;
    WriteBmp24(fileName, 300, 583, pixels);
}

TEST_F(PlayScreenPixels, TheHitFlashShowsOnceLeftOfALiveShip) {
    WriteShipSheet("ship.bmp");
    ASSERT_EQ(bZuduzov.Load(&painter, "ship.bmp", 0, 0, 0), 1);
    zuduzov.x = 200;
    zuduzov.y = 300;
    zuduzov.camera = 0;
    zuduzov.hitFlash = true;
    DrawPlayScreen();
    EXPECT_EQ(Shown(170, 300), Red);  // 30 left of the ship, 140 x 40
    EXPECT_EQ(Shown(309, 339), Red);
    EXPECT_EQ(Shown(169, 300), 0);
    EXPECT_EQ(Shown(170, 340), 0);
    EXPECT_EQ(Shown(250, 341), Blue);  // the ship below the flash
    EXPECT_FALSE(zuduzov.hitFlash);
    DrawPlayScreen();
    EXPECT_EQ(Shown(200, 300), Blue);
    EXPECT_EQ(Shown(170, 300), 0);

    // A lost ship, waiting to come back, is not drawn at all.
    zuduzov.alive = false;
    zuduzov.hitFlash = true;
    DrawPlayScreen();
    EXPECT_EQ(LitColumns(320, 100, 400), 0);
    bZuduzov.Release();
}

TEST_F(PlayScreenPixels, TheStatusPanelAndBarsShakeWithTheField) {
    WriteStatusSheet("status.bmp");
    ASSERT_EQ(bStatus.Load(&painter, "status.bmp", 0, 0, 0), 1);
    zuduzov.lives = 2;
    zuduzov.energy = 100;
    gameState.shakeX = 3;
    gameState.shakeY = 2;
    DrawPlayScreen();
    // The lives digit, 94 x 103 at (210, 0) without the shake.
    EXPECT_EQ(Shown(212, 40), 0);
    EXPECT_EQ(Shown(213, 40), Blue);
    EXPECT_EQ(Shown(306, 40), Blue);
    EXPECT_EQ(Shown(307, 40), 0);
    EXPECT_EQ(Shown(250, 1), 0);
    EXPECT_EQ(Shown(250, 2), Blue);
    EXPECT_EQ(Shown(250, 104), Blue);
    // The energy bar: columns 23 ... 92 and rows 45 ... 55, shifted.
    EXPECT_EQ(LitColumns(52, 0, 200), 70);
    EXPECT_EQ(Shown(25, 52), 0);
    EXPECT_NE(Shown(26, 52), 0);
    EXPECT_NE(Shown(95, 52), 0);
    EXPECT_EQ(LitRows(50, 0, 100), 11);
    EXPECT_EQ(Shown(50, 46), 0);
    EXPECT_NE(Shown(50, 57), 0);
}

// Enemy positions are doubles; the screen takes them truncated towards zero.
TEST_F(PlayScreenPixels, EnemiesAreDrawnAtTheirTruncatedPosition) {
    WriteBmp24("kamikaze.bmp", 100, 50, std::vector<uint32_t>(100 * 50, 0x00FF00));
    Picture& kamikaze = *PictureOf(PictureKamikaze);
    ASSERT_EQ(kamikaze.Load(&painter, "kamikaze.bmp", 0, 0, 0), 1);
    zuduzov.alive = false;
    zuduzov.camera = 0;
    struct Case {
        double x;
        int left;
    };
    for (const Case& c : {Case{100.9, 100}, Case{-0.5, 0}, Case{-1.5, -1}}) {
        PlaceStill(1, EnemyKamikaze, c.x, 300.0);
        DrawPlayScreen();
        EXPECT_EQ(LitColumns(310, 0, 400), 25 + std::min(c.left, 0)) << c.x;
        EXPECT_EQ(Shown(c.left + 24, 310), Green) << c.x;
        EXPECT_EQ(Shown(c.left + 25, 310), 0) << c.x;
    }
    // A type without a picture is skipped, its place left empty.
    PlaceStill(1, EnemyLaserWeaver, 100.0, 300.0);
    DrawPlayScreen();
    EXPECT_EQ(LitColumns(310, 0, 400), 0);
    enemies[1].Kill();
    kamikaze.Release();
}

}  // namespace
