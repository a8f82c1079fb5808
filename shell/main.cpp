// The program: the command line is read, then everything happens in WinMain.
#include "shell/Launcher.h"

int main(int argc, char** argv) { return Launch(argc, argv); }
