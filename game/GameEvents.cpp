#include "game/GameEvents.h"

#include "core/GlobalObjects.h"
#include "core/Random.h"
#include "effects/EffectPresets.h"
#include "effects/ParticleSystem.h"
#include "game/Assets.h"
#include "game/GameState.h"
#include "game/Level.h"
#include "objects/Enemy.h"
#include "objects/ExplosionTable.h"
#include "objects/Zuduzov.h"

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
    scriptIndex = 0;
    zuduzov.Reset();
    return true;
}

bool EndGame() {
    ReleaseEnemyPictures();
    scriptIndex = 0;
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
        const double centreX = enemy.x + enemy.width / 2;
        const double centreY = enemy.y + enemy.height / 2;
        explosionTable.AddExplosion(static_cast<int>(centreX - 45), static_cast<int>(centreY - 45),
                                    ExplosionMedium);
        const int extra = Rand() % 50;
        const int life = Rand() % 10 + 20;
        ExplosionSparks(static_cast<int>(centreX), static_cast<int>(centreY), extra, life);
        enemy.Kill();
    }
    PlayDirectSound(&sounds[SoundMegaBomb], 0);
    shakeActive = 1;
    shakeFrames = 50;
}

void ShakeScreen(int amplitude) {
    shakeX = Rand() % amplitude - amplitude / 2;
    shakeY = Rand() % amplitude - amplitude / 2;
}
