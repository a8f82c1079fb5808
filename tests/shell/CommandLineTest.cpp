// The program's options: what each one stores, and how help, the version and
// mistakes end the program before anything opens.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "shell/CommandLine.h"

namespace {

struct Parsed {
    CommandLine::Outcome outcome;
    LaunchOptions options;
    std::string out;
    std::string errors;
};

// Runs one command line through a new parser and returns all it produced. The program name goes in
// front, as in main. Unlike main's array, this one has no null pointer after the last argument, so
// the parser must go by the count.
Parsed Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "QuarnetDemo");
    CommandLine commandLine;
    std::ostringstream out;
    std::ostringstream errors;
    const CommandLine::Outcome outcome =
        commandLine.Parse(static_cast<int>(arguments.size()), arguments.data(), out, errors);
    // Everything is copied out here, because the parser and both streams end with this function.
    return {outcome, commandLine.Options(), out.str(), errors.str()};
}

TEST(CommandLine, EachOptionStoresItsChoice) {
    // What a command line must leave in the options. An empty optional means the option was not
    // given, which is not the same as false: no argument leaves fullScreen empty, while --windowed
    // sets it to false.
    struct Case {
        std::vector<const char*> arguments;
        std::optional<bool> fullScreen, integerScaling, pauseOnFocusLoss;
        std::string dataFolder;
        bool mute;
        // Last and with a default, so that only the --no-scores row has to name it.
        std::optional<bool> keepScores = {};
    };
    const Case cases[] = {
        {{}, {}, {}, {}, "", false},
        {{"--windowed"}, false, {}, {}, "", false},
        {{"--fullscreen"}, true, {}, {}, "", false},
        {{"--fullscreen", "--windowed"}, false, {}, {}, "", false},  // the last one counts
        {{"--integer-scaling"}, {}, true, {}, "", false},
        {{"--no-pause"}, {}, {}, false, "", false},
        {{"--no-scores"}, {}, {}, {}, "", false, false},
        {{"--mute"}, {}, {}, {}, "", true},
        {{"--data", "/srv/quarnet"}, {}, {}, {}, "/srv/quarnet", false},
        {{"--data=my data"}, {}, {}, {}, "my data", false},
        {{"--data=--mute"}, {}, {}, {}, "--mute", false},  // after '=' a value is taken as it is
        {{"--mute", "--windowed", "--data", "d"}, false, {}, {}, "d", true},
    };
    for (const Case& c : cases) {
        // Joins the arguments for the failure message, as the rows have no name of their own.
        std::string trace;
        for (const char* argument : c.arguments) trace += std::string(argument) + " ";
        SCOPED_TRACE(trace);
        const Parsed parsed = Parse(c.arguments);
        ASSERT_EQ(parsed.outcome, CommandLine::Outcome::Run) << parsed.errors;
        EXPECT_EQ(parsed.options.fullScreen, c.fullScreen);
        EXPECT_EQ(parsed.options.integerScaling, c.integerScaling);
        EXPECT_EQ(parsed.options.pauseOnFocusLoss, c.pauseOnFocusLoss);
        EXPECT_EQ(parsed.options.dataFolder, c.dataFolder);
        EXPECT_EQ(parsed.options.mute, c.mute);
        EXPECT_EQ(parsed.options.keepScores, c.keepScores);
        // A line that is accepted prints nothing on either stream.
        EXPECT_EQ(parsed.out + parsed.errors, "");
    }
}

// Uses both ways to give a value, after a space and after '='. Recording and logging go together,
// and a path that was not asked for stays empty.
TEST(CommandLine, RecordingsAndTheLogNameTheirFiles) {
    const Parsed recording = Parse({"--record", "game.qnr", "--log=frames.log"});
    ASSERT_EQ(recording.outcome, CommandLine::Outcome::Run) << recording.errors;
    EXPECT_EQ(recording.options.recordPath, "game.qnr");
    EXPECT_EQ(recording.options.logPath, "frames.log");
    EXPECT_EQ(recording.options.replayPath, "");
    const Parsed replay = Parse({"--replay", "game.qnr"});
    EXPECT_EQ(replay.options.replayPath, "game.qnr");
    EXPECT_EQ(replay.options.recordPath, "");
}

TEST(CommandLine, MistakesSayWhatIsWrongAndShowTheUsage) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    // Each row names the one mistake that must be reported first. A value can be missing in two
    // ways with different messages: nothing usable follows (--data at the end, or --record before
    // another option), or the value is there but empty (--record "" and --data=). Short options
    // cannot be joined, so -hV is unknown as a whole.
    const Case cases[] = {
        {{"--bogus"}, "QuarnetDemo: unknown option '--bogus'\n"},
        {{"-w"}, "QuarnetDemo: unknown option '-w'\n"},
        {{"level.qnl"}, "QuarnetDemo: unknown option 'level.qnl'\n"},
        {{"--windowed", "--full"}, "QuarnetDemo: unknown option '--full'\n"},
        {{"--data"},
         "QuarnetDemo: --data needs a folder name (--data DIR, or --data=DIR for one that starts "
         "with '-')\n"},
        // The next option is never taken as the value.
        {{"--record", "--no-pause"},
         "QuarnetDemo: --record needs a file name (--record FILE, or --record=FILE for one that "
         "starts with '-')\n"},
        {{"--log", "-V"},
         "QuarnetDemo: --log needs a file name (--log FILE, or --log=FILE for one that starts "
         "with '-')\n"},
        {{"--record", ""}, "QuarnetDemo: --record needs a value that is not empty\n"},
        {{"--data="}, "QuarnetDemo: --data needs a value that is not empty\n"},
        {{"--mute=yes"}, "QuarnetDemo: --mute takes no value\n"},
        // The whole line is read before help or the version answers.
        {{"--bogus", "--help"}, "QuarnetDemo: unknown option '--bogus'\n"},
        {{"--windowed", "--help", "--bogus"}, "QuarnetDemo: unknown option '--bogus'\n"},
        {{"-V", "--mute=1"}, "QuarnetDemo: --mute takes no value\n"},
        {{"-h", "--record", "a.qnr", "--replay", "b.qnr"},
         "QuarnetDemo: --record and --replay cannot be given together\n"},
        {{"--record", "a.qnr", "--replay", "b.qnr"},
         "QuarnetDemo: --record and --replay cannot be given together\n"},
        {{"--replay"},
         "QuarnetDemo: --replay needs a file name (--replay FILE, or --replay=FILE for one that "
         "starts with '-')\n"},
        {{"-hV"}, "QuarnetDemo: unknown option '-hV'\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const Parsed parsed = Parse(c.arguments);
        EXPECT_EQ(parsed.outcome, CommandLine::Outcome::UsageError);
        // Compares the first line with its line break. If there is no line break, find returns
        // npos, adding 1 wraps to 0 and the empty string fails the comparison.
        EXPECT_EQ(parsed.errors.substr(0, parsed.errors.find('\n') + 1), c.line);
        // The line break in front makes sure the usage starts on a line of its own after the
        // mistake.
        EXPECT_NE(parsed.errors.find("\nUsage: QuarnetDemo [OPTION]..."), std::string::npos);
        EXPECT_EQ(parsed.out, "");
    }
    EXPECT_EQ(CommandLine::UsageExitCode, 2);
}

TEST(CommandLine, HelpAndVersionAnswerOnStandardOutputAndEnd) {
    // Help is answered even though --version stands on the same line, and the version is not
    // printed as well, as the comparison with a lone -h below shows.
    const Parsed help = Parse({"--windowed", "--help", "--version"});
    EXPECT_EQ(help.outcome, CommandLine::Outcome::Exit);
    EXPECT_EQ(help.errors, "");
    // Searching backwards from position 0 can only match at the very start, so this tests a
    // prefix.
    EXPECT_EQ(help.out.rfind("Usage: QuarnetDemo [OPTION]...\n", 0), 0u);
    // Goes through the parser's own table, so an option added there without a help text fails
    // here. The spaces on both sides keep a name from being found inside a longer one.
    for (const CommandLine::Option& option : CommandLine::Table())
        EXPECT_NE(help.out.find(std::string(" ") + option.name + " "), std::string::npos)
            << option.name;
    // Things the table loop does not cover, such as the short forms, the keys and the settings
    // file.
    for (const char* shown :
         {"-h, --help", "-V, --version", "--data DIR", "M ", "- and +", "Alt+Enter",
          "settings.conf", "the working folder", "QUARNET_WINDOWED"})
        EXPECT_NE(help.out.find(shown), std::string::npos) << shown;
    // Keeps every help line within 80 bytes, the line break not counted.
    std::istringstream lines(help.out);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(Parse({"-h"}).out, help.out);

    // Both spellings must give exactly this one line, with nothing on the error stream.
    for (const char* asked : {"--version", "-V"}) {
        const Parsed version = Parse({asked});
        EXPECT_EQ(version.outcome, CommandLine::Outcome::Exit);
        EXPECT_EQ(version.out, std::string("QuarnetDemo ") + QN_VERSION + "\n");
        EXPECT_EQ(version.errors, "");
    }
}

}  // namespace
