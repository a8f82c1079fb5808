// The game's own cell tables against the sheet layouts: every frame of every
// enemy, explosion and power-up is drawn through the play screen from a
// coordinate sheet, and the pixels drawn tell which cell of the sheet it took.
#include <cctype>
#include <ostream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "art/SheetLayouts.h"
#include "game/GameState.h"
#include "graphics/GraphicsTestSupport.h"
#include "game/PlayScreen.h"
#include "game/Assets.h"
#include "shell/GlobalObjects.h"

namespace {

// Two sheets together give a pixel's exact place on the sheet: the coarse one
// holds x / 32 and y / 8, the fine one x mod 32 and y mod 64 (5-6-5 keeps the
// top five bits of red and six of green; blue keeps every pixel off the key).
enum class Coordinates { Coarse, Fine };

void WriteCoordinateSheet(const std::string& path, int width, int height, Coordinates kind) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const uint32_t red = kind == Coordinates::Coarse ? x / 32 : x % 32;
            const uint32_t green = kind == Coordinates::Coarse ? y / 8 : y % 64;
            pixels.push_back(red << 19 | green << 10 | 0xFF);
        }
    WriteBmp24(path, width, height, pixels);
}

struct SheetPoint {
    int x, y;
    bool operator==(const SheetPoint&) const = default;
};

std::ostream& operator<<(std::ostream& out, const SheetPoint& p) { return out << "(" << p.x << ", " << p.y << ")"; }

constexpr int DrawX = 300;
constexpr int DrawY = 300;

// What is drawn from which picture and how a test puts it on the field.
struct Drawn {
    const char* what;
    Picture* picture;
    const char* sheet;
    int grid;   // index into the sheet's grids
    void (*place)(int frame);
};

void PlaceEnemy(int type, int frame) {
    enemies[1].Kill();
    ASSERT_TRUE(enemies[1].Init(DrawX, DrawY, 0.0, 0.0, type, 8, false, 0));
    enemies[1].frame = frame;
    enemies[1].animMode = 0;   // no turn or flicker frames: the frame as set
    enemies[1].dirX = 0.0;     // no heading: a rocket shows its frame
    enemies[1].dirY = 0.0;
}

void PlaceExplosion(int type, int frame) {
    explosionTable.Clear();
    explosionTable.AddExplosion(DrawX, DrawY, type);
    explosionTable.slots[1].frame = frame;
}

void PlacePowerUp(int type, bool capsule, int frame) {
    powerUps[0].Spawn(DrawX, DrawY, 0, 0, type);
    powerUps[0].capsule = capsule;
    powerUps[0].frame = frame;
}

void PrintTo(const Drawn& drawn, std::ostream* out) { *out << drawn.what; }

const Drawn drawnThings[] = {
    {"Kamikaze", &bKamikaze, "bKamikaze", 0, [](int f) { PlaceEnemy(2, f); }},
    {"Jaeger", &bJaeger, "bJaeger", 0, [](int f) { PlaceEnemy(3, f); }},
    {"Schrauber", &bSchrauber, "bSchrauber", 0, [](int f) { PlaceEnemy(4, f); }},
    {"Rudized I", &bGoliathr, "bGoliathr", 0, [](int f) { PlaceEnemy(9, f); }},
    {"rocket", &bWaffen, "bWaffen", 5, [](int f) { PlaceEnemy(10, f); }},
    {"small scrap", &bschrottklein, "bschrottklein", 0, [](int f) { PlaceEnemy(13, f); }},
    {"large scrap", &bschrottgross, "bschrottgross", 0, [](int f) { PlaceEnemy(14, f); }},
    {"small explosion", &bexplo2, "bexplo2", 0, [](int f) { PlaceExplosion(1, f); }},
    {"medium explosion", &bExplo, "bExplo", 0, [](int f) { PlaceExplosion(4, f); }},
    {"large explosion", &bexplo5, "bexplo5", 0, [](int f) { PlaceExplosion(5, f); }},
    {"guns, open", &bPowerUp, "bPowerUp", 0, [](int f) { PlacePowerUp(1, false, f); }},
    {"energy, open", &bPowerUp, "bPowerUp", 1, [](int f) { PlacePowerUp(2, false, f); }},
    {"mega charge, open", &bPowerUp, "bPowerUp", 3, [](int f) { PlacePowerUp(3, false, f); }},
    {"speed, open", &bPowerUp, "bPowerUp", 2, [](int f) { PlacePowerUp(4, false, f); }},
    {"guns, closed", &bPowerUp, "bPowerUp", 4, [](int f) { PlacePowerUp(1, true, f); }},
    {"energy, closed", &bPowerUp, "bPowerUp", 5, [](int f) { PlacePowerUp(2, true, f); }},
    {"mega charge, closed", &bPowerUp, "bPowerUp", 6, [](int f) { PlacePowerUp(3, true, f); }},
    {"speed, closed", &bPowerUp, "bPowerUp", 7, [](int f) { PlacePowerUp(4, true, f); }},
};

class SpriteCells : public GameWorld, public testing::WithParamInterface<Drawn> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_EQ(painter.Create(MakeTestWindow(), displayMode, nullptr), PM_Ok);
        for (Starfield::Star& star : starfield.stars) star.y = -10000;   // a dark sky
        for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Reset();
        zuduzov.alive = false;
        zuduzov.camera = 0;
    }
    void TearDown() override {
        GetParam().picture->Release();
        painter.Destroy();
        GameWorld::TearDown();
    }

    // The sheet point behind each of the given screen pixels, one draw per sheet.
    std::vector<SheetPoint> SheetPointsAt(const SheetSpec& sheet, int frame,
                                          const std::vector<SheetPoint>& screen) {
        std::vector<uint16_t> coarse, fine;
        for (Coordinates kind : {Coordinates::Coarse, Coordinates::Fine}) {
            const std::string path = folder / (kind == Coordinates::Coarse ? "coarse.bmp" : "fine.bmp");
            WriteCoordinateSheet(path, sheet.width, sheet.height, kind);
            GetParam().picture->Release();
            EXPECT_EQ(GetParam().picture->Load(&painter, path.c_str(), 0, 0, 0), 1);
            GetParam().place(frame);
            DrawPlayScreen();
            for (const SheetPoint& p : screen)
                (kind == Coordinates::Coarse ? coarse : fine).push_back(ReadPixel(painter.primary, p.x, p.y));
        }
        std::vector<SheetPoint> points;
        for (size_t i = 0; i < screen.size(); ++i) {
            if (coarse[i] == 0 || fine[i] == 0) {
                points.push_back({-1, -1});   // nothing drawn there
                continue;
            }
            const int coarseX = coarse[i] >> 11, coarseY = (coarse[i] >> 5) & 63;
            const int fineX = fine[i] >> 11, fineY = (fine[i] >> 5) & 63;
            points.push_back({coarseX * 32 + fineX, coarseY / 8 * 64 + fineY});
        }
        return points;
    }
};

TEST_P(SpriteCells, EveryFrameIsCutFromItsCellOfTheSheet) {
    const Drawn& drawn = GetParam();
    const SheetSpec& sheet = SheetNamed(drawn.sheet);
    ASSERT_LT(drawn.grid, static_cast<int>(sheet.shown.size()));
    const Grid& grid = sheet.shown[drawn.grid];
    for (int frame : grid.frames) {
        SCOPED_TRACE(std::string(drawn.what) + " frame " + std::to_string(frame));
        const std::vector<SheetPoint> points = SheetPointsAt(
            sheet, frame,
            {{DrawX, DrawY}, {DrawX + grid.w - 1, DrawY + grid.h - 1}, {DrawX + grid.w, DrawY}, {DrawX, DrawY + grid.h}});
        EXPECT_EQ(points[0], (SheetPoint{grid.CellX(frame), grid.CellY(frame)}));
        EXPECT_EQ(points[1], (SheetPoint{grid.CellX(frame) + grid.w - 1, grid.CellY(frame) + grid.h - 1}));
        EXPECT_EQ(points[2], (SheetPoint{-1, -1})) << "drawn wider than its cell";
        EXPECT_EQ(points[3], (SheetPoint{-1, -1})) << "drawn taller than its cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpriteCells, testing::ValuesIn(drawnThings),
                         [](const testing::TestParamInfo<Drawn>& info) {
                             std::string name;
                             for (const char* c = info.param.what; *c; ++c)
                                 if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                             return name;
                         });

}  // namespace
