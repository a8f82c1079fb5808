// simrunner: plays the game on the headless host from a key script, with a
// seeded random player or with a player of fixed habit, and writes
// screenshots, the audio and a frame log.
//
//   simrunner [--script FILE | --random SEED | --player idle|weaving] [--frames N]
//             [--screenshots F,F,...] [--shots-dir DIR] [--audio FILE.wav] [--log FILE]
//
// A player of fixed habit plays one game: the run ends when it is over, or
// after --frames frames.
// Run it in the build folder (it needs data/ and demolevel.qnl there).
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "KeyScript.h"
#include "RandomPlayer.h"
#include "TourPlayer.h"
#include "Simulation.h"
#include "WavFile.h"

namespace {

struct Options {
    std::string scriptPath;
    bool randomPlayer = false;
    uint32_t seed = 0;
    bool tourPlayer = false;
    TourHabit habit = TourHabit::Idle;
    uint32_t frames = 0;   // 0: as long as the script has rules
    std::set<uint32_t> screenshots;
    std::string shotsDir = ".";
    std::string audioPath;
    std::string logPath;
};

int Usage() {
    std::fprintf(stderr,
                 "usage: simrunner [--script FILE | --random SEED | --player idle|weaving] [--frames N] "
                 "[--screenshots F,F,...] [--shots-dir DIR] [--audio FILE.wav] [--log FILE]\n");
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
                options->screenshots.insert(static_cast<uint32_t>(std::strtoul(frame.c_str(), nullptr, 10)));
        } else if (flag == "--shots-dir") {
            options->shotsDir = value;
        } else if (flag == "--audio") {
            options->audioPath = value;
        } else if (flag == "--log") {
            options->logPath = value;
        } else {
            return false;
        }
    }
    return options->randomPlayer + options->tourPlayer + !options->scriptPath.empty() == 1;
}

void WriteLogLine(std::FILE* log, const FrameState& s) {
    std::fprintf(log, "%u %s step=%d lives=%d energy=%d score=%d enemies=%d shots=%d emitters=%d\n",
                 s.frame, s.showTitle ? "title" : "game", s.scriptIndex, s.lives, s.energy, s.score,
                 s.enemies, s.shots, s.emitters);
}

}  // namespace

int main(int argc, char** argv) {
    Simulation::UseHeadlessHost();
    Options options;
    if (!ParseOptions(argc, argv, &options)) return Usage();

    KeyScript script;
    if (!options.scriptPath.empty()) {
        std::ifstream file(options.scriptPath);
        if (!file) {
            std::fprintf(stderr, "simrunner: cannot read %s\n", options.scriptPath.c_str());
            return 1;
        }
        std::stringstream text;
        text << file.rdbuf();
        std::string error;
        if (!script.Parse(text.str(), &error)) {
            std::fprintf(stderr, "simrunner: %s: %s\n", options.scriptPath.c_str(), error.c_str());
            return 1;
        }
        if (options.frames == 0) options.frames = script.LastFrame() + 1;
    }
    if (options.tourPlayer && options.frames == 0) options.frames = UINT32_MAX;
    if (options.frames == 0) return Usage();
    std::unique_ptr<RandomPlayer> player;
    if (options.randomPlayer) player = std::make_unique<RandomPlayer>(options.seed);
    TourPlayer tourPlayer(options.habit);

    std::FILE* log = options.logPath.empty() ? nullptr : std::fopen(options.logPath.c_str(), "w");
    Simulation simulation;
    if (!simulation.Start()) {
        std::fprintf(stderr, "simrunner: the game did not start\n");
        return 1;
    }
    for (uint32_t frame = 0; frame < options.frames; ++frame) {
        const bool onTitle = simulation.State().showTitle != 0;
        std::vector<uint8_t> keys = player                ? player->NextKeys(onTitle)
                                    : options.tourPlayer ? tourPlayer.NextKeys(onTitle)
                                                         : script.KeysAt(frame);
        if (tourPlayer.GameOver()) {
            if (log) std::fprintf(log, "the game is over after frame %u\n", frame - 1);
            break;
        }
        const bool running = simulation.RunFrame(keys);
        if (log) WriteLogLine(log, simulation.State());
        if (options.audioPath.empty()) simulation.ClearAudio();   // keep only what is written
        if (options.screenshots.count(frame)) {
            char name[32];
            std::snprintf(name, sizeof name, "/frame%05u.bmp", frame);
            simulation.SaveScreenshot(options.shotsDir + name);
        }
        if (!running) {
            if (log) std::fprintf(log, "the program ends after frame %u\n", frame);
            break;
        }
    }
    if (log) std::fclose(log);
    if (!options.audioPath.empty() &&
        !WriteWavFile(options.audioPath, simulation.Audio(), simulation.AudioChannels(),
                      simulation.AudioRate())) {
        std::fprintf(stderr, "simrunner: cannot write %s\n", options.audioPath.c_str());
        return 1;
    }
    return 0;
}
