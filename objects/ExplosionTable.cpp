#include "objects/ExplosionTable.h"

namespace {

int32_t LastFrame(int32_t type) { return type == ExplosionMedium ? 15 : 10; }

void Free(ExplosionSlot& slot) { slot = ExplosionSlot{}; }

}  // namespace

bool ExplosionTable::AddExplosion(int32_t x, int32_t y, int32_t type) {
    for (int i = 1; i < ExplosionSlotsInUse; ++i) {
        ExplosionSlot& slot = slots[i];
        if (slot.active) continue;
        // The frame is left as the slot holds it: 0 once an animation has ended.
        slot.active = true;
        slot.type = type;
        slot.x = x;
        slot.y = y;
        return true;
    }
    return true;
}

// The shared delay makes every explosion change picture together, once
// every third call.
bool ExplosionTable::Update() {
    if (delay >= 0) {
        delay -= 1;
        return true;
    }
    delay = 1;
    for (int i = 1; i < ExplosionSlotsInUse; ++i) {
        ExplosionSlot& slot = slots[i];
        if (!slot.active) continue;
        if (slot.frame < LastFrame(slot.type)) slot.frame += 1;
        else Free(slot);
    }
    return true;
}

void ExplosionTable::Clear() {
    for (ExplosionSlot& slot : slots) Free(slot);
}
