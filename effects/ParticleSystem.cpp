// Pixel-particle emitters: start, move, recolour, fade and draw.
#include "effects/ParticleSystem.h"

#include <algorithm>
#include <new>
#include <span>
#include <utility>

#include "core/Random.h"
#include "graphics/Painter.h"
#include "platform/Clock.h"

namespace {

int R(int n) { return Rand() % n; }

int AbsoluteDifference(int a, int b) { return a > b ? a - b : b - a; }

// One step towards the target; a step past it swings back on the next update.
void StepColour(int32_t& colour, int32_t target, int32_t step) {
    // A colour of 148 with target 150 and step 5 goes to 153, then back to 148. A step of 0 never
    // moves the channel.
    if (colour < target) colour += step;
    else if (colour > target) colour -= step;
    // Draw uses the channels as indexes into the painter's colour tables, so they must stay within
    // 0 to 255.
    if (colour < 0) colour = 0;
    if (colour > 255) colour = 255;
}

}  // namespace

// Reset only drops the pointer into the block; the storage member frees the block itself.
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

    // The painter is set before the loop because a burst reads its sine and cosine tables there.
    // If the particles cannot be had, count already holds the new value, so active is what tells
    // whether the start worked.
    painter = newPainter;
    count = settings.count;
    spread = settings.spread;
    if (!HoldParticles(count)) return;

    for (Particle& p : std::span(particles, size_t(count))) {
        if (settings.mode == ParticleCloud) {
            p.x = x - 5 + R(10);
            p.y = y - 3 + R(6);
            p.vx = speedX - 1 + R(2);
            p.vy = speedY - 1 + R(2);
            // The test also keeps a spread of 0 away from R, which would divide by it. A spread of
            // 12 adds -6 to 5.
            if (spread > 1) {
                p.vx += R(spread) - spread / 2;
                p.vy += R(spread) - spread / 2;
            }
            // The life runs from baseLife - 10 to baseLife + 9. A cloud's base life must stay
            // above -10, or the divisor life + 20 below could reach 0.
            p.life = baseLife - 10 + R(20);
        } else if (settings.mode == ParticleBurst) {
            p.life = baseLife + R(20);
            const int angle = R(360);
            // The speeds act as the half-axes of an ellipse: at angle 0 the sine is 0 and the
            // cosine 1, so the particle moves along y alone.
            p.vx = speedX * painter->sinTable[angle];
            p.vy = speedY * painter->cosTable[angle];
            p.x = x;
            p.y = y;
        }
        // Whole-number division: a difference of 30 gives a step of 1 for a life of 5 (30 / 25)
        // but 0 for a life of 24 (30 / 44), and that channel then keeps its start colour.
        p.stepRed = AbsoluteDifference(start.red, end.red) / (p.life + 20);
        p.stepGreen = AbsoluteDifference(start.green, end.green) / (p.life + 20);
        p.stepBlue = AbsoluteDifference(start.blue, end.blue) / (p.life + 20);
        p.red = start.red;
        p.green = start.green;
        p.blue = start.blue;
        p.visibility = 1.0;
    }

    // Update needs the base life and the start colours again when it revives a particle.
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
        Particle& p = particles[i];
        p.x += p.vx;
        p.y += p.vy;
        StepColour(p.red, endRed, p.stepRed);
        StepColour(p.green, endGreen, p.stepGreen);
        StepColour(p.blue, endBlue, p.stepBlue);

        // A life of 0 or less goes straight to the fade. Visibility runs 0.7, 0.4, 0.1, -0.2, so a
        // particle is gone on the fourth update of its fade.
        p.life -= 1;
        if (p.life < 0) p.life = 0;
        if (p.life == 0) p.visibility -= 0.3;
        if (p.visibility >= 0) continue;

        count -= 1;
        // The revived particle keeps its velocity and colour steps; only place, colour, life and
        // visibility start afresh. Adding 1 to count cancels the subtraction above.
        if (follow) {
            p.red = startRed;
            p.green = startGreen;
            p.blue = startBlue;
            p.x = x - 7 + R(14);
            p.y = y - 3 + R(6);
            p.life = lifeBase - 10 + R(20);
            p.visibility = 1.0;
            count += 1;
        } else {
            // The slot stays; with visibility 0 it lowers count again on every
            // later update while it lies below count.
            p.x = p.y = p.vx = p.vy = 0;
            p.life = 0;
            p.visibility = 0;
            // Once reset, the emitter reports itself inactive and a pool can hand it out again.
            if (count < 1) {
                Reset();
                return;
            }
        }
    }
}

// The result is true on every path, so it does not tell whether anything was drawn.
bool ParticleSystem::Draw(int32_t offsetX, int32_t offsetY) {
    if (!active) return true;
    if (painter->LockBackBuffer() != 1) return true;
    uint16_t* pixels = painter->lockedPixels;

    const int width = painter->GetWidth();
    const int height = painter->GetHeight();
    auto shown = [&](const Particle& p) {
        // The test uses positions before the offsets are added, and the vertical margin leaves
        // room for them: with an offsetY of 100, a particle at y = -100 lands on row 0.
        const bool considered = p.x >= 0 && p.x <= width && p.y >= -100 && p.y <= height + 150;
        return considered && p.visibility > 0;
    };
    const std::span<const Particle> all(particles, size_t(count));
    // The surface is told the area around every particle before any is written.
    platform::Rect drawn{width, height, 0, 0};
    // The rectangle starts inside out, so the first particle on the screen sets its edges. Right
    // and bottom lie one past the last pixel, and the area is not clipped here.
    for (const Particle& p : all) {
        if (!shown(p)) continue;
        const int px = int(p.x);
        const int py = int(p.y);
        drawn.left = std::min(drawn.left, px + offsetX);
        drawn.top = std::min(drawn.top, py + offsetY);
        drawn.right = std::max(drawn.right, px + offsetX + sizeX);
        drawn.bottom = std::max(drawn.bottom, py + offsetY + sizeY);
    }
    painter->NoteDrawn(drawn);
    for (const Particle& p : all) {
        if (!shown(p)) continue;
        const int px = int(p.x);
        const int py = int(p.y);
        // Start colours are not clamped by Init, so they must already be 0 to 255. Visibility does
        // not dim the colour: a fading particle shows in full until it vanishes.
        const uint16_t colour =
            painter->redTable[p.red] | painter->greenTable[p.green] | painter->blueTable[p.blue];
        for (int dy = 0; dy < sizeY; ++dy) {
            const int row = py + dy + offsetY;
            if (row < 0 || row >= height) continue;
            // The row offsets count 16-bit pixels, not bytes, because they are added to a uint16_t
            // pointer.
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

// A negative count is refused like a block that cannot be had.
bool ParticleSystem::Grow(int32_t wanted) {
    if (wanted < 0) return false;
    if (wanted <= capacity) return true;
    // The old particles are not copied, and replacing the block frees it, so no emitter may be
    // running here: Init resets first and Reserve checks active. A failed allocation leaves the
    // old block and capacity in place.
    std::unique_ptr<Particle[]> grown(new (std::nothrow) Particle[size_t(wanted)]);
    if (!grown) return false;
    storage = std::move(grown);
    capacity = wanted;
    return true;
}

void ParticleSystem::Reserve(int32_t wanted) {
    // A failure is ignored, since Init tries to grow the block again when it needs to.
    if (!active) Grow(wanted);
}

bool ParticleSystem::HoldParticles(int32_t wanted) {
    if (!Grow(wanted)) return false;
    particles = storage.get();
    return true;
}

void ParticleSystem::Reset() {
    particles = nullptr;
    lifeBase = 0;
    startRed = startGreen = startBlue = 0;
    active = false;
}
