/*
 * Holds the one shared shell state; a reset assigns the defaults in place.
 */
#include "core/ShellState.h"

ShellState shellState;

void ResetShellState() { shellState = ShellState{}; }
