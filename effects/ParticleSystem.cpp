// Pixel-particle emitters: start, move, recolour, fade and draw.
#include "effects/ParticleSystem.h"

#include <new>

#include "core/Random.h"
#include "graphics/Painter.h"
#include "platform/Clock.h"

namespace {

int R(int n) { return Rand() % n; }

// A negative count is refused like a failed allocation: the array form of
// new would otherwise throw on it.
template <typename T>
T* AllocateArray(int32_t count) {
    if (count < 0) return nullptr;
    return new (std::nothrow) T[count];
}

template <typename T>
void FreeArray(T*& array) {
    delete[] array;
    array = nullptr;
}

int AbsoluteDifference(int a, int b) { return a > b ? a - b : b - a; }

// One step towards the target; a step past it swings back on the next update.
void StepColour(int32_t& colour, int32_t target, int32_t step) {
    if (colour < target) colour += step;
    else if (colour > target) colour -= step;
    if (colour < 0) colour = 0;
    if (colour > 255) colour = 255;
}

}  // namespace

ParticleSystem::~ParticleSystem() { Reset(); }

void ParticleSystem::Init(Painter* newPainter, const EmitterSettings& settings) {
    const int32_t x = settings.x;
    const int32_t y = settings.y;
    const int32_t speedX = settings.speedX;
    const int32_t speedY = settings.speedY;
    const int32_t baseLife = settings.life;
    const ParticleColour& start = settings.start;
    const ParticleColour& end = settings.end;
    // Every start reseeds the game's one random source.
    Reseed(platform::TimeGetTime());
    Reset();  // an emitter started again must not leak its old arrays

    painter = newPainter;
    count = settings.count;
    spread = settings.spread;
    posX = AllocateArray<double>(count);
    posY = AllocateArray<double>(count);
    vx = AllocateArray<double>(count);
    vy = AllocateArray<double>(count);
    life = AllocateArray<int32_t>(count);
    red = AllocateArray<int32_t>(count);
    green = AllocateArray<int32_t>(count);
    blue = AllocateArray<int32_t>(count);
    visibility = AllocateArray<double>(count);
    stepRed = AllocateArray<int32_t>(count);
    stepGreen = AllocateArray<int32_t>(count);
    stepBlue = AllocateArray<int32_t>(count);
    if (!posX || !posY || !vx || !vy || !life || !red || !green || !blue || !visibility ||
        !stepRed || !stepGreen || !stepBlue) {
        Reset();
        return;
    }

    for (int32_t i = 0; i < count; ++i) {
        if (settings.mode == ParticleCloud) {
            posX[i] = x - 5 + R(10);
            posY[i] = y - 3 + R(6);
            vx[i] = speedX - 1 + R(2);
            vy[i] = speedY - 1 + R(2);
            if (spread > 1) {
                vx[i] += R(spread) - spread / 2;
                vy[i] += R(spread) - spread / 2;
            }
            life[i] = baseLife - 10 + R(20);
        } else if (settings.mode == ParticleBurst) {
            life[i] = baseLife + R(20);
            const int angle = R(360);
            vx[i] = speedX * painter->sinTable[angle];
            vy[i] = speedY * painter->cosTable[angle];
            posX[i] = x;
            posY[i] = y;
        }
        stepRed[i] = AbsoluteDifference(start.red, end.red) / (life[i] + 20);
        stepGreen[i] = AbsoluteDifference(start.green, end.green) / (life[i] + 20);
        stepBlue[i] = AbsoluteDifference(start.blue, end.blue) / (life[i] + 20);
        red[i] = start.red;
        green[i] = start.green;
        blue[i] = start.blue;
        visibility[i] = 1.0;
    }

    lifeBase = baseLife;
    startRed = start.red;
    startGreen = start.green;
    startBlue = start.blue;
    endRed = end.red;
    endGreen = end.green;
    endBlue = end.blue;
    sizeX = settings.sizeX;
    sizeY = settings.sizeY;
    active = true;
}

void ParticleSystem::Update(int32_t x, int32_t y, bool follow) {
    // Reset and a failed start leave count as it was, but no arrays.
    if (!active) return;
    // count shrinks as particles die, so the bound is read for every particle.
    for (int32_t i = 0; i < count; ++i) {
        posX[i] += vx[i];
        posY[i] += vy[i];
        StepColour(red[i], endRed, stepRed[i]);
        StepColour(green[i], endGreen, stepGreen[i]);
        StepColour(blue[i], endBlue, stepBlue[i]);

        life[i] -= 1;
        if (life[i] < 0) life[i] = 0;
        if (life[i] == 0) visibility[i] -= 0.3;
        if (visibility[i] >= 0) continue;

        count -= 1;
        if (follow) {
            red[i] = startRed;
            green[i] = startGreen;
            blue[i] = startBlue;
            posX[i] = x - 7 + R(14);
            posY[i] = y - 3 + R(6);
            life[i] = lifeBase - 10 + R(20);
            visibility[i] = 1.0;
            count += 1;
        } else {
            // The slot stays; with visibility 0 it lowers count again on every
            // later update while it lies below count.
            posX[i] = posY[i] = vx[i] = vy[i] = 0;
            life[i] = 0;
            visibility[i] = 0;
            if (count < 1) {
                Reset();
                return;
            }
        }
    }
}

bool ParticleSystem::Draw(int32_t offsetX, int32_t offsetY) {
    if (!active) return true;
    int pitch = 0;
    uint16_t* pixels = painter->LockSurface(painter->GetBackBuffer(), &pitch);
    if (!pixels) return true;

    const int width = painter->GetWidth();
    const int height = painter->GetHeight();
    for (int32_t i = 0; i < count; ++i) {
        const bool considered =
            posX[i] >= 0 && posX[i] <= width && posY[i] >= -100 && posY[i] <= height + 150;
        if (!considered || visibility[i] <= 0) continue;
        const int px = int(posX[i]);
        const int py = int(posY[i]);
        const uint16_t colour =
            painter->redTable[red[i]] | painter->greenTable[green[i]] | painter->blueTable[blue[i]];
        for (int dy = 0; dy < sizeY; ++dy) {
            const int row = py + dy + offsetY;
            if (row < 0 || row >= height) continue;
            uint16_t* rowStart = pixels + int(painter->rowOffsets[row]);
            for (int dx = 0; dx < sizeX; ++dx) {
                const int column = px + dx + offsetX;
                if (column >= 0 && column < width) rowStart[column] = colour;
            }
        }
    }
    painter->UnlockBackBuffer();
    return true;
}

void ParticleSystem::Reset() {
    FreeArray(posX);
    FreeArray(posY);
    FreeArray(vx);
    FreeArray(vy);
    FreeArray(life);
    FreeArray(red);
    FreeArray(green);
    FreeArray(blue);
    FreeArray(visibility);
    FreeArray(stepRed);
    FreeArray(stepGreen);
    FreeArray(stepBlue);
    lifeBase = 0;
    startRed = startGreen = startBlue = 0;
    active = false;
}
