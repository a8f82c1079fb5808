/*
 * Paints one complete frame of play into the back buffer and then flips it to the screen.
 * DrawPlayScreen runs the helpers from back to front, so the order of its calls decides what
 * covers what. The helpers read the game's global objects directly: things in the play field are
 * shifted by shakeX and FieldOffsetY(), the status pictures and bars by the shake alone. Drawing
 * also changes state: DrawShip clears the hit flash, and DrawDemoTexts starts a sound and
 * remembers which text it was for.
 */
#include "objects/PlayScreen.h"

#include <cstdio>
#include <cstring>

#include "game/DemoTexts.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "shell/Assets.h"
#include "shell/FrameRate.h"
#include "shell/GlobalObjects.h"
#include "shell/ShellState.h"

namespace {

// A cell grid on a sheet: frame f is the cell at column f mod perRow, row f div perRow.
struct SpriteGrid {
    // Held by address, and DrawCell reads its surface at each draw, so these constant tables need
    // no surface when they are built.
    const Picture* sheet;
    int cellWidth;
    int cellHeight;
    int originX;
    int originY;
    int perRow;
};

void DrawCell(const SpriteGrid& grid, int x, int y, int frame) {
    painter.Blit(grid.sheet->surface, x, y, grid.cellWidth, grid.cellHeight, grid.cellWidth,
                 grid.cellHeight, grid.originX, grid.originY, frame, grid.perRow);
}

// Explosion types 1, 4 and 5; other types are not drawn.
const SpriteGrid* ExplosionGrid(int type) {
    static const SpriteGrid small = {&bexplo2, 30, 30, 0, 0, 5};
    static const SpriteGrid medium = {&bExplo, 75, 75, 0, 0, 4};
    static const SpriteGrid large = {&bexplo5, 150, 150, 0, 0, 4};
    switch (type) {
    case 1: return &small;
    case 4: return &medium;
    case 5: return &large;
    default: return nullptr;
    }
}

// Power-up kinds 1 ... 4, closed (a capsule) and open.
const SpriteGrid closedPowerUps[4] = {
    {&bPowerUp, 25, 25, 0, 200, 4},
    {&bPowerUp, 25, 25, 0, 300, 4},
    {&bPowerUp, 25, 25, 100, 300, 4},
    {&bPowerUp, 25, 25, 100, 250, 4},
};
// The blocks on the sheet are not in the order of the kinds: kind 3 starts at row 150, kind 4 at
// row 100. An open power-up runs through frames 0 to 14, so at ten per row it fills one row and a
// half of the next, within the 50 pixels to the next block.
const SpriteGrid openPowerUps[4] = {
    {&bPowerUp, 25, 25, 0, 0, 10},
    {&bPowerUp, 25, 25, 0, 50, 10},
    {&bPowerUp, 25, 25, 0, 150, 10},
    {&bPowerUp, 25, 25, 0, 100, 10},
};

// The vertical shift of the play field: shake plus half the ship's camera.
int FieldOffsetY() { return shakeY + zuduzov.camera / 2; }

void DrawShip() {
    const Zuduzov& ship = zuduzov;
    const int x = ship.x + shakeX;
    const int y = ship.y + FieldOffsetY();
    painter.Blit(bZuduzov.surface, x, y, 100, 42, 100, 42, 0, 0, ship.animFrame + ship.frameBase, 3);
    // The flash lasts for one drawn frame per hit: it is cleared here, through the global because
    // `ship` is const.
    if (ship.hitFlash) {
        painter.Blit(bZuduzov.surface, x - 30, y, 140, 40, 140, 40, 0, 543, 0, 1);
        zuduzov.hitFlash = false;
    }
    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Draw(shakeX, FieldOffsetY());
}

void DrawEnemies() {
    for (int i = 1; i < EnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        if (enemy.inactive) continue;
        const EnemySprite* sprite = EnemySpriteOf(enemy.type);
        if (sprite == nullptr) continue;
        const int x = static_cast<int>(enemy.x + shakeX);
        const int y = static_cast<int>(enemy.y + FieldOffsetY());
        painter.Blit(sprite->sheet->surface, x, y, enemy.width, enemy.height, enemy.width,
                     enemy.height, sprite->originX, sprite->originY, enemy.CurrentFrame(),
                     sprite->perRow);
    }
}

void DrawActiveEmitters(ParticleSystem* emitters, int count) {
    for (int i = 0; i < count; ++i)
        if (emitters[i].IsActive()) emitters[i].Draw(shakeX, FieldOffsetY());
}

void DrawExplosions() {
    for (int i = 1; i < ExplosionSlotsInUse; ++i) {
        const ExplosionSlot& slot = explosionTable.slots[i];
        if (!slot.active) continue;
        const SpriteGrid* grid = ExplosionGrid(slot.type);
        if (grid != nullptr) DrawCell(*grid, slot.x + shakeX, slot.y + FieldOffsetY(), slot.frame);
    }
}

void DrawPowerUps() {
    for (const PowerUp& powerUp : powerUps) {
        // The range check protects the index below: a type of 0, the default, would read entry -1.
        if (!powerUp.active || powerUp.type < 1 || powerUp.type > 4) continue;
        const SpriteGrid* grids = powerUp.capsule ? closedPowerUps : openPowerUps;
        DrawCell(grids[powerUp.type - 1], powerUp.x + shakeX, powerUp.y + FieldOffsetY(),
                 powerUp.frame);
    }
}

void DrawStatusBar() {
    const Zuduzov& ship = zuduzov;
    // The strip does not shake. When the shake moves the status picture right or down, the gap
    // beside it shows black in these rows instead of play-field objects.
    const platform::Rect strip = {0, 0, 800, 80};
    painter.FillRect(&strip, 0, 0, 0);
    painter.Blit(bStatus.surface, shakeX, shakeY, 800, 103, 800, 103, 0, 0, 0, 1);
    // The blink only ever hides the last life: a flag left up when that life
    // was lost must not hide the digit of the next game.
    if (!lifeBlink || ship.lives != 1)
        painter.Blit(bStatus.surface, shakeX + 210, shakeY, 94, 103, 94, 103, 0, 103, ship.lives, 6);
    // Each icon below is frame 0 of the matching open power-up in openPowerUps: guns at row 0,
    // mega charge at 150, speed boost at 100.
    if (ship.shotsPerFire > 1)
        painter.Blit(bPowerUp.surface, shakeX + 418, shakeY + 22, 25, 25, 20, 20, 0, 0, 0, 1);
    // The source strip grows with the charge; the icon stays 20 x 20.
    if (ship.megaCharge > 0)
        painter.Blit(bPowerUp.surface, shakeX + 454, shakeY + 22, 25, ship.megaCharge * 5, 20, 20,
                     0, 150, 0, 1);
    if (ship.speedBoost)
        painter.Blit(bPowerUp.surface, shakeX + 418, shakeY + 52, 25, 25, 20, 20, 0, 100, 0, 1);
}

// The colours are added to the bar picture's pixels.
void DrawBars() {
    const Zuduzov& ship = zuduzov;
    if (painter.LockBackBuffer() != 1) return;
    // Energy sets both length and shade: 100 gives 70 columns (23 to 92) with 100 added to green,
    // 50 gives 35 columns with 50 added. At zero or below nothing is drawn.
    for (int px = 23; px < 23 + 0.7 * ship.energy; ++px)
        for (int py = 45; py <= 55; ++py) painter.AddPixel(px + shakeX, py + shakeY, 0, ship.energy, 0);
    // Grows upward from row 83 and turns from red to green: heat 20 fills rows 83 to 70 and adds
    // red 160, green 70; heat 100 fills rows 83 to 14 and adds red 0, green 150.
    for (int px = 344; px <= 355; ++px)
        for (int py = 83; py > 83 - 0.7 * ship.heat; --py)
            painter.AddPixel(px + shakeX, py + shakeY, 200 - 2 * ship.heat, ship.heat + 50, 0);
    painter.UnlockBackBuffer();
}

void DrawNumber(int32_t value, int x, int y) {
    std::snprintf(numberText, sizeof numberText, "%d", value);
    fontWhite.DrawText(numberText, x, y, 7, 7);
}

// Centred in signed arithmetic: a line wider than the screen starts left of
// it and the blit clips both ends, rather than the line vanishing.
int CentredLeft(const char* text, int32_t size) {
    // 20 characters of size 8 are 160 wide and start at 320; 120 of them are 960 wide and start at
    // -80. Without the cast the unsigned strlen result would make that difference wrap.
    const int64_t width = static_cast<int64_t>(std::strlen(text)) * size;
    return static_cast<int>((800 - width) >> 1);
}

void DrawTextLine(int32_t text, int32_t size, int32_t top) {
    const char* line = DemoTexts[text];
    fontWhite.DrawText(line, CentredLeft(line, size) + shakeX, top + shakeY, size, size);
}

void DrawPrompt() { fontWhite.DrawText("Weiter mit Leertaste.", 320 + shakeX, 550 + shakeY, 8, 8); }

void DrawDemoTexts() {
    const LevelRecord& step = CurrentStep();
    if (step.text1Shown) {
        DrawTextLine(step.text1, step.text1Size, step.text1Y);
        DrawPrompt();
        // This runs every frame, so the last text's index is kept to sound once per new text and
        // not once per frame.
        if (lastTextSound != step.text1) {
            PlayDirectSound(&sounds[SoundText], 0);
            lastTextSound = step.text1;
        }
    }
    if (step.text2Shown) {
        DrawPrompt();
        DrawTextLine(step.text2, step.text2Size, step.text2Y);
    }
}

}  // namespace

bool ClearScreen() {
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    painter.FillRect(&wholeScreen, 0, 0, 0);
    return true;
}

bool DrawPlayScreen() {
    // After a flip the back buffer holds an older picture, and the stars only set single pixels,
    // so everything must be wiped first.
    ClearScreen();
    starfield.Draw();
    if (zuduzov.alive) DrawShip();
    shotTable.Draw();
    DrawEnemies();
    DrawActiveEmitters(explosionEmitters, ExplosionEmitterCount);
    DrawActiveEmitters(flameEmitters, FlameEmitterCount);
    DrawExplosions();
    DrawActiveEmitters(sparkEmitters, SparkEmitterCount);
    DrawPowerUps();
    DrawStatusBar();
    // Must follow the status bar, because the bars add their colour to the pixels already there.
    DrawBars();
    DrawNumber(zuduzov.score, shakeX + 145, shakeY + 22);
    DrawDemoTexts();
    MeasureFrameRate();
    DrawNumber(fps, 500, 1);
    painter.Flip();
    return true;
}
