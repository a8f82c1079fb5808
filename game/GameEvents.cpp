#include "game/GameEvents.h"

#include "core/GameObjects.h"
#include "core/Random.h"
#include "effects/EffectPresets.h"
#include "effects/ParticleSystem.h"
#include "game/Assets.h"
#include "game/CentreBlasts.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "game/World.h"
#include "objects/Enemy.h"
#include "objects/ExplosionTable.h"
#include "objects/Zuduzov.h"
#include "platform/Clock.h"

bool NewGame() {
    // LoadLevel has already told the player when the file cannot be read; an
    // empty script cannot be played either, so the shell stays on the title.
    if (!level.LoadLevel() || level.recordCount < 1) return false;
    LoadEnemyPictures();
    for (Enemy& enemy : enemies) enemy.Kill();
    for (ParticleSystem& emitter : explosionEmitters) emitter.Reset();
    for (ParticleSystem& emitter : sparkEmitters) emitter.Reset();
    for (ParticleSystem& emitter : flameEmitters) emitter.Reset();
    explosionTable.Clear();
    gameState.scriptIndex = 0;
    // The Space that started the game is still held: it must not move the first text on.
    gameState.textAdvanceTime = platform::TimeGetTime();
    zuduzov.Reset();
    return true;
}

bool EndGame() {
    ReleaseEnemyPictures();
    gameState.scriptIndex = 0;
    return true;
}

void MegaBomb() {
    int explosionSounds = 0;
    for (int i = 1; i < EnemyCount; ++i) {
        Enemy& enemy = enemies[i];
        if (enemy.inactive) continue;
        if (explosionSounds < 9) {
            PlayDirectSound(&sounds[SoundExplosion], 0);
            explosionSounds += 1;
        }
        ExplosionAtCentre(enemy, ExplosionMedium, 45);
        SparksAtCentre(enemy, 50);
        enemy.Kill();
    }
    PlayDirectSound(&sounds[SoundMegaBomb], 0);
    gameState.shakeActive = 1;
    gameState.shakeFrames = 50;
}

void ShakeScreen(int amplitude) {
    gameState.shakeX = Rand() % amplitude - amplitude / 2;
    gameState.shakeY = Rand() % amplitude - amplitude / 2;
}
