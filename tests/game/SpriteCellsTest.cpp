// The play screen against the grid table: every frame of every enemy,
// explosion and power-up is drawn from a coordinate sheet, and the pixels
// drawn tell which cell of the sheet it took, and that it took all of it.
#include <cctype>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "GameWorld.h"
#include "core/PictureFiles.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "game/PlayScreen.h"
#include "graphics/GraphicsTestSupport.h"
#include "objects/EnemyKinds.h"
#include "shell/AllObjects.h"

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

std::ostream& operator<<(std::ostream& out, const SheetPoint& p) {
    return out << "(" << p.x << ", " << p.y << ")";
}

constexpr int DrawX = 300;
constexpr int DrawY = 300;

// What is drawn from which picture, the grid it should come from, and how a
// test puts frame f of it on the field.
struct Drawn {
    std::string what;
    Picture* picture;
    const CellGrid* grid;
    std::function<void(int frame)> place;
};

void PrintTo(const Drawn& drawn, std::ostream* out) { *out << drawn.what; }

void PlaceEnemy(int32_t type, int frame) {
    enemies[1].Kill();
    ASSERT_TRUE(enemies[1].Init(DrawX, DrawY, 0.0, 0.0, type, MoveModeNone, false, 0));
    enemies[1].frame = frame;
    enemies[1].animMode = AnimModeNone;  // no turn or flicker frames: the frame as set
    enemies[1].dirX = 0.0;               // no heading: a rocket shows its frame
    enemies[1].dirY = 0.0;
}

void PlaceExplosion(int32_t kind, int frame) {
    explosionTable.Clear();
    explosionTable.AddExplosion(DrawX, DrawY, kind);
    explosionTable.slots[1].frame = frame;
}

void PlacePowerUp(int32_t kind, bool capsule, int frame) {
    powerUps[0].Spawn(DrawX, DrawY, 0, 0, kind);
    powerUps[0].capsule = capsule;
    powerUps[0].frame = frame;
}

// Every drawn enemy kind, then the explosions and power-ups.
std::vector<Drawn> DrawnThings() {
    std::vector<Drawn> drawn;
    for (const EnemyKind& kind : EnemyKinds) {
        if (kind.sprite == nullptr) continue;
        const int32_t type = kind.type;
        drawn.push_back({kind.name, PictureOf(kind.sprite->sheet), kind.sprite,
                         [type](int f) { PlaceEnemy(type, f); }});
    }
    const Drawn others[] = {
        {"small explosion", &bexplo2, &SmallExplosionCells,
         [](int f) { PlaceExplosion(ExplosionSmall, f); }},
        {"medium explosion", &bExplo, &MediumExplosionCells,
         [](int f) { PlaceExplosion(ExplosionMedium, f); }},
        {"large explosion", &bexplo5, &LargeExplosionCells,
         [](int f) { PlaceExplosion(ExplosionLarge, f); }},
        {"guns, open", &bPowerUp, &OpenPowerUpCells[0],
         [](int f) { PlacePowerUp(PowerUpGuns, false, f); }},
        {"energy, open", &bPowerUp, &OpenPowerUpCells[1],
         [](int f) { PlacePowerUp(PowerUpEnergy, false, f); }},
        {"mega charge, open", &bPowerUp, &OpenPowerUpCells[2],
         [](int f) { PlacePowerUp(PowerUpMegaCharge, false, f); }},
        {"speed, open", &bPowerUp, &OpenPowerUpCells[3],
         [](int f) { PlacePowerUp(PowerUpSpeedBoost, false, f); }},
        {"guns, closed", &bPowerUp, &CapsuleCells[0],
         [](int f) { PlacePowerUp(PowerUpGuns, true, f); }},
        {"energy, closed", &bPowerUp, &CapsuleCells[1],
         [](int f) { PlacePowerUp(PowerUpEnergy, true, f); }},
        {"mega charge, closed", &bPowerUp, &CapsuleCells[2],
         [](int f) { PlacePowerUp(PowerUpMegaCharge, true, f); }},
        {"speed, closed", &bPowerUp, &CapsuleCells[3],
         [](int f) { PlacePowerUp(PowerUpSpeedBoost, true, f); }},
    };
    drawn.insert(drawn.end(), std::begin(others), std::end(others));
    return drawn;
}

class SpriteCells : public GameWorld, public testing::WithParamInterface<Drawn> {
protected:
    void SetUp() override {
        GameWorld::SetUp();
        ASSERT_EQ(painter.Create(MakeTestWindow(), GameDisplayMode, nullptr), PM_Ok);
        for (Starfield::Star& star : starfield.stars) star.y = -10000;  // a dark sky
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
    std::vector<SheetPoint> SheetPointsAt(const PictureFile& sheet, int frame,
                                          const std::vector<SheetPoint>& screen) {
        std::vector<uint16_t> coarse, fine;
        for (Coordinates kind : {Coordinates::Coarse, Coordinates::Fine}) {
            const std::string path =
                folder / (kind == Coordinates::Coarse ? "coarse.bmp" : "fine.bmp");
            WriteCoordinateSheet(path, sheet.width, sheet.height, kind);
            GetParam().picture->Release();
            EXPECT_EQ(GetParam().picture->Load(&painter, path.c_str(), 0, 0, 0), 1);
            GetParam().place(frame);
            DrawPlayScreen();
            for (const SheetPoint& p : screen)
                (kind == Coordinates::Coarse ? coarse : fine)
                    .push_back(ReadPixel(painter.primary, p.x, p.y));
        }
        std::vector<SheetPoint> points;
        for (size_t i = 0; i < screen.size(); ++i) {
            if (coarse[i] == 0 || fine[i] == 0) {
                points.push_back({-1, -1});  // nothing drawn there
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
    const CellGrid& grid = *drawn.grid;
    for (int frame = 0; frame < grid.frameCount; ++frame) {
        SCOPED_TRACE(drawn.what + " frame " + std::to_string(frame));
        const int cellX = grid.originX + frame % grid.perRow * grid.cellWidth;
        const int cellY = grid.originY + frame / grid.perRow * grid.cellHeight;
        const int w = grid.cellWidth, h = grid.cellHeight;
        const std::vector<SheetPoint> points = SheetPointsAt(PictureFiles[grid.sheet], frame,
                                                             {{DrawX, DrawY},
                                                              {DrawX + w - 1, DrawY + h - 1},
                                                              {DrawX + w, DrawY},
                                                              {DrawX, DrawY + h}});
        EXPECT_EQ(points[0], (SheetPoint{cellX, cellY}));
        EXPECT_EQ(points[1], (SheetPoint{cellX + w - 1, cellY + h - 1}));
        EXPECT_EQ(points[2], (SheetPoint{-1, -1})) << "drawn wider than its cell";
        EXPECT_EQ(points[3], (SheetPoint{-1, -1})) << "drawn taller than its cell";
    }
}

INSTANTIATE_TEST_SUITE_P(Sheets, SpriteCells, testing::ValuesIn(DrawnThings()),
                         [](const testing::TestParamInfo<Drawn>& instance) {
                             std::string name;
                             for (const char c : instance.param.what)
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             return name;
                         });

}  // namespace
