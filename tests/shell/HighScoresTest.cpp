// The list of the best games: kept in order and cut to ten, read back as it
// was saved, and a broken or unreadable file told once, left as it is and
// never written over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "shell/HighScores.h"
#include "support/Scratch.h"

namespace fs = std::filesystem;

namespace {

// Reads in binary, so a comparison covers the exact bytes; a file that cannot be opened gives an
// empty string.
std::string Contents(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Only the score and the name differ between games; the fixed date and step let a test check that
// both come back from the file.
HighScore Game(int score, const std::string& name) { return {score, name, "19.12.2026", "Finale"}; }

// The path lies one folder below the scratch folder, and SetUp does not make that folder. Each
// test decides what stands there: nothing, a broken file, a folder, or a file in the folder's
// place.
class HighScoresTest : public testing::Test {
protected:
    void SetUp() override {
        folder = FreshScratchFolder("scores");
        path = folder / "quarnet-demo" / "scores";
    }
    fs::path folder;
    fs::path path;
    std::ostringstream notes;
};

// Ten games fill the list, an eleventh pushes out the lowest, and a second HighScores reads the
// file, so the order checked at the end is the saved one and not the one in memory.
TEST_F(HighScoresTest, KeepsTheTenBestInOrderAndReadsThemBack) {
    HighScores list;
    list.Open(path.string(), notes);  // no file yet: an empty list, nothing told
    EXPECT_TRUE(list.Entries().empty());
    // A score of 0 does not enter even an empty list, which matches the reader refusing a 0 in the
    // file.
    EXPECT_FALSE(list.Enters(0));
    // Scores rise from 100 to 1000, so each new game has to go in front of those already kept.
    for (int i = 1; i <= 10; ++i)
        ASSERT_TRUE(list.Add(Game(i * 100, "Spieler " + std::to_string(i)), notes));
    EXPECT_FALSE(list.Enters(100));  // a full list takes only a better score
    EXPECT_TRUE(list.Enters(101));
    // Ties keep the order of arrival: this 500 lands behind "Spieler 5", and "Spieler 1" with 100
    // drops off the end.
    ASSERT_TRUE(list.Add(Game(500, "Zweite 500"), notes));  // after the 500 already kept
    EXPECT_EQ(notes.str(), "");

    HighScores again;
    again.Open(path.string(), notes);
    EXPECT_EQ(notes.str(), "");
    std::vector<std::string> names;
    for (const HighScore& game : again.Entries()) names.push_back(game.name);
    // By score: 1000, 900, 800, 700, 600, 500, 500, 400, 300, 200.
    EXPECT_EQ(names, (std::vector<std::string>{"Spieler 10", "Spieler 9", "Spieler 8", "Spieler 7",
                                               "Spieler 6", "Spieler 5", "Zweite 500", "Spieler 4",
                                               "Spieler 3", "Spieler 2"}));
    EXPECT_EQ(again.Entries().front().step, "Finale");
    EXPECT_EQ(again.Entries().front().date, "19.12.2026");
    // Written to a new file and renamed: nothing else is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(path.parent_path()), fs::directory_iterator()),
              1);
}

TEST_F(HighScoresTest, ABrokenFileIsToldOnceAndNeverWrittenOver) {
    const struct {
        const char* what;
        std::string text;
        const char* told;
    } cases[] = {
        {"three fields", "500\tAnna\t19.12.2026\n", "line 1: not four fields"},
        {"a score that is no number", "# kept\n5x0\tAnna\td\tFinale\n", "line 2: the score '5x0'"},
        {"a score of 0", "0\tAnna\td\tFinale\n", "line 1: the score '0' is not a number above 0"},
        {"a name with a dot", "500\tAnn.a\td\tFinale\n", "line 1: the name 'Ann.a' is not a name"},
        {"a name too long", "500\tAbcdefghijklm\td\tFinale\n", "line 1: the name 'Abcdefghijklm'"},
        {"eleven games",
         [] {
             std::string text;
             for (int i = 0; i < 11; ++i) text += "500\tAnna\td\tFinale\n";
             return text;
         }(),
         "line 11: more than ten games"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::create_directories(path.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before Open reads it.
        std::ofstream(path, std::ios::binary) << c.text;
        std::ostringstream told;
        HighScores list;
        list.Open(path.string(), told);
        // Copied before Add below is given the same stream, so the single line counted is what
        // Open alone told.
        const std::string note = told.str();
        EXPECT_NE(note.find(path.string() + " " + c.told), std::string::npos) << note;
        EXPECT_NE(note.find("empty list"), std::string::npos);
        EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1);
        EXPECT_TRUE(list.Entries().empty());
        // An empty list would normally take this score; the refusal shows that a broken file shuts
        // the list for the run.
        EXPECT_FALSE(list.Enters(100000));  // so no name is asked for
        EXPECT_FALSE(list.Add(Game(100000, "Anna"), told));
        EXPECT_EQ(Contents(path), c.text);
    }
}

TEST_F(HighScoresTest, AFileThatCannotBeReadIsLeftAsItIs) {
    // This makes the path itself a folder, and the folder inside it shows later whether it was
    // replaced or emptied.
    fs::create_directories(path / "inside");  // a folder where the file should be
    HighScores list;
    list.Open(path.string(), notes);
    EXPECT_NE(notes.str().find(path.string() + " cannot be read"), std::string::npos)
        << notes.str();
    EXPECT_FALSE(list.Add(Game(100, "Anna"), notes));
    EXPECT_TRUE(fs::is_directory(path / "inside"));
}

TEST_F(HighScoresTest, AFailedSaveIsToldOnceAndTheGamePlaysOn) {
    // With a plain file in the folder's place, nothing can be created below it, so saving fails.
    // Open still tells nothing, just as when no file exists yet.
    std::ofstream(folder / "quarnet-demo") << "a file where the folder should be";
    HighScores list;
    list.Open(path.string(), notes);
    EXPECT_EQ(notes.str(), "");
    // False here means not saved, though the game is still kept in memory: after both calls the
    // list holds two entries, and the second failure adds no further note.
    EXPECT_FALSE(list.Add(Game(100, "Anna"), notes));
    EXPECT_FALSE(list.Add(Game(200, "Bert"), notes));
    const std::string note = notes.str();
    EXPECT_NE(note.find("cannot save the best games in " + path.string()), std::string::npos);
    EXPECT_EQ(std::count(note.begin(), note.end(), '\n'), 1);
    EXPECT_EQ(list.Entries().size(), 2u);  // this run still shows them
}

TEST(HighScoresName, LettersDigitsAndSpacesUpToTwelve) {
    // Twelve letters pass and thirteen do not. The byte \xFC stands for a letter outside ASCII,
    // which is refused like the tab and the hyphen.
    const struct {
        const char* name;
        bool kept;
    } cases[] = {{"Anna", true},           {"R2 D2", true},  {"Abcdefghijkl", true},
                 {"Abcdefghijklm", false}, {"", false},      {"Ann\ta", false},
                 {"J\xFCrgen", false},     {"anna-2", false}};
    for (const auto& c : cases) EXPECT_EQ(HighScores::IsName(c.name), c.kept) << c.name;
}

// An absolute XDG_DATA_HOME wins; when it is unset or relative, the path is built from HOME, and
// with neither the result is empty. A nullptr in the table means the variable is unset.
TEST(HighScoresPath, FollowsTheDataFolderOfTheDesktop) {
    const struct {
        const char* dataHome;
        const char* home;
        const char* path;
    } cases[] = {
        {"/data", "/home/anna", "/data/quarnet-demo/scores"},
        {nullptr, "/home/anna", "/home/anna/.local/share/quarnet-demo/scores"},
        {"relative", "/home/anna", "/home/anna/.local/share/quarnet-demo/scores"},
        {nullptr, nullptr, ""},
    };
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // The values are copied because setenv and unsetenv may invalidate what getenv returned. The
    // old pointers serve afterwards only to tell an unset variable from an empty one.
    const std::string savedDataHome = dataHome != nullptr ? dataHome : "";
    const std::string savedHome = home != nullptr ? home : "";
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) setenv(name, value, 1);
        else unsetenv(name);
    };
    for (const auto& c : cases) {
        set("XDG_DATA_HOME", c.dataHome);
        set("HOME", c.home);
        // EXPECT lets the loop go on after a mismatch; an ASSERT would return before the two
        // variables are restored.
        EXPECT_EQ(HighScores::DefaultPath(), c.path);
    }
    set("XDG_DATA_HOME", dataHome != nullptr ? savedDataHome.c_str() : nullptr);
    set("HOME", home != nullptr ? savedHome.c_str() : nullptr);
}

}  // namespace
