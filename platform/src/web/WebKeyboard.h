// The browser host's keyboard: the page's key events kept as a 256-byte
// state by PC key code.
#pragma once

namespace platform::webkeyboard {

// Listens to the page's key events (once).
void Listen();
// Every key up, as when the page loses the focus.
void ReleaseAll();

}  // namespace platform::webkeyboard
