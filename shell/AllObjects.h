// The global objects of core/GlobalObjects.h with the headers of all their
// types, for the shell and the tests, which touch nearly all of them.
#pragma once

#include "core/GameObjects.h"
#include "effects/ParticleSystem.h"
#include "game/ErrorReporter.h"
#include "game/Level.h"
#include "game/World.h"
#include "graphics/BitmapFont.h"
#include "graphics/DisplayMode.h"
#include "graphics/Painter.h"
#include "graphics/Picture.h"
#include "input/InputSystem.h"
#include "objects/Enemy.h"
#include "objects/ExplosionTable.h"
#include "objects/PowerUp.h"
#include "objects/ShotTable.h"
#include "objects/Starfield.h"
#include "objects/Zuduzov.h"

// The keyboard, mouse and controller devices; only the shell reads them.
extern InputSystem inputSystem;

// The game's objects, the game's and the shell's globals back to their state
// at the start of the program, as a test or a new simulation run needs them.
// Devices, loaded pictures, fonts and sounds, the star field and the random
// generator are left alone: each test and run sets up those it uses.
void ResetGlobals();
