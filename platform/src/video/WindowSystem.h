// The window list and message queue's hooks for the hosts.
#pragma once

namespace platform::windowsystem {

// Forgets every class, window and queued message (a fresh headless world).
void Reset();
// The user asked to close the window: WM_CLOSE goes to the live window.
void RequestClose();

}  // namespace platform::windowsystem
