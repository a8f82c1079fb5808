// The score format: readable errors that name the file and line, and notes placed where the bars
// put them.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "Score.h"
#include "SongRenderer.h"

namespace {

using soundgen::NoteEvent;
using soundgen::Score;

const std::string kHeader =
    "tempo 120\n"
    "instrument lead wave=sine attack=0.001 release=0.4\n"
    "instrument kick drum=kick\n";

struct BadScore {
    const char* body;
    int line;
    const char* words;
};

TEST(Score, NamesTheFileAndLineOfEachMistake) {
    const BadScore cases[] = {
        {"pattern a\nlead | H4 |\nend\nsong a\n", 5, "'H4' is not a note"},
        {"pattern a\nlead | C4 | D4 |\nkick | x |\nend\nsong a\n", 6, "has 1 bars, the pattern 2"},
        {"pattern a\nlead | ~ C4 |\nend\nsong a\n", 5, "'~' holds a note"},
        {"pattern a\nbass | C2 |\nend\nsong a\n", 5, "unknown instrument 'bass'"},
        {"pattern a\nkick | C4 |\nend\nsong a\n", 5, "a drum plays x"},
        {"pattern a\nlead | % |\nend\nsong a\n", 5, "'%' repeats"},
        {"instrument pad wave=saw cutof=300\n", 4, "unknown instrument property 'cutof'"},
        {"instrument pad wave=organ\n", 4, "unknown wave 'organ'"},
        {"pattern a\nlead | C4 |\n", 5, "has no 'end'"},
        {"pattern a\nlead | C4 |\nend\nsong a b\n", 7, "unknown pattern 'b'"},
        {"pattern a\nlead | C4 |\nend\n", 6, "no 'song' line"},
        {"tempo fast\n", 4, "'tempo' needs one positive number"},
    };
    for (const BadScore& bad : cases) {
        Score score;
        std::string error;
        EXPECT_FALSE(soundgen::ParseScore(kHeader + bad.body, "test.score", score, error))
            << bad.body;
        EXPECT_NE(error.find("test.score:" + std::to_string(bad.line) + ": "), std::string::npos)
            << error;
        EXPECT_NE(error.find(bad.words), std::string::npos) << error;
    }
}

TEST(Score, AMissingFileIsNamed) {
    Score score;
    std::string error;
    EXPECT_FALSE(soundgen::LoadScore("/nonexistent/tune.score", score, error));
    EXPECT_EQ(error, "/nonexistent/tune.score: cannot be read");
}

TEST(Score, PlacesStepsChordsHoldsRepeatsAndSongOrder) {
    const std::string text = kHeader +
                             "pattern a   # a comment; F#4 below is a sharp, not a comment\n"
                             "lead | C4+E4 ~ F#4 ~ | ~ . . Bb3 |\n"
                             "kick | x . X o | % |\n"
                             "end\n"
                             "song a*2\n";
    Score score;
    std::string error;
    ASSERT_TRUE(soundgen::ParseScore(text, "test.score", score, error)) << error;
    EXPECT_DOUBLE_EQ(score.lengthBeats, 16.0);
    // Per pass: the chord (2 notes), F#4, Bb3 and six kicks.
    ASSERT_EQ(score.events.size(), 20u);
    const NoteEvent& c4 = score.events[0];
    EXPECT_EQ(c4.midiNote, 60);
    EXPECT_DOUBLE_EQ(c4.lengthBeats, 2.0);
    EXPECT_EQ(score.events[1].midiNote, 64);
    // F#4 is held over the bar line and ended by the rest.
    const NoteEvent& fsharp = score.events[2];
    EXPECT_EQ(fsharp.midiNote, 66);
    EXPECT_DOUBLE_EQ(fsharp.startBeat, 2.0);
    EXPECT_DOUBLE_EQ(fsharp.lengthBeats, 3.0);
    EXPECT_EQ(score.events[3].midiNote, 58);
    EXPECT_DOUBLE_EQ(score.events[3].startBeat, 7.0);
    // The kick's "%" repeats the first bar, accents and soft hits included.
    EXPECT_DOUBLE_EQ(score.events[4].velocity, score.events[7].velocity);
    EXPECT_DOUBLE_EQ(score.events[5].velocity, 1.0);
    EXPECT_DOUBLE_EQ(score.events[6].velocity, 0.45);
    EXPECT_DOUBLE_EQ(score.events[10].startBeat, 8.0);  // the second pass
}

TEST(Score, AHoldCarriesANoteIntoTheNextBar) {
    Score score;
    std::string error;
    ASSERT_TRUE(
        soundgen::ParseScore(kHeader + "pattern a\nlead | . . . G4 | ~ ~ . . |\nend\nsong a\n",
                             "test.score", score, error))
        << error;
    ASSERT_EQ(score.events.size(), 1u);
    EXPECT_DOUBLE_EQ(score.events[0].startBeat, 3.0);
    EXPECT_DOUBLE_EQ(score.events[0].lengthBeats, 3.0);
}

// A note on the last beat rings on past the end of the song: its tail must come round into the
// start, so the loop neither clicks at the join nor cuts the note short.
TEST(SongRenderer, WrapsTailsFromTheEndIntoTheStart) {
    Score score;
    std::string error;
    ASSERT_TRUE(soundgen::ParseScore(kHeader + "pattern a\nlead | . . . A4 |\nend\nsong a\n",
                                     "test.score", score, error))
        << error;
    const soundgen::StereoSamples loop = soundgen::RenderSong(score);
    ASSERT_EQ(loop.left.size(), 88200u);  // one bar of four beats at 120 a minute
    double startEnergy = 0.0;
    for (int n = 0; n < 4410; ++n) startEnergy += loop.left[n] * loop.left[n];
    EXPECT_GT(startEnergy, 1.0) << "the release of the last note is missing from the start";
    const double join = std::fabs(loop.left.front() - loop.left.back());
    const double step =
        std::fabs(loop.left[loop.left.size() - 1] - loop.left[loop.left.size() - 2]);
    EXPECT_LT(join, 3.0 * step + 1e-4);
}

}  // namespace
