/*
 * Reads a text score from top to bottom and turns it into timed note events. Statement handles
 * each line that has content: it adds instruments to the score, keeps patterns aside as checked
 * text tokens, and on a song line has Place lay those patterns end to end as events measured in
 * beats. Because the text is read once, a name has to be defined before a line uses it. The first
 * error stops the reading, and its message carries the source name and a line number.
 */
#include "Score.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

namespace soundgen {
namespace {

using Bar = std::vector<std::string>;

// bars and barLines grow together, so barLines[b] is the source line of bars[b]. The instrument is
// an index into score.instruments.
struct Track {
    int instrument;
    std::vector<Bar> bars;
    std::vector<int> barLines;  // where each bar was written, for messages
};

// Bars stay as tokens here rather than events, because a song can place the same pattern several
// times at different beats.
struct Pattern {
    std::vector<Track> tracks;
    int line = 0;
};

std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

// "#" starts a comment at the start of a line or after a space; in "F#4" it is a sharp.
std::string WithoutComment(const std::string& raw) {
    for (size_t i = 0; i < raw.size(); ++i) {
        // The cast matters for bytes above 127: where char is signed they are negative, and
        // isspace is not defined for them.
        if (raw[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(raw[i - 1])))) {
            return raw.substr(0, i);
        }
    }
    return raw;
}

// strtod stops at the first character it cannot use, so the end check rejects "12x" and accepts
// "12". value is overwritten even when the result is false.
bool ToNumber(const std::string& text, double& value) {
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return !text.empty() && end && *end == '\0';
}

// "C4", "F#3", "Bb2": the MIDI note number, or -1.
int NoteNumber(const std::string& name) {
    static const int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') {
        return -1;
    }
    int note = kSemitones[name[0] - 'A'];
    size_t i = 1;
    if (name[i] == '#') {
        ++note, ++i;
    } else if (name[i] == 'b') {
        --note, ++i;
    }
    // Exactly one digit has to follow the letter and its accidental, and nothing after it: "C",
    // "C#" and "C10" all fail.
    if (i + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[i]))) {
        return -1;
    }
    // Octave 0 starts at 12, so C4 is 0 + 12 * 5 = 60 and F#3 is 6 + 12 * 4 = 54. The lowest
    // result is Cb0 at 11, which leaves -1 free to mean failure.
    return note + 12 * (name[i] - '0' + 1);
}

class Parser {
public:
    Parser(const std::string& sourceName, Score& target) : source(sourceName), score(target) {}

    bool Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        while (std::getline(in, raw)) {
            // Counted before blank and comment lines are skipped, so messages give the line as an
            // editor shows it.
            ++line;
            const std::string content = WithoutComment(raw);
            if (Words(content).empty()) {
                continue;
            }
            if (!Statement(content)) {
                return false;
            }
        }
        if (current) {
            return Fail("pattern '" + currentName + "' has no 'end'");
        }
        // A song made only of patterns without bars leaves lengthBeats at 0 and is refused like a
        // missing song line.
        if (!songSeen || score.lengthBeats <= 0.0) {
            return Fail("no 'song' line gives the order of patterns with bars in them");
        }
        return true;
    }

    std::string error;

private:
    // Returns false so that callers can report and leave in one statement. The message uses the
    // current value of line, which Place moves back to the bar at fault before it calls this.
    bool Fail(const std::string& message) {
        error = source + ":" + std::to_string(line) + ": " + message;
        return false;
    }

    bool Statement(const std::string& content) {
        const std::vector<std::string> words = Words(content);
        const std::string& keyword = words[0];
        // Inside a pattern only a lone "end" is a keyword. Other lines are read as tracks, so an
        // instrument may be called "tempo", and a song line before the "end" is looked up as an
        // instrument.
        if (current) {
            if (keyword == "end" && words.size() == 1) {
                current = nullptr;
                return true;
            }
            return TrackLine(content);
        }
        if (keyword == "title") {
            score.title = content.substr(content.find("title") + 5);
            return true;
        }
        // Place reads beatsPerBar while a song line is being parsed, so "beats" affects only the
        // song lines below it. Events are timed in beats, so placing them does not depend on the
        // tempo.
        if (keyword == "tempo" || keyword == "beats") {
            double value = 0.0;
            if (words.size() != 2 || !ToNumber(words[1], value) || value <= 0.0 || value > 400.0) {
                return Fail("'" + keyword + "' needs one positive number");
            }
            keyword == "tempo" ? score.tempo = value : score.beatsPerBar = static_cast<int>(value);
            return true;
        }
        if (keyword == "reverb" || keyword == "delay") {
            return Settings(words, keyword == "reverb" ? 1 : 2);
        }
        if (keyword == "instrument") {
            return Instrument(words);
        }
        if (keyword == "pattern") {
            if (words.size() != 2 || patterns.count(words[1])) {
                return Fail("'pattern' needs a new name");
            }
            currentName = words[1];
            // Adding to a std::map does not move its elements, so this pointer stays good until
            // "end" clears it.
            current = &patterns[currentName];
            current->line = line;
            return true;
        }
        if (keyword == "song") {
            return Song(words);
        }
        return Fail("unknown statement '" + keyword + "'");
    }

    // key=value pairs of the reverb (kind 1) or the delay (kind 2).
    bool Settings(const std::vector<std::string>& words, int kind) {
        // Starts at 1 to pass over the keyword. Each pair is stored as soon as it is read, so
        // pairs before a bad one have already changed the score.
        for (size_t i = 1; i < words.size(); ++i) {
            const size_t equals = words[i].find('=');
            double value = 0.0;
            if (equals == std::string::npos || !ToNumber(words[i].substr(equals + 1), value) ||
                value < 0.0) {
                return Fail("expected key=number, found '" + words[i] + "'");
            }
            const std::string key = words[i].substr(0, equals);
            double* target = nullptr;
            if (kind == 1 && key == "size") target = &score.reverbSize;
            if (kind == 1 && key == "damping") target = &score.reverbDamping;
            if (kind == 2 && key == "beats") target = &score.delayBeats;
            if (kind == 2 && key == "feedback") target = &score.delayFeedback;
            if (!target) {
                return Fail("unknown setting '" + key + "'");
            }
            *target = value;
        }
        return true;
    }

    bool Instrument(const std::vector<std::string>& words) {
        if (words.size() < 2 || FindInstrument(words[1]) >= 0) {
            return Fail("'instrument' needs a new name");
        }
        // Filled on the side from the Patch defaults and added to the score only once all its
        // properties are accepted. When a key is given twice, the later value wins.
        Patch patch;
        patch.name = words[1];
        for (size_t i = 2; i < words.size(); ++i) {
            const size_t equals = words[i].find('=');
            if (equals == std::string::npos) {
                return Fail("expected key=value, found '" + words[i] + "'");
            }
            if (!Property(patch, words[i].substr(0, equals), words[i].substr(equals + 1))) {
                return false;
            }
        }
        score.instruments.push_back(patch);
        return true;
    }

    bool Property(Patch& patch, const std::string& key, const std::string& value) {
        static const std::map<std::string, Wave> kWaves = {{"sine", Wave::Sine},
                                                           {"triangle", Wave::Triangle},
                                                           {"saw", Wave::Saw},
                                                           {"square", Wave::Square},
                                                           {"pulse", Wave::Pulse}};
        static const std::map<std::string, DrumKind> kDrums = {
            {"kick", DrumKind::Kick},       {"snare", DrumKind::Snare},
            {"clap", DrumKind::Clap},       {"hihat", DrumKind::HiHat},
            {"openhat", DrumKind::OpenHat}, {"shaker", DrumKind::Shaker},
            {"crash", DrumKind::Crash},     {"tom", DrumKind::Tom}};
        if (key == "wave" || key == "drum") {
            if (key == "wave" && kWaves.count(value)) {
                patch.wave = kWaves.at(value);
                return true;
            }
            if (key == "drum" && kDrums.count(value)) {
                patch.drum = kDrums.at(value);
                return true;
            }
            return Fail("unknown " + key + " '" + value + "'");
        }
        double number = 0.0;
        if (!ToNumber(value, number)) {
            return Fail("'" + key + "' needs a number, found '" + value + "'");
        }
        // Built anew on each call because it points into this particular patch; the two name
        // tables above can be static since they hold plain values.
        const std::map<std::string, double*> numbers = {{"tune", &patch.tune},
                                                        {"detune", &patch.detune},
                                                        {"spread", &patch.spread},
                                                        {"width", &patch.width},
                                                        {"sub", &patch.sub},
                                                        {"attack", &patch.amp.attack},
                                                        {"decay", &patch.amp.decay},
                                                        {"sustain", &patch.amp.sustain},
                                                        {"release", &patch.amp.release},
                                                        {"cutoff", &patch.cutoff},
                                                        {"envelope", &patch.envelope},
                                                        {"fdecay", &patch.filterDecay},
                                                        {"resonance", &patch.resonance},
                                                        {"vibrato", &patch.vibrato},
                                                        {"rate", &patch.vibratoRate},
                                                        {"drive", &patch.drive},
                                                        {"gate", &patch.gate},
                                                        {"volume", &patch.volume},
                                                        {"pan", &patch.pan},
                                                        {"reverb", &patch.reverb},
                                                        {"delay", &patch.delay}};
        if (key == "voices" || key == "octave") {
            // Comparing with the truncated value rejects fractions such as 2.5. voices is limited
            // to 1 to 16, while octave may also be zero or negative.
            if (number != static_cast<int>(number) ||
                (key == "voices" && (number < 1 || number > 16))) {
                return Fail("'" + key + "' needs a whole number");
            }
            (key == "voices" ? patch.voices : patch.octave) = static_cast<int>(number);
            return true;
        }
        if (!numbers.count(key)) {
            return Fail("unknown instrument property '" + key + "'");
        }
        *numbers.at(key) = number;
        return true;
    }

    // The index stays valid for tracks and events because instruments are only ever appended. A
    // linear search also serves as the test for duplicate names.
    int FindInstrument(const std::string& name) const {
        for (size_t i = 0; i < score.instruments.size(); ++i) {
            if (score.instruments[i].name == name) {
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    // "name | bar | bar ...": more bars for one instrument of the open pattern.
    bool TrackLine(const std::string& content) {
        const size_t firstBar = content.find('|');
        const std::vector<std::string> head = Words(content.substr(0, firstBar));
        if (firstBar == std::string::npos || head.size() != 1) {
            return Fail("expected 'instrument | bar | bar ...' or 'end'");
        }
        const int instrument = FindInstrument(head[0]);
        if (instrument < 0) {
            return Fail("unknown instrument '" + head[0] + "'");
        }
        // Lines for the same instrument join up: "lead | C4 | D4" followed by "lead | E4" gives
        // one track of three bars.
        Track* track = nullptr;
        for (Track& t : current->tracks) {
            if (t.instrument == instrument) track = &t;
        }
        if (!track) {
            current->tracks.push_back({instrument, {}, {}});
            track = &current->tracks.back();
        }
        std::istringstream bars(content.substr(firstBar + 1));
        for (std::string text; std::getline(bars, text, '|');) {
            Bar bar = Words(text);
            // Empty pieces are dropped, so a closing "|" adds no bar. A silent bar has to be
            // written with a rest, as in "| . |".
            if (bar.empty()) {
                continue;
            }
            // The earlier bar may come from a previous line of this track. It is copied in full,
            // so "%" can follow "%", and it needs no second check. A "%" among other tokens goes
            // to CheckBar, which refuses it.
            if (bar.size() == 1 && bar[0] == "%") {
                if (track->bars.empty()) {
                    return Fail("'%' repeats the bar before it, and there is none");
                }
                bar = track->bars.back();
            } else if (!CheckBar(bar, score.instruments[instrument].drum != DrumKind::None)) {
                return false;
            }
            track->bars.push_back(bar);
            track->barLines.push_back(line);
        }
        return true;
    }

    // Checks tokens while their source line is still current, so AddNotes can later convert them
    // without handling errors. A "~" passes here even with nothing to hold, since the note may lie
    // in an earlier bar; Place finds out.
    bool CheckBar(const Bar& bar, bool drum) {
        for (const std::string& token : bar) {
            if (token == "." || token == "~") {
                continue;
            }
            if (drum) {
                if (token != "x" && token != "X" && token != "o") {
                    return Fail("a drum plays x, X (accent) or o (soft), not '" + token + "'");
                }
                continue;
            }
            std::istringstream notes(token);
            for (std::string note; std::getline(notes, note, '+');) {
                if (NoteNumber(note) < 0) {
                    return Fail("'" + note +
                                "' is not a note (C4, F#3, Bb2; chords joined with +)");
                }
            }
        }
        return true;
    }

    // Places patterns at once, so "intro verse*2" adds intro and then verse twice. A second song
    // line carries on from where the first one ended.
    bool Song(const std::vector<std::string>& words) {
        if (words.size() < 2) {
            return Fail("'song' needs the patterns in playing order");
        }
        for (size_t i = 1; i < words.size(); ++i) {
            std::string name = words[i];
            double repeats = 1.0;
            const size_t star = name.find('*');
            if (star != std::string::npos) {
                if (!ToNumber(name.substr(star + 1), repeats) || repeats < 1.0 || repeats > 64.0) {
                    return Fail("'" + words[i] + "': repeat as name*count");
                }
                name = name.substr(0, star);
            }
            if (!patterns.count(name)) {
                return Fail("unknown pattern '" + name + "'");
            }
            for (int r = 0; r < static_cast<int>(repeats); ++r) {
                if (!Place(patterns.at(name))) {
                    return false;
                }
            }
        }
        songSeen = true;
        return true;
    }

    // Turns a pattern's bars into notes from the current end of the song on.
    bool Place(const Pattern& pattern) {
        // The longest track sets the pattern's length, and the others have to match it; a short
        // track is an error rather than being padded with silence.
        size_t barCount = 0;
        for (const Track& track : pattern.tracks) {
            barCount = std::max(barCount, track.bars.size());
        }
        for (const Track& track : pattern.tracks) {
            if (track.bars.size() != barCount) {
                line = track.barLines.back();
                return Fail("'" + score.instruments[track.instrument].name + "' has " +
                            std::to_string(track.bars.size()) + " bars, the pattern " +
                            std::to_string(barCount));
            }
            // Holds indices into score.events, not pointers, because adding events can move the
            // vector's contents. It starts empty for each track and placement, so a note can be
            // held across bars but not into the next pattern.
            std::vector<size_t> open;  // notes still sounding, extended by ~
            for (size_t b = 0; b < track.bars.size(); ++b) {
                const Bar& bar = track.bars[b];
                // The tokens share the bar evenly: with 4 beats, eight tokens last 0.5 beats each.
                // TrackLine stores no empty bars, so the divisor is at least 1.
                const double step = static_cast<double>(score.beatsPerBar) / bar.size();
                for (size_t s = 0; s < bar.size(); ++s) {
                    // With 16 beats already placed, 4 beats per bar and eight tokens, the fourth
                    // token of the second bar starts at 16 + 4 + 3 * 0.5 = 21.5.
                    const double start = score.lengthBeats + (b * score.beatsPerBar) + s * step;
                    if (bar[s] == "~") {
                        if (open.empty()) {
                            line = track.barLines[b];
                            return Fail("'~' holds a note, but '" +
                                        score.instruments[track.instrument].name +
                                        "' plays none here");
                        }
                        // Adds the step of the bar that holds the "~", which may differ from the
                        // step the note began with. In a bar of 4 beats, "C4 ~ ~ ." gives a note
                        // of 3 beats.
                        for (size_t e : open) score.events[e].lengthBeats += step;
                        continue;
                    }
                    // A rest or a new note ends whatever was sounding, so a "~" right after a rest
                    // is an error.
                    open.clear();
                    if (bar[s] == ".") {
                        continue;
                    }
                    AddNotes(track.instrument, bar[s], start, step, open);
                }
            }
        }
        // Moved on only after the last track, since all tracks of the pattern count their starts
        // from the same beat.
        score.lengthBeats += static_cast<double>(barCount * score.beatsPerBar);
        return true;
    }

    // Appends the events for one token and lists them in open, which the caller has just cleared,
    // so that a following "~" can lengthen them.
    void AddNotes(int instrument, const std::string& token, double start, double step,
                  std::vector<size_t>& open) {
        const bool drum = score.instruments[instrument].drum != DrumKind::None;
        if (drum) {
            // A drum hit has no pitch, so its note is -1. Its plain "x" gets 0.8, the same
            // velocity as the pitched notes below.
            const double velocity = token == "X" ? 1.0 : token == "o" ? 0.45 : 0.8;
            open.push_back(score.events.size());
            score.events.push_back({instrument, start, step, -1, velocity});
            return;
        }
        // A chord such as "C4+E4+G4" becomes three events with the same start and length, and a
        // "~" after it extends all three.
        std::istringstream notes(token);
        for (std::string note; std::getline(notes, note, '+');) {
            open.push_back(score.events.size());
            score.events.push_back({instrument, start, step, NoteNumber(note), 0.8});
        }
    }

    std::string source;
    Score& score;
    int line = 0;
    std::map<std::string, Pattern> patterns;
    // Set between a "pattern" line and its "end", null otherwise. Statement uses it to choose how
    // to read a line, and Run to notice a pattern left open.
    Pattern* current = nullptr;
    std::string currentName;
    bool songSeen = false;
};

}  // namespace

bool ParseScore(const std::string& text, const std::string& sourceName, Score& score,
                std::string& error) {
    // Clears what an earlier load left behind. After a failure the score holds whatever was read
    // before the error, so it is complete only when this returns true.
    score = Score{};
    Parser parser(sourceName, score);
    if (!parser.Run(text)) {
        error = parser.error;
        return false;
    }
    return true;
}

// The path doubles as the source name in messages. If the file cannot be opened, score keeps its
// old contents, because the reset happens in ParseScore.
bool LoadScore(const std::string& path, Score& score, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    // Copies the whole file in one go. An empty file yields an empty string, which Run refuses
    // because it has no song line.
    text << in.rdbuf();
    return ParseScore(text.str(), path, score, error);
}

}  // namespace soundgen
