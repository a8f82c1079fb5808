// The program: everything happens in WinMain. The options choose what the
// frames read and what is written down about them:
//   --record FILE   write the game down as a recording (never over a file)
//   --replay FILE   play a recording back (Escape stops it)
//   --log FILE      a line per frame of the game's state
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/FrameLog.h"
#include "shell/PlaySession.h"
#include "shell/WinMain.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: QuarnetDemo [--record FILE | --replay FILE] [--log FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string record, replay, log;
    for (int i = 1; i < argc; ++i) {
        std::string* value = std::strcmp(argv[i], "--record") == 0   ? &record
                             : std::strcmp(argv[i], "--replay") == 0 ? &replay
                             : std::strcmp(argv[i], "--log") == 0    ? &log
                                                                     : nullptr;
        if (value == nullptr || i + 1 >= argc) return Usage();
        *value = argv[++i];
    }
    if (!record.empty() && !replay.empty()) return Usage();

    if (!log.empty() && !frameLog.Open(log)) {
        std::fprintf(stderr, "QuarnetDemo: %s: the log cannot be written (%s)\n", log.c_str(),
                     std::strerror(errno));
        return 1;
    }
    std::string error;
    if ((!record.empty() && !playSession.StartRecording(record, &error)) ||
        (!replay.empty() && !playSession.StartReplay(replay, &error))) {
        std::fprintf(stderr, "QuarnetDemo: %s\n", error.c_str());
        return 1;
    }
    return WinMain(nullptr, nullptr, nullptr, platform::SW_SHOWDEFAULT);
}
