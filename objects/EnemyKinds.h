// Every enemy kind in one row: what it is called in a script, what it is
// worth, how it looks and moves, where a wave puts it, what it fires, and
// what happens when it rams the ship or is shot down. The game, the level
// compiler, the art and the tests all read their lists from here.
#pragma once
#include <cstdint>

#include "core/PictureFiles.h"
#include "core/SoundFiles.h"
#include "objects/EnemyTypes.h"
#include "objects/ExplosionTable.h"
#include "objects/ShotTable.h"

// base + step x (Rand() % range); no number is drawn when range is 0.
struct Roll {
    int32_t base = 0;
    int32_t step = 1;
    int32_t range = 0;
};

enum PlaceFrom : int32_t {
    PlaceAtRightEdge,  // the kind's own rolls, each enemy of a call `gap` further right
    PlaceAtCaller,     // where the caller says (a drone, a rocket, scrap, a wave's gunship)
};

enum SpeedFrom : int32_t {
    SpeedOwn,           // the kind's own speed rolls
    SpeedCaller,        // the caller's speeds
    SpeedCallerXTwice,  // the caller's x speed on both axes
};

// Where SpawnEnemies puts an enemy and how fast it starts. The numbers are
// drawn in this order: x, y, speed x, speed y.
struct Placement {
    PlaceFrom place = PlaceAtCaller;
    Roll x;
    int32_t gap = 0;
    Roll y;
    SpeedFrom speed = SpeedCaller;
    Roll speedX;
    Roll speedY;
    bool neverStill = false;  // drawn with no speed at all, it is given 1 across
};

// How an enemy's drawn frame follows from its state (Enemy::CurrentFrame).
enum FramePick : int32_t {
    FrameAsAnimated,
    FrameFacing,       // frames 8 and 9 while it flies right
    FrameMuzzleFlash,  // frame 1 once after each launch
    FrameHeading,      // one of eight directions
};

enum FireKind : int32_t {
    FireNothing,
    FireShot,     // one shot of `shot` at `shotSpeed` from its left edge, with `sound`
    FireDrone,    // a drone just beyond its right edge
    FireRockets,  // two homing rockets and two flames, with `sound`
};

struct FireAction {
    FireKind kind = FireNothing;
    SoundIndex sound = SoundEnemyShot;
    ShotType shot = ShotNone;
    int32_t shotSpeed = 0;
};

// Scrap left behind: `pieces` of `type`; flung scrap takes the speeds
// Rand() % 6 - 3 on both axes, drawn after the count.
struct Debris {
    int32_t type = EnemyNone;
    Roll pieces;
    bool flung = false;
};

// An explosion placed `distance` up and left of the enemy's centre.
struct Blast {
    ExplosionKind kind = ExplosionSmall;
    int32_t distance = 0;
};

inline constexpr int32_t MaxReactionSounds = 2;

// What one event does, in this order: the sounds, the blast, the debris,
// then sparks at the centre (Rand() % sparkRange extra).
struct Reaction {
    SoundIndex sounds[MaxReactionSounds] = {};
    int32_t soundCount = 0;
    Blast blast;
    Debris debris;
    int32_t sparkRange = 30;
};

struct EnemyKind {
    EnemyType type;
    const char* name;  // the script's word for it
    int32_t hitPoints;
    // The picture and size: drawn kinds are a cell of `sprite`; the others
    // are as large as `width` x `height` and never drawn.
    const CellGrid* sprite;
    int32_t width;
    int32_t height;
    // The message shown when its picture, loaded for each game whose script
    // names the kind, cannot be loaded; nullptr when the sheet is loaded at start-up.
    const char* pictureMessage;
    AnimMode animMode;
    int32_t animDelay;  // calls of Animate between two pictures
    int32_t frameCount;
    int32_t firstFrameRange;  // the first frame is Rand() % this; 0: frame 0
    FramePick framePick;
    Placement placement;
    MoveMode moveMode;
    bool mayFire;
    int32_t reload;   // frames between two shots
    double fireLead;  // the first shot comes this many frames per unit of x speed sooner
    FireAction fire;
    bool takesContactDirection;  // set moving by whatever it touches
    bool exitsRight;             // a straight flier that also leaves past the right edge
    Reaction rams;
    int32_t ramDamage;
    Reaction shotDown;

    constexpr int32_t Score() const { return 30 * type; }
    constexpr int32_t Width() const { return sprite != nullptr ? sprite->cellWidth : width; }
    constexpr int32_t Height() const { return sprite != nullptr ? sprite->cellHeight : height; }
};

namespace enemykinds {

constexpr Roll Fixed(int32_t value) { return {value, 1, 0}; }
constexpr Roll Upto(int32_t range) { return {0, 1, range}; }

constexpr Placement FromRightEdge(Roll x, int32_t gap, int32_t heightRange, int32_t speedX,
                                  int32_t speedY) {
    return {PlaceAtRightEdge, x, gap, Upto(heightRange), SpeedOwn, Fixed(speedX), Fixed(speedY)};
}
constexpr Placement AtCaller(SpeedFrom speed) { return {PlaceAtCaller, {}, 0, {}, speed, {}, {}}; }
// Scrap drifts at Rand() % range - range / 2 on each axis.
constexpr Placement AsScrap(int32_t range) {
    const Roll drift = {-range / 2, 1, range};
    return {PlaceAtCaller, {}, 0, {}, SpeedOwn, drift, drift, true};
}

constexpr Reaction Sounds(SoundIndex first, Blast blast, Debris debris = {}, int32_t sparks = 30) {
    return {{first, SoundIndex{}}, 1, blast, debris, sparks};
}
constexpr Reaction Sounds(SoundIndex first, SoundIndex second, Blast blast, Debris debris = {},
                          int32_t sparks = 30) {
    return {{first, second}, 2, blast, debris, sparks};
}
constexpr Reaction Silent(Blast blast, Debris debris) { return {{}, 0, blast, debris, 30}; }

constexpr Blast SmallBlast = {ExplosionSmall, 15};
constexpr Blast MediumBlast = {ExplosionMedium, 37};
constexpr Blast LargeBlast = {ExplosionLarge, 75};
constexpr Debris SmallScrap = {EnemySmallScrap, {2, 1, 3}};
constexpr Debris LargeScrap = {EnemyLargeScrap, {2, 1, 3}};
constexpr Debris FlungLargeScrap = {EnemyLargeScrap, {1, 1, 5}, true};

// What most kinds do: rammed, a medium blast and small scrap; shot down, the same.
constexpr Reaction CraftRams = Sounds(SoundExplosion, MediumBlast, SmallScrap, 50);
constexpr Reaction CraftShotDown = Sounds(SoundExplosion, MediumBlast, SmallScrap);
// The large craft: a large blast and large scrap. Shot down, the explosion
// sounds twice, as it always has.
constexpr Reaction LargeCraftRams = Sounds(SoundExplosion, LargeBlast, FlungLargeScrap, 50);
constexpr Reaction LargeCraftShotDown =
    Sounds(SoundExplosion, SoundExplosion, LargeBlast, LargeScrap);
// The kamikaze's own sound; rammed, the ship's hit sound with it.
constexpr Reaction KamikazeRams = Sounds(SoundKamikaze, SoundShipHit, SmallBlast);
constexpr Reaction KamikazeShotDown = Sounds(SoundKamikaze, SmallBlast);
// Small things burst: rammed, the explosion; shot, the hit sound and then the explosion.
constexpr Reaction SmallRams = Sounds(SoundExplosion, SmallBlast, {}, 50);
constexpr Reaction SmallShotDown = Sounds(SoundShipHit, SoundExplosion, SmallBlast);

constexpr FireAction Shoots(SoundIndex sound, ShotType shot, int32_t speed) {
    return {FireShot, sound, shot, speed};
}

}  // namespace enemykinds

// The rows are in the order the per-game pictures load (the Schrauber's,
// the Jaeger's, the Kamikaze's, then the Rudized I's).
// clang-format off
inline constexpr EnemyKind EnemyKinds[] = {
    {.type = EnemySchrauber, .name = "schrauber", .hitPoints = 10,
     .sprite = &SchrauberCells, .width = 0, .height = 0, .pictureMessage = "error schrauber",
     .animMode = AnimModeRotor, .animDelay = 4, .frameCount = 9, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = {PlaceAtRightEdge, {850, 50, 5}, 0, enemykinds::Upto(600), SpeedOwn,
                   {2, 1, 6}, {0, -1, 4}},
     .moveMode = MoveModeSineWave, .mayFire = true, .reload = 60, .fireLead = 3.0,
     .fire = enemykinds::Shoots(SoundEnemyShot, ShotEnergyBall, -15),
     .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::CraftRams, .ramDamage = 5, .shotDown = enemykinds::CraftShotDown},
    {.type = EnemyJaeger, .name = "jaeger", .hitPoints = 8,
     .sprite = &JaegerCells, .width = 0, .height = 0, .pictureMessage = "error jaeger",
     .animMode = AnimModeLoop, .animDelay = 4, .frameCount = 2, .firstFrameRange = 0,
     .framePick = FrameFacing,
     .placement = enemykinds::FromRightEdge(enemykinds::Fixed(800), 100, 650, 8, -3),
     .moveMode = MoveModeSwoop, .mayFire = true, .reload = 5, .fireLead = 0.0,
     .fire = enemykinds::Shoots(SoundJaegerShot, ShotJaegerLaser, -25),
     .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::CraftRams, .ramDamage = 5, .shotDown = enemykinds::CraftShotDown},
    {.type = EnemyKamikaze, .name = "kamikaze", .hitPoints = 5,
     .sprite = &KamikazeCells, .width = 0, .height = 0, .pictureMessage = "error kamikaze",
     .animMode = AnimModeKamikaze, .animDelay = 4, .frameCount = 7, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::FromRightEdge({800, 1, 50}, 60, 600, 5, 10),
     .moveMode = MoveModeHoverAndDive, .mayFire = false, .reload = 0, .fireLead = 0.0,
     .fire = {}, .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::KamikazeRams, .ramDamage = 5, .shotDown = enemykinds::KamikazeShotDown},
    {.type = EnemyRudized, .name = "rudized", .hitPoints = 50,
     .sprite = &GoliathrCells, .width = 0, .height = 0, .pictureMessage = "error goliathr",
     .animMode = AnimModeNone, .animDelay = 4, .frameCount = 2, .firstFrameRange = 0,
     .framePick = FrameMuzzleFlash,
     .placement = enemykinds::AtCaller(SpeedCallerXTwice),
     .moveMode = MoveModeWanderSmooth, .mayFire = true, .reload = 70, .fireLead = 0.0,
     .fire = {FireRockets, SoundRocket, ShotNone, 0}, .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::LargeCraftRams, .ramDamage = 5,
     .shotDown = enemykinds::LargeCraftShotDown},
    {.type = EnemyLaserWeaver, .name = "laserweaver", .hitPoints = 10,
     .sprite = nullptr, .width = 70, .height = 30, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 4, .frameCount = 10, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::FromRightEdge({800, 1, 50}, 0, 550, 8, 5),
     .moveMode = MoveModeSineWave, .mayFire = true, .reload = 18, .fireLead = 0.0,
     .fire = enemykinds::Shoots(SoundEnemyShot, ShotLaser, -15),
     .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::CraftRams, .ramDamage = 5, .shotDown = enemykinds::CraftShotDown},
    {.type = EnemyCarrier, .name = "carrier", .hitPoints = 10,
     .sprite = nullptr, .width = 130, .height = 40, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 4, .frameCount = 2, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::FromRightEdge({800, 1, 50}, 0, 550, 8, 5),
     .moveMode = MoveModeSineWave, .mayFire = true, .reload = 40, .fireLead = 0.0,
     .fire = {FireDrone, SoundEnemyShot, ShotNone, 0}, .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::LargeCraftRams, .ramDamage = 5,
     .shotDown = enemykinds::LargeCraftShotDown},
    {.type = EnemyDrone, .name = "drone", .hitPoints = 5,
     .sprite = nullptr, .width = 25, .height = 25, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 4, .frameCount = 2, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::AtCaller(SpeedCaller),
     .moveMode = MoveModeForwardOnly, .mayFire = false, .reload = 0, .fireLead = 0.0,
     .fire = {}, .takesContactDirection = true, .exitsRight = false,
     .rams = enemykinds::KamikazeRams, .ramDamage = 5, .shotDown = enemykinds::KamikazeShotDown},
    {.type = EnemyGunship, .name = "gunship", .hitPoints = 15,
     .sprite = nullptr, .width = 81, .height = 50, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 4, .frameCount = 2, .firstFrameRange = 0,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::AtCaller(SpeedCaller),
     .moveMode = MoveModeStraight, .mayFire = true, .reload = 25, .fireLead = 0.0,
     .fire = enemykinds::Shoots(SoundEnemyShot, ShotLaser, -15),
     .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::LargeCraftRams, .ramDamage = 5,
     .shotDown = enemykinds::LargeCraftShotDown},
    {.type = EnemyRocket, .name = "rocket", .hitPoints = 1,
     .sprite = &RocketCells, .width = 0, .height = 0, .pictureMessage = nullptr,
     .animMode = AnimModeRocketFlicker, .animDelay = 4, .frameCount = 1, .firstFrameRange = 0,
     .framePick = FrameHeading,
     .placement = enemykinds::AtCaller(SpeedCaller),
     .moveMode = MoveModeHoming, .mayFire = false, .reload = 0, .fireLead = 0.0,
     .fire = {}, .takesContactDirection = false, .exitsRight = false,
     .rams = enemykinds::SmallRams, .ramDamage = 5, .shotDown = enemykinds::SmallShotDown},
    {.type = EnemySmallScrap, .name = "smallscrap", .hitPoints = 21,
     .sprite = &SmallScrapCells, .width = 0, .height = 0, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 8, .frameCount = 20, .firstFrameRange = 10,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::AsScrap(6),
     .moveMode = MoveModeStraight, .mayFire = false, .reload = 0, .fireLead = 0.0,
     .fire = {}, .takesContactDirection = false, .exitsRight = true,
     .rams = enemykinds::SmallRams, .ramDamage = 1, .shotDown = enemykinds::SmallShotDown},
    {.type = EnemyLargeScrap, .name = "largescrap", .hitPoints = 21,
     .sprite = &LargeScrapCells, .width = 0, .height = 0, .pictureMessage = nullptr,
     .animMode = AnimModeLoop, .animDelay = 8, .frameCount = 20, .firstFrameRange = 15,
     .framePick = FrameAsAnimated,
     .placement = enemykinds::AsScrap(4),
     .moveMode = MoveModeStraight, .mayFire = false, .reload = 0, .fireLead = 0.0,
     .fire = {}, .takesContactDirection = false, .exitsRight = true,
     .rams = enemykinds::CraftRams, .ramDamage = 1, .shotDown = enemykinds::CraftShotDown},
};
// clang-format on

// The row of `type`; nullptr for the numbers no kind has (1, 11, 12, ...).
constexpr const EnemyKind* EnemyKindOf(int32_t type) {
    for (const EnemyKind& kind : EnemyKinds)
        if (kind.type == type) return &kind;
    return nullptr;
}

// A drawn kind's cell grid; nullptr for the kinds that are never drawn.
constexpr const CellGrid* EnemySpriteOf(int32_t type) {
    const EnemyKind* kind = EnemyKindOf(type);
    return kind != nullptr ? kind->sprite : nullptr;
}
