#include "game/PlayScreen.h"

#include <cstring>

#include "core/FrameRate.h"
#include "core/GameObjects.h"
#include "core/ShellState.h"
#include "effects/ParticleSystem.h"
#include "game/DemoTexts.h"
#include "game/GameFrame.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/LevelRecord.h"
#include "game/World.h"
#include "graphics/BitmapFont.h"
#include "graphics/CellDrawing.h"
#include "graphics/Painter.h"
#include "graphics/Picture.h"
#include "objects/Enemy.h"
#include "objects/EnemyKinds.h"
#include "objects/ExplosionTable.h"
#include "objects/PowerUp.h"
#include "objects/ShotTable.h"
#include "objects/Starfield.h"
#include "objects/Zuduzov.h"

namespace {

// The top of the screen, filled black under the status bar's picture.
constexpr int StatusStripHeight = 80;

// Other explosion types are not drawn.
const CellGrid* ExplosionGrid(int type) {
    switch (type) {
    case ExplosionSmall: return &SmallExplosionCells;
    case ExplosionMedium: return &MediumExplosionCells;
    case ExplosionLarge: return &LargeExplosionCells;
    default: return nullptr;
    }
}

// The open picture of a power-up kind, also the status bar's icon of it.
const CellGrid& OpenPowerUp(int32_t kind) { return OpenPowerUpCells[kind - PowerUpGuns]; }

// The vertical shift of the play field: shake plus half the ship's camera.
int FieldOffsetY() { return gameState.shakeY + zuduzov.camera / 2; }

void DrawShip() {
    const Zuduzov& ship = zuduzov;
    const int x = ship.x + gameState.shakeX;
    const int y = ship.y + FieldOffsetY();
    DrawCell(painter, ShipCells, x, y, ship.animFrame + ship.frameBase);
    if (ship.hitFlash) {
        DrawCell(painter, ShipHitFlashCell, x - 30, y, 0);
        zuduzov.hitFlash = false;
    }
    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Draw(gameState.shakeX, FieldOffsetY());
}

void DrawEnemies() {
    for (int i = 1; i < EnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        if (enemy.inactive) continue;
        const CellGrid* sprite = EnemySpriteOf(enemy.type);
        if (sprite == nullptr) continue;
        const int x = static_cast<int>(enemy.x + gameState.shakeX);
        const int y = static_cast<int>(enemy.y + FieldOffsetY());
        DrawCell(painter, *sprite, x, y, enemy.CurrentFrame());
    }
}

void DrawActiveEmitters(ParticleSystem* emitters, int count) {
    for (int i = 0; i < count; ++i)
        if (emitters[i].IsActive()) emitters[i].Draw(gameState.shakeX, FieldOffsetY());
}

void DrawExplosions() {
    for (int i = 1; i < ExplosionSlotsInUse; ++i) {
        const ExplosionSlot& slot = explosionTable.slots[i];
        if (!slot.active) continue;
        const CellGrid* grid = ExplosionGrid(slot.type);
        if (grid != nullptr)
            DrawCell(painter, *grid, slot.x + gameState.shakeX, slot.y + FieldOffsetY(),
                     slot.frame);
    }
}

void DrawPowerUps() {
    for (const PowerUp& powerUp : powerUps) {
        if (!powerUp.active || powerUp.type < PowerUpGuns || powerUp.type > PowerUpKindCount)
            continue;
        const CellGrid& grid =
            powerUp.capsule ? CapsuleCells[powerUp.type - PowerUpGuns] : OpenPowerUp(powerUp.type);
        DrawCell(painter, grid, powerUp.x + gameState.shakeX, powerUp.y + FieldOffsetY(),
                 powerUp.frame);
    }
}

void DrawStatusBar() {
    const Zuduzov& ship = zuduzov;
    const platform::Rect strip = {0, 0, 800, StatusStripHeight};
    painter.FillRect(&strip, 0, 0, 0);
    DrawCell(painter, StatusBarPicture, gameState.shakeX, gameState.shakeY, 0);
    // The blink only ever hides the last life: a flag left up when that life
    // was lost must not hide the digit of the next game.
    if (!gameState.lifeBlink || ship.lives != 1)
        DrawCell(painter, LivesDigitCells, gameState.shakeX + 210, gameState.shakeY, ship.lives);
    constexpr int IconSize = 20;
    if (ship.shotsPerFire > 1)
        DrawCellScaled(painter, OpenPowerUp(PowerUpGuns), gameState.shakeX + 418,
                       gameState.shakeY + 22, 0, IconSize, IconSize);
    // The source strip grows with the charge; the icon stays 20 x 20.
    if (ship.megaCharge > 0) {
        CellGrid charge = OpenPowerUp(PowerUpMegaCharge);
        charge.cellHeight = ship.megaCharge * 5;
        DrawCellScaled(painter, charge, gameState.shakeX + 454, gameState.shakeY + 22, 0, IconSize,
                       IconSize);
    }
    if (ship.speedBoost)
        DrawCellScaled(painter, OpenPowerUp(PowerUpSpeedBoost), gameState.shakeX + 418,
                       gameState.shakeY + 52, 0, IconSize, IconSize);
}

// The colours are added to the bar picture's pixels.
void DrawBars() {
    const Zuduzov& ship = zuduzov;
    if (painter.LockBackBuffer() != 1) return;
    for (int px = 23; px < 23 + 0.7 * ship.energy; ++px)
        for (int py = 45; py <= 55; ++py)
            painter.AddPixel(px + gameState.shakeX, py + gameState.shakeY, 0, ship.energy, 0);
    for (int px = 344; px <= 355; ++px)
        for (int py = 83; py > 83 - 0.7 * ship.heat; --py)
            painter.AddPixel(px + gameState.shakeX, py + gameState.shakeY, 200 - 2 * ship.heat,
                             ship.heat + 50, 0);
    painter.UnlockBackBuffer();
}

void DrawNumber(int32_t value, int x, int y) { fontWhite.DrawNumber(value, x, y, 7, 7); }

// Centred in signed arithmetic: a line wider than the screen starts left of
// it and the blit clips both ends, rather than the line vanishing.
int CentredLeft(const char* text, int32_t size) {
    const int64_t width = static_cast<int64_t>(std::strlen(text)) * size;
    return static_cast<int>((800 - width) >> 1);
}

void DrawTextLine(int32_t text, int32_t size, int32_t top) {
    const char* line = DemoTexts[text];
    fontWhite.DrawText(line, CentredLeft(line, size) + gameState.shakeX, top + gameState.shakeY,
                       size, size);
}

void DrawPrompt() {
    fontWhite.DrawText("Weiter mit Leertaste.", 320 + gameState.shakeX, 550 + gameState.shakeY, 8,
                       8);
}

// The prompt only shows where Space moves the script on: a text step with
// another step after it.
bool SpaceMovesOn(const LevelRecord& step) {
    return step.isTextStep && gameState.scriptIndex < level.recordCount - 1;
}

void DrawDemoTexts() {
    const LevelRecord& step = CurrentStep();
    if (step.text1Shown) {
        DrawTextLine(step.text1, step.text1Size, step.text1Y);
        if (gameState.lastTextSound != step.text1) {
            PlayDirectSound(&sounds[SoundText], 0);
            gameState.lastTextSound = step.text1;
        }
    }
    if (step.text2Shown) DrawTextLine(step.text2, step.text2Size, step.text2Y);
    if ((step.text1Shown || step.text2Shown) && SpaceMovesOn(step)) DrawPrompt();
}

}  // namespace

bool ClearScreen() {
    const platform::Rect wholeScreen = {0, 0, 800, 600};
    painter.FillRect(&wholeScreen, 0, 0, 0);
    return true;
}

void DrawPlayField() {
    ClearScreen();
    // The status bar's strip is filled over whatever is drawn under it.
    starfield.Draw(gameState.shakeX, gameState.shakeY, zuduzov.camera, StatusStripHeight);
    if (zuduzov.alive) DrawShip();
    shotTable.Draw(gameState.shakeX, FieldOffsetY());
    DrawEnemies();
    DrawActiveEmitters(explosionEmitters, ExplosionEmitterCount);
    DrawActiveEmitters(flameEmitters, FlameEmitterCount);
    DrawExplosions();
    DrawActiveEmitters(sparkEmitters, SparkEmitterCount);
    DrawPowerUps();
    DrawStatusBar();
    DrawBars();
    DrawNumber(zuduzov.score, gameState.shakeX + 145, gameState.shakeY + 22);
    DrawDemoTexts();
    MeasureFrameRate();
    DrawNumber(shellState.fps, 500, 1);
}

bool DrawPlayScreen() {
    DrawPlayField();
    painter.Flip();
    return true;
}
