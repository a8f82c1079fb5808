#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "LevelText.h"
#include "game/LevelFile.h"

namespace {

// Binary mode keeps the bytes as they are. A file that cannot be opened gives an empty string,
// which Compile then reports as a script without steps.
std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Uses EXPECT because a fatal assertion needs a function returning void. After a failed parse it
// therefore goes on, and the parser's message is in the test output.
std::vector<uint8_t> Compile(const std::string& text) {
    std::vector<LevelRecord> records;
    std::string error;
    EXPECT_TRUE(ParseLevelText(text, &records, &error)) << error;
    return EncodeLevelFile(records);
}

// Takes the bytes through the decoder's checks first, so it also shows that compiled output is a
// valid file.
std::string Decompile(const std::vector<uint8_t>& bytes) {
    std::vector<LevelRecord> records;
    std::string problem;
    EXPECT_TRUE(DecodeLevelFile(bytes.data(), bytes.size(), &records, &problem)) << problem;
    return FormatLevelText(records);
}

// Two steps that make four records, as `records 3` stores the first one three times. Both include
// values only allowed in places: a negative count, and a hidden line with a text and size that a
// shown line could not have.
const char* const EveryKeyword =
    "# a comment\n"
    "step text   # the greeting\n"
    "  records 3\n"
    "  line1 0 size 14 y 240\n"
    "  line2 1 size 12 y 260\n"
    "  enemies 2=1 9=-4\n"
    "end\n"
    "\n"
    "step\n"
    "  hidden1 77 size -3 y 5\n"
    "  line2 13 size 80 y 200\n"
    "  enemies 14=2\n"
    "  used 3 4\n"
    "  spare 1 -2 255 2000000000\n"
    "end\n";

TEST(LevelText, CompilesEveryKeyword) {
    std::vector<LevelRecord> records;
    std::string error;
    ASSERT_TRUE(ParseLevelText(EveryKeyword, &records, &error)) << error;
    ASSERT_EQ(records.size(), 4u);
    // Index 2 is the last of the three greeting copies, so this also shows that the copies are
    // filled in; the second step follows at 3.
    const LevelRecord& greeting = records[2];
    EXPECT_EQ(greeting.isTextStep, 1);
    EXPECT_EQ(greeting.text1Shown, 1);
    EXPECT_EQ(greeting.text2Y, 260);
    EXPECT_EQ(greeting.typeCount[9], -4);
    EXPECT_EQ(greeting.typeUsed[2], 1);
    EXPECT_EQ(greeting.typeUsed[9], 0) << "only types with a count above 0 are used";
    const LevelRecord& fight = records[3];
    EXPECT_EQ(fight.isTextStep, 0);
    // A hidden line keeps its numbers with the shown flag off. On a shown line text 77 would be
    // refused, as the texts end at 43.
    EXPECT_EQ(fight.text1Shown, 0);
    EXPECT_EQ(fight.text1, 77);
    EXPECT_EQ(fight.text1Size, -3);
    // `enemies 14=2` alone would set flag 14, but the `used 3 4` line replaces the derived flags:
    // 3 is on without a count, 14 off despite one.
    EXPECT_EQ(fight.typeUsed[14], 0) << "'used' lists the flags exactly";
    EXPECT_EQ(fight.typeUsed[3], 1);
    // The four numbers fill spare1 to spare4 in order. The third is a single byte, so 255 is its
    // highest value.
    EXPECT_EQ(fight.spare3, 255);
    EXPECT_EQ(fight.spare4, 2000000000);
}

TEST(LevelText, RoundTripsGiveTheSameBytes) {
    const std::string sources[] = {EveryKeyword, ReadText(QN_SOURCE_DIR "/content/demolevel.txt")};
    for (const std::string& source : sources) {
        const std::vector<uint8_t> first = Compile(source);
        const std::string text = Decompile(first);
        EXPECT_EQ(Compile(text), first) << text;
        EXPECT_EQ(Decompile(Compile(text)), text);
    }
}

// Scripts written with type numbers still compile, to the same bytes as with
// the names, and decompiling writes the names.
TEST(LevelText, EnemyTypesReadAsNamesOrNumbers) {
    const std::vector<uint8_t> named = Compile(
        "step\n  enemies kamikaze=1 jaeger=2 schrauber=3 laserweaver=4 carrier=5 drone=6\n"
        "  used gunship rudized rocket smallscrap largescrap 1\nend\n");
    // The same step by number: `kamikaze=1` is `2=1`, and smallscrap and largescrap are 13 and 14.
    // Type 1 is written as a number in both.
    const std::vector<uint8_t> numbered =
        Compile("step\n  enemies 2=1 3=2 4=3 5=4 6=5 7=6\n  used 8 9 10 13 14 1\nend\n");
    EXPECT_EQ(named, numbered);
    const std::string text = Decompile(numbered);
    EXPECT_NE(text.find("enemies kamikaze=1 jaeger=2 schrauber=3 laserweaver=4 carrier=5 drone=6"),
              std::string::npos)
        << text;
    // The flags come back in the order of the types, so the 1 that stood last in the source is now
    // first.
    EXPECT_NE(text.find("used 1 gunship rudized rocket smallscrap largescrap"), std::string::npos)
        << text;
}

TEST(LevelText, DecompilesAnyValidFile) {
    // A file the compiler did not write: odd values everywhere.
    std::vector<LevelRecord> records(3);
    records[0].typeCount[5] = -1;
    // A flag without a count cannot be derived from an `enemies` line, so the text has to carry it
    // separately.
    records[0].typeUsed[0] = 1;
    records[1].text2Shown = 1, records[1].text2 = 43, records[1].text2Size = 600;
    records[2].spare1 = -1;
    // The shown flag is off here, yet the index must survive the round trip.
    records[2].text1 = 12;
    const std::vector<uint8_t> bytes = EncodeLevelFile(records);
    // A shown text too wide for the screen stays readable, but the compiler refuses it.
    std::vector<LevelRecord> back;
    std::string error;
    EXPECT_FALSE(ParseLevelText(Decompile(bytes), &back, &error));
    EXPECT_NE(error.find("pixels wide"), std::string::npos) << error;

    // With only the size changed the line fits, and all the other odd values must come back byte
    // for byte.
    records[1].text2Size = 10;
    const std::vector<uint8_t> fitting = EncodeLevelFile(records);
    EXPECT_EQ(Compile(Decompile(fitting)), fitting);
}

TEST(LevelText, BadInputNamesTheLine) {
    struct Case {
        const char* text;
        const char* error;
    };
    const Case cases[] = {
        {"", "line 0: the script has no steps"},
        {"# only a comment\n", "line 1: the script has no steps"},
        {"step\n  records 0\nend\n", "line 2: 'records' needs one number from 1 to 10000"},
        {"step\n  line1 44 size 10 y 0\nend\n", "line 2: text 44 does not exist (0 to 43)"},
        {"step\n  line1 13 size 115 y 0\nend\n", "line 2: text 13 at size 115 is 805 pixels wide"},
        {"step\n  line2 13 size 0 y 0\nend\n", "line 2: text size 0 is too small"},
        {"step\n  line2 13 size 10 y 600\nend\n", "line 2: line top y 600 is off the screen"},
        {"step\n  line1 13 size 10 y -1\nend\n", "line 2: line top y -1 is off the screen"},
        {"step\n  line1 0 size 10\nend\n", "line 2: 'line1' needs: TEXT size SIZE y Y"},
        {"step\n\n  enemies 15=1\nend\n", "line 3: enemy type '15' is neither a name"},
        {"step\n  used kamikazi\nend\n", "line 2: enemy type 'kamikazi' is neither a name"},
        {"step\n  enemies 2=x\nend\n", "line 2: the count in '2=x' is not a whole number"},
        {"step\n  enemies 2=1 kamikaze=3\nend\n", "line 2: enemy type kamikaze given twice"},
        {"step\n  enemies 1=1 1=3\nend\n", "line 2: enemy type 1 given twice"},
        {"step\n  enemies 3\nend\n", "line 2: '3' should read TYPE=COUNT"},
        {"step\n  line1 0 size 1 y 0\n  hidden1 0 size 1 y 0\nend\n",
         "line 3: 'line1' given twice in one step"},
        {"step\n  spare 1 2 256 4\nend\n", "line 2: 'spare' needs four whole numbers"},
        {"step\n  speed 3\nend\n", "line 2: unknown keyword 'speed'"},
        {"step fight\nend\n", "line 1: a step begins with 'step' or 'step text'"},
        {"records 2\n", "line 1: 'records' outside a step"},
        {"step\nstep\n", "line 2: 'step' inside the step begun on line 1"},
        {"step\nend now\n", "line 2: 'end' stands alone"},
        {"step\n  records 2\n", "line 2: the step begun on line 1 has no 'end'"},
        {"step\n  enemies 2=99999999999\nend\n", "line 2: the count in '2=99999999999'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts with one record, so the size check below notices a parser that empties the list
        // or adds to it before failing.
        std::vector<LevelRecord> records(1);
        std::string error;
        EXPECT_FALSE(ParseLevelText(c.text, &records, &error));
        // Finding the text at position 0 makes this a prefix test: a message may go on after the
        // part given in the table.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        EXPECT_EQ(records.size(), 1u) << "nothing is kept of a bad script";
    }
}

}  // namespace
