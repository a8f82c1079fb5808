/*
 * Keeps the shots in a fixed array in which the active flag alone says whether a slot is taken.
 * AddShot fills a free slot, Update moves the shot until it leaves the field and frees the slot
 * again, and Draw picks the picture from type and owner. Every loop starts at 1, so slot 0 is
 * never used. The cool-down is only set here, never counted down.
 */
#include "objects/ShotTable.h"

#include "core/GameObjects.h"
#include "core/PictureFiles.h"
#include "graphics/CellDrawing.h"

namespace {

// nullptr for a type that is not drawn.
const CellGrid* ShotSpriteOf(const Shot& shot) {
    switch (shot.type) {
    case ShotLaser: return shot.owner == ShotOwnerPlayer ? &PlayerLaserCell : &EnemyLaserCell;
    case ShotEnergyBall: return &EnergyBallCells;
    case ShotRising: return &RisingShotCells;
    case ShotJaegerLaser: return &JaegerLaserCell;
    case ShotFalling: return &FallingShotCells;
    default: return nullptr;
    }
}

bool IsAnimated(int32_t type) {
    return type == ShotEnergyBall || type == ShotRising || type == ShotFalling;
}

// Frames 0 ... lastFrame in a loop, then `pause` calls before the next.
void Animate(Shot& shot, int32_t lastFrame, int32_t pause) {
    // A picture is shown for pause + 1 calls: with a pause of 3 the energy ball's 18 pictures take
    // 72 calls, with 0 the picture changes on each call. A new shot starts with a delay of 5, so
    // its first change comes on the sixth call.
    if (shot.delay < 1) {
        shot.frame = shot.frame < lastFrame ? shot.frame + 1 : 0;
        shot.delay = pause;
    } else {
        shot.delay -= 1;
    }
}

bool LeftTheField(const Shot& shot) {
    return shot.x > 800 || shot.x < -22 || shot.y > 595 || shot.y < 5;
}

}  // namespace

bool ShotTable::AddShot(int32_t x, int32_t y, int32_t dx, int32_t dy, uint8_t owner, int32_t type) {
    for (int i = 1; i < SlotCount; ++i) {
        Shot& shot = slots[i];
        if (shot.active) continue;
        shot.active = true;
        shot.type = type;
        shot.x = x;
        shot.y = y;
        shot.frame = 0;
        // The animated shots hold their first picture a little longer.
        shot.delay = IsAnimated(type) ? 5 : 0;
        shot.dx = dx;
        shot.dy = dy;
        shot.owner = owner;
        fireCooldown = 6;
        return true;
    }
    return true;
}

bool ShotTable::Update() {
    for (int i = 1; i < SlotCount; ++i) {
        Shot& shot = slots[i];
        if (!shot.active) continue;
        shot.x += shot.dx;
        shot.y += shot.dy;
        if (shot.type == ShotRising || shot.type == ShotFalling) Animate(shot, 5, 0);
        if (shot.type == ShotEnergyBall) Animate(shot, 17, 3);
        // Tested after the move, so a shot is freed in the same call that takes it out. Frame,
        // delay and owner may stay as they are, since AddShot sets them anew.
        if (LeftTheField(shot)) {
            shot.active = false;
            shot.type = ShotNone;
            shot.x = 0;
            shot.y = 0;
            shot.dx = 0;
            shot.dy = 0;
        }
    }
    return true;
}

void ShotTable::Draw(int32_t offsetX, int32_t offsetY) {
    for (int i = 1; i < SlotCount; ++i) {
        const Shot& shot = slots[i];
        if (!shot.active) continue;
        const CellGrid* sprite = ShotSpriteOf(shot);
        if (sprite == nullptr) continue;
        const int32_t frame = IsAnimated(shot.type) ? shot.frame : 0;
        DrawCell(painter, *sprite, shot.x + offsetX, shot.y + offsetY, frame);
    }
}
