// soundgen OUTPUT_FOLDER SCORE_FOLDER: writes every sound effect and both music tracks of the game.
#include <chrono>
#include <cmath>
#include <cstdio>
#include <string>

#include "Mastering.h"
#include "Score.h"
#include "SongRenderer.h"
#include "SoundEffects.h"
#include "WaveWriter.h"
#include "core/DataFileName.h"
#include "core/SoundFiles.h"

namespace {

// The tracks' loudness as the player hears them, level with a typical fight. The title music
// plays at -6 dB, so its file is 6 dB louder; the game music leaves room for the fights.
struct Track {
    const char* score;
    std::string_view fileName;
    double rmsDb;
    double peakDb;
};
constexpr Track kTracks[] = {{"menuemusik.score", DataFileName(TitleMusicFile), -12.0, -1.2},
                             {"spielmusik.score", DataFileName(GameMusicFile), -18.5, -5.0}};

bool WriteFailed(const std::string& path) {
    std::fprintf(stderr, "soundgen: %s: cannot be written\n", path.c_str());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: soundgen OUTPUT_FOLDER SCORE_FOLDER\n");
        return 2;
    }
    const std::string output = std::string(argv[1]) + "/";
    const std::string scores = std::string(argv[2]) + "/";
    const auto started = std::chrono::steady_clock::now();

    for (const soundgen::SoundEffect& effect : soundgen::SoundEffects()) {
        soundgen::Samples samples = effect.render();
        soundgen::NormalizePeak(samples, effect.peakDb);
        const std::string path = output + std::string(DataFileName(SoundPathOf(effect.record)));
        if (!soundgen::WriteWave(path, samples) && WriteFailed(path)) return 1;
    }
    for (const Track& track : kTracks) {
        soundgen::Score score;
        std::string error;
        if (!soundgen::LoadScore(scores + track.score, score, error)) {
            std::fprintf(stderr, "soundgen: %s\n", error.c_str());
            return 1;
        }
        soundgen::StereoSamples music = soundgen::RenderSong(score);
        const double rms = soundgen::MasterMusic(music, track.rmsDb, track.peakDb);
        const std::string path = output + std::string(track.fileName);
        if (!soundgen::WriteWave(path, music) && WriteFailed(path)) return 1;
        std::printf("soundgen: %s, %.1f s, RMS %.1f dBFS\n", std::string(track.fileName).c_str(),
                    music.left.size() / double(soundgen::kSampleRate), rms);
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu sounds in %.2f s\n",
                soundgen::SoundEffects().size() + std::size(kTracks), seconds);
    return 0;
}
