// A piece of music read from a score file: tempo, instruments and every note in song order.
#pragma once

#include <string>
#include <vector>

#include "Patch.h"

namespace soundgen {

struct NoteEvent {
    int instrument;
    double startBeat;
    double lengthBeats;
    int midiNote;  // -1 for a drum hit
    double velocity;
};

struct Score {
    std::string title;
    double tempo = 120.0;  // beats per minute
    int beatsPerBar = 4;
    double reverbSize = 0.7;
    double reverbDamping = 0.5;
    double delayBeats = 0.75;
    double delayFeedback = 0.35;
    std::vector<Patch> instruments;
    std::vector<NoteEvent> events;
    double lengthBeats = 0.0;  // the whole song; it loops from its end to its start

    double SecondsPerBeat() const { return 60.0 / tempo; }
};

// Reads score text; on failure returns false with an error that names the source and the line.
bool ParseScore(const std::string& text, const std::string& sourceName, Score& score,
                std::string& error);
bool LoadScore(const std::string& path, Score& score, std::string& error);

}  // namespace soundgen
