// The two intro pictures with the start sound.
#pragma once

// Blocks for 4.7 seconds, less when Space, Return or Escape skips it or the
// window is closed meanwhile.
void ShowSplash();
