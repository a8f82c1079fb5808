// The program from its command line: the options, the settings, then the game.
#pragma once

// Returns the program's exit status: 0 after --help or --version, 2 for an
// option it cannot take (said on standard error before any window opens),
// otherwise the game's own.
int Launch(int argc, const char* const* argv);
