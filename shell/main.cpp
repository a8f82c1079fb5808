// The program: everything happens in WinMain.
#include "shell/WinMain.h"

int main() { return WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT); }
