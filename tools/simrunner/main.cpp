// simrunner: plays the game on the headless host from a key script, with a
// seeded random player, with a player of fixed habit or from a recording, and
// writes screenshots, the audio, a frame log and a recording.
//
//   simrunner [--script FILE | --random SEED | --player idle|weaving | --replay FILE]
//             [--frames N] [--screenshots F,F,...] [--shots-dir DIR] [--audio FILE.wav]
//             [--log FILE] [--record FILE] [--seed N [--pace quiet|busy]]
//
// --seed N starts the virtual clock at N ms instead of 0 and lets frames run
// late by a few milliseconds now and then, drawn from N, as on a real machine:
// one where the game runs alone (quiet, the default) or a busy one. The game
// reseeds its random generator from the clock every frame, so this is the
// random start and the uneven pace a real run gets.
// A player of fixed habit plays one game: the run ends when it is over, or
// after --frames frames.
// Run it in the build folder (it needs data/ and demolevel.qnl there).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "KeyScript.h"
#include "LateFrames.h"
#include "RandomPlayer.h"
#include "Simulation.h"
#include "TourPlayer.h"
#include "WavFile.h"
#include "platform/Files.h"
#include "shell/PlaySession.h"

namespace {

struct Options {
    std::string scriptPath;
    bool randomPlayer = false;
    uint32_t seed = 0;
    bool tourPlayer = false;
    TourHabit habit = TourHabit::Idle;
    uint32_t frames = 0;  // 0: as long as the script has rules
    std::set<uint32_t> screenshots;
    std::string shotsDir = ".";
    std::string audioPath;
    std::string logPath;
    std::string replayPath;
    std::string recordPath;
    uint32_t runSeed = 0;
    bool seeded = false;  // --seed given: a clock start and late frames
    MachinePace pace = MachinePace::Quiet;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: simrunner [--script FILE | --random SEED | --player idle|weaving | "
                 "--replay FILE] [--frames N] "
                 "[--screenshots F,F,...] [--shots-dir DIR] [--audio FILE.wav] [--log FILE] "
                 "[--record FILE] [--seed N [--pace quiet|busy]]\n");
    return 2;
}

bool ParseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (i + 1 >= argc) return false;
        const std::string value = argv[++i];
        if (flag == "--script") {
            options->scriptPath = value;
        } else if (flag == "--random") {
            options->randomPlayer = true;
            options->seed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--player") {
            if (value != "idle" && value != "weaving") return false;
            options->tourPlayer = true;
            options->habit = value == "idle" ? TourHabit::Idle : TourHabit::FiringWeaving;
        } else if (flag == "--frames") {
            options->frames = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
        } else if (flag == "--screenshots") {
            std::istringstream list(value);
            for (std::string frame; std::getline(list, frame, ',');)
                options->screenshots.insert(
                    static_cast<uint32_t>(std::strtoul(frame.c_str(), nullptr, 10)));
        } else if (flag == "--shots-dir") {
            options->shotsDir = value;
        } else if (flag == "--audio") {
            options->audioPath = value;
        } else if (flag == "--log") {
            options->logPath = value;
        } else if (flag == "--replay") {
            options->replayPath = value;
        } else if (flag == "--record") {
            options->recordPath = value;
        } else if (flag == "--seed") {
            options->runSeed = static_cast<uint32_t>(std::strtoul(value.c_str(), nullptr, 10));
            options->seeded = true;
        } else if (flag == "--pace") {
            if (value != "quiet" && value != "busy") return false;
            options->pace = value == "quiet" ? MachinePace::Quiet : MachinePace::Busy;
        } else {
            return false;
        }
    }
    const int sources = int(options->randomPlayer) + int(options->tourPlayer) +
                        int(!options->scriptPath.empty()) + int(!options->replayPath.empty());
    // A replay answers with its recorded clock: a clock of its own would mean nothing.
    const bool replaying = !options->replayPath.empty();
    return sources == 1 && !(replaying && (!options->recordPath.empty() || options->seeded));
}

}  // namespace

int main(int argc, char** argv) {
    Simulation::UseHeadlessHost();
    Options options;
    if (!ParseOptions(argc, argv, &options)) return Usage();

    KeyScript script;
    if (!options.scriptPath.empty()) {
        constexpr uint64_t LargestScriptBytes = 16 * 1024 * 1024;
        std::vector<uint8_t> bytes;
        platform::FileCheck check;
        if (!platform::ReadRegularFile(options.scriptPath, LargestScriptBytes, &bytes, &check)) {
            std::fprintf(stderr, "simrunner: cannot read %s (%s)\n", options.scriptPath.c_str(),
                         platform::RefusalText(check).c_str());
            return 1;
        }
        std::string error;
        if (!script.Parse(std::string(bytes.begin(), bytes.end()), &error)) {
            std::fprintf(stderr, "simrunner: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 1;
        }
        if (options.frames == 0) options.frames = script.LastFrame() + 1;
    }
    std::string error;
    if (!options.replayPath.empty()) {
        if (!playSession.StartReplay(options.replayPath, &error)) {
            std::fprintf(stderr, "simrunner: %s\n", error.c_str());
            return 1;
        }
        // A replay runs until its recording ends.
        if (options.frames == 0) options.frames = UINT32_MAX;
    }
    if (options.tourPlayer && options.frames == 0) options.frames = UINT32_MAX;
    if (options.frames == 0) return Usage();
    std::unique_ptr<RandomPlayer> player;
    if (options.randomPlayer) player = std::make_unique<RandomPlayer>(options.seed);
    TourPlayer tourPlayer(options.habit);

    if (!options.logPath.empty() &&
        !frameLog.Open(options.logPath, FrameLog::Creation::ReplaceAny, &error)) {
        std::fprintf(stderr, "simrunner: %s\n", error.c_str());
        return 1;
    }
    if (!options.recordPath.empty() && !playSession.StartRecording(options.recordPath, &error)) {
        std::fprintf(stderr, "simrunner: %s\n", error.c_str());
        return 1;
    }
    LateFrames lateFrames(options.runSeed, options.pace);
    if (options.seeded) lateFrames.StartClock();
    Simulation simulation;
    if (!simulation.Start()) {
        std::fprintf(stderr, "simrunner: the game did not start\n");
        return 1;
    }
    for (uint32_t frame = 0; frame < options.frames; ++frame) {
        const bool onTitle = simulation.State().showTitle != 0;
        std::vector<uint8_t> keys;
        if (player) {
            keys = player->NextKeys(onTitle);
        } else if (options.tourPlayer) {
            keys = tourPlayer.NextKeys(onTitle);
            if (tourPlayer.GameOver()) break;
        } else if (options.replayPath.empty()) {
            keys = script.KeysAt(frame);
        }
        if (options.seeded) lateFrames.DelayNextFrame();
        const bool running = simulation.RunFrame(keys);
        if (options.audioPath.empty()) simulation.ClearAudio();  // keep only what is written
        if (options.screenshots.count(frame)) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame%05u.bmp", frame);
            simulation.SaveScreenshot(options.shotsDir + name);
        }
        if (!running) break;
    }
    // A run that stops at its frame count ends here; one that ended closed these already.
    simulation.Stop();
    if (playSession.DivergedAt() != 0) return 3;
    if (!options.audioPath.empty() &&
        !WriteWavFile(options.audioPath, simulation.Audio(), simulation.AudioChannels(),
                      simulation.AudioRate())) {
        std::fprintf(stderr, "simrunner: cannot write %s\n", options.audioPath.c_str());
        return 1;
    }
    return 0;
}
