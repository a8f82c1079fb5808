// Every object with static lifetime, in the order of construction.
#include "shell/AllObjects.h"

#include "core/ShellState.h"
#include "game/GameState.h"
#include "shell/FocusPause.h"
#include "shell/GameOver.h"
#include "shell/HighScores.h"
#include "shell/PauseSign.h"
#include "shell/Screenshots.h"
#include "shell/StartUp.h"
#include "shell/TitleTurns.h"
#include "shell/VolumeSign.h"

// Within one source file the language constructs globals in the order they are written and
// destroys them in reverse, so moving a line here changes both orders.
Painter painter;
InputSystem inputSystem;
Zuduzov zuduzov;
ErrorReporter errorReporter;
Starfield starfield;
BitmapFont fontYellow;
BitmapFont fontWhite;
ParticleSystem exhaustEmitters[2];
ShotTable shotTable;
ExplosionTable explosionTable;
PowerUp powerUps[PowerUpCount];
ParticleSystem sparkEmitters[SparkEmitterCount];
ParticleSystem explosionEmitters[ExplosionEmitterCount];
ParticleSystem flameEmitters[FlameEmitterCount];
Enemy enemies[EnemyCount];
Level level;

// Plain objects are reset by assigning a freshly constructed value, while the particle systems and
// the level are cleared in place by their own methods.
void ResetGlobals() {
    zuduzov = Zuduzov{};
    for (ParticleSystem& exhaust : exhaustEmitters) exhaust.Reset();
    shotTable = ShotTable{};
    explosionTable = ExplosionTable{};
    for (PowerUp& powerUp : powerUps) powerUp = PowerUp{};
    for (ParticleSystem& emitter : sparkEmitters) emitter.Reset();
    for (ParticleSystem& emitter : explosionEmitters) emitter.Reset();
    for (ParticleSystem& emitter : flameEmitters) emitter.Reset();
    for (Enemy& enemy : enemies) enemy = Enemy{};
    level.FreeLevel();
    ResetGameState();
    ResetShellState();
    ResetScreenshotCount();
    startUpFailed = false;
    // Only the key map is replaced. Assigning a whole new InputSystem would also throw away the
    // devices, which have to survive a reset.
    inputSystem.keyMap = KeyMap{};
    focusPause = FocusPause{};
    gameOver = GameOver{};
    highScores = HighScores{};
    pauseSign = PauseSign{};
    titleTurns = TitleTurns{};
    volumeSign = VolumeSign{};
}
