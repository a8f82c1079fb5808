/*
 * Scrolls the stars in one array, where a star's index decides its layer and so its speed,
 * brightness and camera shift. Update changes the stored positions; Draw only adds shake and
 * camera to them, so both can vary from frame to frame without moving the stars for good.
 */
#include "objects/Starfield.h"

#include "core/GameObjects.h"
#include "core/Random.h"
#include "graphics/Painter.h"
#include "platform/Clock.h"

namespace {

struct StarLayer {
    int first;
    int last;
    int32_t step;       // to the left, per frame
    int32_t wrapLimit;  // wraps once x is at most this
    int32_t reentryX;
    int32_t brightness;  // grey level
    // Each division truncates on its own. A camera of 200 shifts the three layers by 133, 150 and
    // 200 rows.
    int32_t (*offsetY)(int32_t camera);
};

// Nearer layers are brighter, faster and shift further with the camera.
// Stars 400 and 600 belong to no layer.
const StarLayer layers[] = {
    {1, 399, 5, 1, 800, 120, [](int32_t camera) { return camera / 2 + camera / 6; }},
    {401, 599, 7, 2, 800, 180, [](int32_t camera) { return camera / 4 + camera / 2; }},
    {601, 699, 20, 3, 799, 255, [](int32_t camera) { return camera / 2 + camera / 2; }},
};

// For a non-negative Rand() the rows run from -200 to 1299, well past the screen. The ship's
// camera goes up to 200 and the nearest layer shifts by all of it, so a star at -200 then lands on
// row 0.
int32_t RandomStarY() { return Rand() % 1500 - 200; }

}  // namespace

Starfield::Starfield() {
    Reseed(platform::TimeGetTime());
    for (int i = 1; i < StarCount; ++i) {
        stars[i].x = Rand() % 800;
        stars[i].y = RandomStarY();
    }
}

bool Starfield::Update() {
    for (const StarLayer& layer : layers) {
        for (int i = layer.first; i <= layer.last; ++i) {
            Star& star = stars[i];
            // In the first layer a star at 6 steps to 1 and wraps on the next call; one at 3 steps
            // to -2 first, which Draw skips.
            if (star.x - layer.wrapLimit > 0) {
                star.x -= layer.step;
            } else {
                star.y = RandomStarY();
                star.x = layer.reentryX;
            }
        }
    }
    return true;
}

bool Starfield::Draw(int32_t shakeX, int32_t shakeY, int32_t camera, int32_t firstRow) {
    if (painter.LockBackBuffer() != 1) return true;
    for (const StarLayer& layer : layers) {
        const int32_t offsetY = shakeY + layer.offsetY(camera);
        for (int i = layer.first; i <= layer.last; ++i) {
            const int32_t sx = stars[i].x + shakeX;
            const int32_t sy = stars[i].y + offsetY;
            if (sx < 0 || sx >= 800 || sy < firstRow || sy >= 600) continue;
            painter.PutPixel(sx, sy, layer.brightness, layer.brightness, layer.brightness);
        }
    }
    painter.UnlockBackBuffer();
    return true;
}
