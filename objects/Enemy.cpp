#include "objects/Enemy.h"

#include <cmath>
#include <numbers>

#include "core/Random.h"
#include "core/Steering.h"
#include "objects/EnemyKinds.h"

namespace {

int32_t Truncate(double value) { return static_cast<int32_t>(value); }

// Both limits strict: the target lies less than 4 pixels either side.
bool Near(double position, int32_t target) {
    return position - 4 < target && target < position + 4;
}

// A new target drawn from a generator seeded with the old one, so enemies that
// reach the same target go on to the same next one.
void Repick(int32_t& target, int32_t range, int32_t offset) {
    Reseed(static_cast<uint32_t>(target));
    target = Rand() % range + offset;
}

double TowardsTarget(int32_t target, double position) { return target > position ? 1.0 : -1.0; }

}  // namespace

bool Enemy::Init(double atX, double atY, double initialSpeedX, double initialSpeedY, int32_t kind,
                 int32_t mode, bool mayFire, int32_t reloadFrames) {
    if (!inactive) return false;
    x = atX;
    y = atY;
    speedX = initialSpeedX;
    speedY = initialSpeedY;
    type = kind;
    canFire = mayFire;
    moveMode = mode;
    frame = 0;
    fired = false;
    // A wish to fire or a dive left by the slot's last occupant is not inherited.
    wantsToFire = false;
    diving = false;
    framesOffField = 0;
    if (canFire) {
        fireTimer = reloadFrames;
        reload = reloadFrames;
    }

    if (const EnemyKind* row = EnemyKindOf(type)) {
        animMode = row->animMode;
        animDelay = row->animDelay;
        frameCount = row->frameCount;
        width = row->Width();
        height = row->Height();
        hitPoints = row->hitPoints;
        if (row->fireLead != 0.0) fireTimer = Truncate(fireTimer - row->fireLead * speedX);
        if (row->firstFrameRange > 0) frame = Rand() % row->firstFrameRange;
    }

    switch (moveMode) {
    case MoveModeWander:
        Reseed(static_cast<uint32_t>(Truncate(y)));
        targetX = Rand() % (800 - width);
        targetY = Rand() % (600 - height);
        break;
    case MoveModeHoverAndDive:
        Reseed(static_cast<uint32_t>(Truncate(x)));
        targetX = Rand() % (200 - width) + 500;
        targetY = Rand() % (600 - height);
        break;
    case MoveModeSwoop:
        Reseed(static_cast<uint32_t>(Truncate(y)));
        targetX = Rand() % 600;
        amplitude = Rand() % 11 + 2;
        break;
    case MoveModeSineWave:
        waveIndex = 0;
        for (int i = 0; i < EnemyWaveLength; ++i)
            wave[i] =
                static_cast<float>(40.0 * std::sin(2.0 * std::numbers::pi * i / EnemyWaveLength));
        break;
    case MoveModeWanderSmooth:
        Reseed(static_cast<uint32_t>(Truncate(x)));
        targetX = Rand() % (800 - width);
        targetY = Rand() % (600 - height);
        break;
    default: break;  // the targets stay as the slot holds them
    }
    dirX = TowardsTarget(targetX, x);
    dirY = TowardsTarget(targetY, y);
    baseSpeedX = Truncate(speedX);
    startX = x;
    startY = y;
    inactive = false;
    return true;
}

void Enemy::Kill() {
    x = 0.0;
    y = 0.0;
    speedX = 0.0;
    speedY = 0.0;
    type = EnemyNone;
    hitPoints = 0;
    animMode = AnimModeNone;
    frame = 0;
    frameCount = 0;
    moveMode = MoveModeNone;
    fireTimer = 0;
    animDelay = 0;
    width = 0;
    height = 0;
    inactive = true;
}

void Enemy::ConfirmShot() {
    wantsToFire = false;
    fireTimer = reload;
    fired = true;
}

void Enemy::TakeDamage(int32_t amount) { hitPoints -= amount; }

void Enemy::Move(int32_t shipX, int32_t shipY, int32_t halfCamera) {
    RunFireTimer();
    const double oldX = x;
    const double oldY = y;
    switch (moveMode) {
    case MoveModeStraight: MoveStraight(); break;
    case MoveModeBouncing: MoveBouncing(); break;
    case MoveModeWander: MoveWander(); break;
    case MoveModeHoverAndDive: HoverAndDive(shipX, shipY); break;
    case MoveModeSwoop: Swoop(shipY, halfCamera); break;
    case MoveModeSineWave: SineWave(halfCamera); break;
    case MoveModeForwardOnly: MoveForwardOnly(); break;
    case MoveModeHoming: Homing(shipX, shipY); break;
    case MoveModeWanderSmooth: WanderSmooth(); break;
    default: break;  // any other mode stands still
    }
    if (!inactive) LeaveThePlayField(oldX, oldY);
}

// The modes' own exits leave gaps (a diver heading right, a mine stalled to
// the right of the screen); whatever left the field would hold its slot for good.
void Enemy::LeaveThePlayField(double oldX, double oldY) {
    const bool outLeft = x + width < 0 && x < oldX;
    const bool outRight = x > 800 && x > oldX;
    const bool outTop = y + height < -300 && y < oldY;
    const bool outBottom = y > 900 && y > oldY;
    if (outLeft || outRight || outTop || outBottom) {
        Kill();
        return;
    }
    const bool besideTheScreen = x >= 800 || x + width <= 0;
    framesOffField = besideTheScreen ? framesOffField + 1 : 0;
    if (framesOffField > EnemyOffFieldFrames) Kill();
}

// While a wish to fire is up, the timer waits for ConfirmShot.
void Enemy::RunFireTimer() {
    if (!canFire || wantsToFire) return;
    if (fireTimer == 0) {
        fireTimer = reload;
        wantsToFire = true;
    } else {
        wantsToFire = false;
        fireTimer -= 1;
    }
}

void Enemy::Step() {
    x += speedX * dirX;
    y += speedY * dirY;
}

// The whole-field exits of the homing and smooth wandering modes.
bool Enemy::OutsideSides() const {
    return x + width < 0 || x > 800 || y + height < -300 || y > 900;
}

void Enemy::MoveStraight() {
    Step();
    const EnemyKind* row = EnemyKindOf(type);
    const bool exitsRight = row != nullptr && row->exitsRight;
    if (x + width < 0 || (exitsRight && x > 800) || y + height <= -200 || y + height > 900) Kill();
}

void Enemy::MoveBouncing() {
    Step();
    if (y <= -300 || y + height > 900) dirY = -dirY;
    if (x + width < 0) Kill();
}

void Enemy::MoveWander() {
    Step();
    if (Near(x, targetX)) {
        Repick(targetX, 800 - width, 0);
        dirX = targetX < x ? -1.0 : 1.0;
    }
    if (Near(y, targetY)) {
        Repick(targetY, 600 - height, 0);
        dirY = targetY < y ? -1.0 : 1.0;
    }
}

void Enemy::HoverAndDive(int32_t shipX, int32_t shipY) {
    const bool wasDiving = diving;
    if (Truncate(std::fabs(shipX - x)) < 400) diving = true;
    // Drawn every frame, so the generator moves on even for a diver.
    if (Rand() % 450 == 1) diving = true;
    // The dive keeps the sideways direction it starts with; one caught by the
    // steering at (almost) zero would hang in place for good, so it takes a
    // tenth towards the ship instead.
    if (diving && !wasDiving && std::fabs(dirX) < 0.05) dirX = shipX < x ? -0.1 : 0.1;
    if (diving) {
        if (baseSpeedX > speedX) speedX += 1.0;
        y += speedY * dirY;
        targetY = shipY;
        SteerTowards(dirY, y, targetY);
        x += speedX * 4.0 * dirX;
    } else {
        Step();
        if (Near(x, targetX)) Repick(targetX, 200 - width, 500);
        if (Near(y, targetY)) Repick(targetY, 600 - height, 0);
        SteerTowards(dirX, x, targetX);
        SteerTowards(dirY, y, targetY);
    }
    if (x < -width) Kill();
}

// Two half-parabolas through the turning point (targetX, 300): in fast from
// the right above or below it, slowly round, and out to the right.
void Enemy::Swoop(int32_t shipY, int32_t halfCamera) {
    if (targetX + 3.0 * speedX > x && dirX == -1.0) animMode = AnimModeJaegerTurn;
    if (targetX > x && animMode == AnimModeJaegerTurn) dirX = 1.0;
    x += (animMode == AnimModeJaegerTurn ? speedX / 4.0 : 2.0 * speedX) * dirX;
    const double d = x - targetX > 0 ? x - targetX : 1.0;
    y = dirX == -1.0 ? 300 - std::sqrt(d) * amplitude : 300 + std::sqrt(d) * amplitude;
    // It only fires on the way in, while the ship is level with it.
    if (!(y - 10 < shipY && shipY < y + 20 && dirX == -1.0)) wantsToFire = false;
    if (y + height <= -halfCamera || x + width < 0 || (dirX == 1.0 && x > 800)) Kill();
}

void Enemy::SineWave(int32_t halfCamera) {
    waveIndex += 1;
    x += speedX * dirX;
    y = startY + wave[waveIndex % EnemyWaveLength];
    if (y + height <= -halfCamera || x + width < 0) Kill();
}

void Enemy::MoveForwardOnly() {
    Step();
    if (speedX < 0) speedX = 0.0;
    if (speedY < 0) speedY = 0.0;
    if (x + width < 0 || y + height <= -200 || y + height > 900) Kill();
}

void Enemy::Homing(int32_t shipX, int32_t shipY) {
    Step();
    SteerTowards(dirX, x, shipX);
    SteerTowards(dirY, y, shipY);
    if (OutsideSides()) Kill();
}

void Enemy::WanderSmooth() {
    Step();
    if (Near(x, targetX)) Repick(targetX, 600 - width, 200);
    if (Near(y, targetY)) Repick(targetY, 600 - height, 0);
    SteerTowards(dirX, x, targetX);
    SteerTowards(dirY, y, targetY);
    if (OutsideSides()) Kill();
}

void Enemy::Animate() {
    if (animDelay > 0) {
        animDelay -= 1;
        return;
    }
    const int32_t loopNext = frame < frameCount - 1 ? frame + 1 : 0;
    switch (animMode) {
    case AnimModeLoop:
    case AnimModeRotor: frame = loopNext; break;
    case AnimModeJaegerTurn:
        if (frame < frameCount + 5) {
            frame += 2;
        } else {
            animMode = AnimModeLoop;
            frame = 0;
        }
        break;
    case AnimModeRocketFlicker: frame = frame == 0 ? 8 : 0; break;
    case AnimModeKamikaze:
        if (diving) frame = frame < frameCount - 2 ? frame + 2 : 0;
        else frame = loopNext;
        break;
    default: break;
    }
    if (const EnemyKind* row = EnemyKindOf(type)) animDelay = row->animDelay;
}

int32_t Enemy::CurrentFrame() {
    const EnemyKind* row = EnemyKindOf(type);
    switch (row != nullptr ? row->framePick : FrameAsAnimated) {
    case FrameFacing:  // the right-facing pair 8, 9
        return animMode == AnimModeLoop && dirX != -1.0 ? frame + 8 : frame;
    case FrameMuzzleFlash:  // one drawn frame of muzzle flash after each launch
        if (!fired) return frame;
        fired = false;
        return 1;
    case FrameHeading: {  // eight directions, or the flicker frame in between
        int32_t result = frame;
        if (dirX == 1.0) result = 5;
        else if (dirX == -1.0) result = 13;
        if (dirY == -1.0) result = 0;
        else if (dirY == 1.0) result = 10;
        if (dirX == -1.0 && dirY == -1.0) result = 15;
        if (dirX == -1.0 && dirY == 1.0) result = 11;
        if (dirX == 1.0 && dirY == -1.0) result = 3;
        if (dirX == 1.0 && dirY == 1.0) result = 7;
        return result;
    }
    default: return frame;
    }
}
