// Stop requests from outside the program: SIGTERM, SIGINT (Ctrl+C) and
// SIGHUP (its terminal was closed). Each is taken as the player's close of
// the window at the next look at the message queue (PeekMessage,
// IsWindowClosing), so the game ends as it does then, its recording whole.
//
// While a message box waits for a click nothing looks at the queue: then
// `endNow` runs on a thread of its own (the box still open, the program
// waiting behind it) and the process exits at once with the status it
// returns. A stop asked before a box opens shows that box on standard error
// only. The browser host has no such signals.
#pragma once

namespace platform {

// Installs the handlers, once; a later call only replaces `endNow`.
void CatchStopSignals(int (*endNow)());

}  // namespace platform
