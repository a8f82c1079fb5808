// Every object with static lifetime, in the order of construction.
#include "shell/GlobalObjects.h"

// The order is fixed only because these definitions share one source file; the language sets none
// between them and dynamically initialised globals of other files.
Painter painter;
InputSystem inputSystem;
Zuduzov zuduzov;
ErrorReporter errorReporter;
Starfield starfield;
BitmapFont fontYellow;
BitmapFont fontWhite;
// The 2 is repeated in the extern declaration and in CurrentFrameState, so all three change
// together.
ParticleSystem exhaustEmitters[2];
ShotTable shotTable;
ExplosionTable explosionTable;
PowerUp powerUps[PowerUpCount];
ParticleSystem sparkEmitters[SparkEmitterCount];
ParticleSystem explosionEmitters[ExplosionEmitterCount];
ParticleSystem flameEmitters[FlameEmitterCount];
Enemy enemies[EnemyCount];
Level level;

DisplayMode displayMode = {600, 800, 16};
