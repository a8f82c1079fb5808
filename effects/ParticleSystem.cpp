// Pixel-particle emitters: start, move, recolour, fade and draw.
#include "effects/ParticleSystem.h"

#include <algorithm>
#include <new>
#include <utility>

#include "core/Random.h"
#include "graphics/Painter.h"
#include "platform/Clock.h"

namespace {

int R(int n) { return Rand() % n; }

// The block holds the double arrays first, then the integer ones.
constexpr size_t DoubleArrays = 5;   // posX, posY, vx, vy, visibility
constexpr size_t IntegerArrays = 7;  // life, red, green, blue and their steps
constexpr size_t BytesPerParticle = DoubleArrays * sizeof(double) + IntegerArrays * sizeof(int32_t);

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
    Reset();  // a start that fails leaves the emitter inactive

    painter = newPainter;
    count = settings.count;
    spread = settings.spread;
    if (!HoldParticles(count)) return;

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
    if (painter->LockBackBuffer() != 1) return true;
    uint16_t* pixels = painter->lockedPixels;

    const int width = painter->GetWidth();
    const int height = painter->GetHeight();
    platform::Rect drawn{width, height, 0, 0};  // around every particle drawn
    for (int32_t i = 0; i < count; ++i) {
        const bool considered =
            posX[i] >= 0 && posX[i] <= width && posY[i] >= -100 && posY[i] <= height + 150;
        if (!considered || visibility[i] <= 0) continue;
        const int px = int(posX[i]);
        const int py = int(posY[i]);
        drawn.left = std::min(drawn.left, px + offsetX);
        drawn.top = std::min(drawn.top, py + offsetY);
        drawn.right = std::max(drawn.right, px + offsetX + sizeX);
        drawn.bottom = std::max(drawn.bottom, py + offsetY + sizeY);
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
    painter->NoteDrawn(drawn);
    painter->UnlockBackBuffer();
    return true;
}

// A negative count is refused like a block that cannot be had.
bool ParticleSystem::Grow(int32_t wanted) {
    if (wanted < 0) return false;
    if (wanted <= capacity) return true;
    std::unique_ptr<std::byte[]> grown(new (std::nothrow)
                                           std::byte[size_t(wanted) * BytesPerParticle]);
    if (!grown) return false;
    storage = std::move(grown);
    capacity = wanted;
    return true;
}

void ParticleSystem::Reserve(int32_t wanted) {
    if (!active) Grow(wanted);
}

bool ParticleSystem::HoldParticles(int32_t wanted) {
    if (!Grow(wanted)) return false;
    const size_t n = size_t(capacity);
    double* doubles = reinterpret_cast<double*>(storage.get());
    posX = doubles;
    posY = doubles + n;
    vx = doubles + 2 * n;
    vy = doubles + 3 * n;
    visibility = doubles + 4 * n;
    int32_t* integers = reinterpret_cast<int32_t*>(doubles + DoubleArrays * n);
    life = integers;
    red = integers + n;
    green = integers + 2 * n;
    blue = integers + 3 * n;
    stepRed = integers + 4 * n;
    stepGreen = integers + 5 * n;
    stepBlue = integers + 6 * n;
    return true;
}

void ParticleSystem::Reset() {
    posX = posY = vx = vy = visibility = nullptr;
    life = red = green = blue = stepRed = stepGreen = stepBlue = nullptr;
    lifeBase = 0;
    startRed = startGreen = startBlue = 0;
    active = false;
}
