/*
 * Turns the arguments into LaunchOptions by looking each one up in a table whose rows carry the
 * function that stores the option. Parse walks the arguments once; the first mistake writes a line
 * and the usage to the error stream and ends the walk. Help and version are only remembered on the
 * way and answered after the whole line has passed. Options read before a mistake stay stored, so
 * the outcome has to be looked at before Options() is used.
 */
#include "shell/CommandLine.h"

#include <cstring>

#include "platform/Files.h"
#include "shell/KeyLines.h"
#include "shell/SettingsFile.h"

#ifndef QN_VERSION
#error "QN_VERSION must give the program's version"
#endif

namespace {

using Option = CommandLine::Option;
using Answer = CommandLine::Answer;

// A row has either an answer and no function, or a function and the default Answer::None; Parse
// calls the function whenever there is no answer, so a row with neither would call a null pointer.
// A row with a valueName needs a valueKind too, since NeedsAValue joins both into its message.
// --windowed and --fullscreen set the same field, so the later one on the line wins.
constexpr Option options[] = {
    {"--help", "-h", nullptr, nullptr, "show this help and exit", nullptr, Answer::Usage},
    {"--version", "-V", nullptr, nullptr, "show the version and exit", nullptr, Answer::Version},
    {"--windowed", nullptr, nullptr, nullptr, "play in an 800 x 600 window",
     [](LaunchOptions& o, const std::string&) { o.fullScreen = false; }},
    {"--fullscreen", nullptr, nullptr, nullptr, "play full screen on the whole desktop",
     [](LaunchOptions& o, const std::string&) { o.fullScreen = true; }},
    {"--integer-scaling", nullptr, nullptr, nullptr, "sharp pixels: whole multiples, black borders",
     [](LaunchOptions& o, const std::string&) { o.integerScaling = true; }},
    {"--no-pause", nullptr, nullptr, nullptr, "play on while the window is in the background",
     [](LaunchOptions& o, const std::string&) { o.pauseOnFocusLoss = false; }},
    {"--no-scores", nullptr, nullptr, nullptr, "neither show nor keep the list of the best games",
     [](LaunchOptions& o, const std::string&) { o.keepScores = false; }},
    {"--mute", nullptr, nullptr, nullptr, "open no sound device and play silently",
     [](LaunchOptions& o, const std::string&) { o.mute = true; }},
    {"--data", nullptr, "DIR", "a folder name", "look for data/ and demolevel.qnl in DIR first",
     [](LaunchOptions& o, const std::string& folder) { o.dataFolder = folder; }},
    {"--record", nullptr, "FILE", "a file name", "write the game down in FILE, a new file",
     [](LaunchOptions& o, const std::string& file) { o.recordPath = file; }},
    {"--replay", nullptr, "FILE", "a file name", "play the recording FILE back (Escape stops it)",
     [](LaunchOptions& o, const std::string& file) { o.replayPath = file; }},
    {"--log", nullptr, "FILE", "a file name", "write each frame's state to FILE, a new file",
     [](LaunchOptions& o, const std::string& file) { o.logPath = file; }},
};

constexpr const char* keysHelp =
    "Keys:\n"
    "  arrow keys        steer the ship\n"
    "  Ctrl              fire\n"
    "  Space             start a game; fire a charged mega bomb; move a text on\n"
    "  E                 end the game\n"
    "  Escape            on the title: leave (Escape again on the closing picture)\n"
    "  S                 save a screenshot\n"
    "  P                 fire the mega bomb without a charge\n"
    "  T                 skip to the next text step (no damage while held)\n"
    "  Pause or F1       pause the game and go on\n"
    "  - and +           sound volume down and up (also = and the keypad's - and +)\n"
    "  M                 sound off and on\n"
    "  Alt+Enter         switch between full screen and a window\n";

// Only exact names match, so a shortened --win is unknown. The null test comes first because a
// std::string must not be compared with a null pointer.
const Option* Find(const std::string& name) {
    for (const Option& option : options)
        if (name == option.name || (option.shortName != nullptr && name == option.shortName))
            return &option;
    return nullptr;
}

// "--data needs a folder name (--data DIR, or --data=DIR for one that starts with '-')"
std::string NeedsAValue(const Option& option) {
    // Held as a std::string so that the + signs below join text; two plain char pointers cannot be
    // added.
    const std::string name = option.name;
    return name + " needs " + option.valueKind + " (" + name + " " + option.valueName + ", or " +
           name + "=" + option.valueName + " for one that starts with '-')";
}

}  // namespace

// The table has static lifetime, so the span stays valid for as long as the program runs.
std::span<const Option> CommandLine::Table() { return options; }

CommandLine::Outcome CommandLine::Parse(int argc, const char* const* argv, std::ostream& out,
                                        std::ostream& errors) {
    // Returns the outcome as well as writing the message, so each check can report and leave Parse
    // in one statement.
    const auto refuse = [&errors](const std::string& line) {
        errors << "QuarnetDemo: " << line << "\n\n";
        WriteUsage(errors, SettingsFile::DefaultPath());
        return Outcome::UsageError;
    };
    Answer answer = Answer::None;  // the first of --help and --version
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        const bool isLong = argument.rfind("--", 0) == 0;
        // Only long options are split, at the first '=': --data=a=b gives the value a=b, while
        // -h=x is looked up whole and refused as unknown.
        const size_t equals = isLong ? argument.find('=') : std::string::npos;
        // Without an '=' the position is npos, and substr then returns the whole argument.
        const std::string name = argument.substr(0, equals);
        // There are no positional arguments: a word without a leading '-', or an empty one, gets
        // no lookup and is refused like an unknown option.
        const Option* option = argument.rfind('-', 0) == 0 ? Find(name) : nullptr;
        if (option == nullptr) return refuse("unknown option '" + argument + "'");

        std::string value;
        if (option->valueName == nullptr) {
            // --mute=1 is refused here rather than having its value dropped silently.
            if (equals != std::string::npos) return refuse(name + " takes no value");
        } else if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
            if (value.empty()) return refuse(name + " needs a value that is not empty");
        } else if (i + 1 < argc && argv[i + 1][0] != '-') {
            // Moving i on consumes the value, so the loop does not read it again as an option.
            value = argv[++i];
            // An empty argument passes the test for '-', as its first character is the terminating
            // zero, and is caught here.
            if (value.empty()) return refuse(name + " needs a value that is not empty");
        } else {
            // Another option, or nothing, follows: it is not taken as the value.
            return refuse(NeedsAValue(*option));
        }

        if (option->answer != Answer::None) {
            // The first one wins: -V -h prints the version.
            if (answer == Answer::None) answer = option->answer;
        } else {
            // A repeated option overwrites the earlier one, so --data A --data B keeps B.
            option->apply(options_, value);
        }
    }
    // Tested after the loop because the two may come in either order, and before the answers, so
    // that --help does not hide the conflict.
    if (!options_.recordPath.empty() && !options_.replayPath.empty())
        return refuse("--record and --replay cannot be given together");
    switch (answer) {
    case Answer::Usage: WriteUsage(out, SettingsFile::DefaultPath()); return Outcome::Exit;
    case Answer::Version: out << "QuarnetDemo " << QN_VERSION << "\n"; return Outcome::Exit;
    case Answer::None: break;
    }
    return Outcome::Run;
}

void CommandLine::WriteUsage(std::ostream& out, const std::string& settingsPath) {
    out << "Usage: QuarnetDemo [OPTION]...\n"
           "Quarnet Demo, a side-scrolling space shooter: a guided tour of its enemies.\n\n"
           "Options:\n";
    // The help texts start in this column: "  -h, --help" is 12 characters long and gets 12
    // spaces, --integer-scaling with its indent is 23 and gets one. A left part of 24 or more
    // still gets one space, so the two never run together.
    constexpr size_t HelpColumn = 24;  // every line stays within 80 columns
    for (const Option& option : options) {
        // The six blanks are as wide as "  -h, ", which keeps the long names lined up.
        std::string left = option.shortName != nullptr ? std::string("  ") + option.shortName + ", "
                                                       : std::string("      ");
        left += option.name;
        if (option.valueName != nullptr) left += std::string(" ") + option.valueName;
        out << left << std::string(left.size() < HelpColumn ? HelpColumn - left.size() : 1, ' ')
            << option.help << "\n";
    }
    out << "\n" << keysHelp << "\n";
    KeyLines::WriteHelp(out);
    out << "\nData files (data/, demolevel.qnl) are looked for in this order:\n"
        << "  the folder given with --data\n  the working folder\n";
    // Printed after the two fixed places, in the order in which DataFolders() returns them.
    for (const std::string& folder : platform::DataFolders()) out << "  " << folder << "\n";
    out << "\nSettings are kept in " << settingsPath << "\n"
        << "(in $XDG_CONFIG_HOME/quarnet-demo/ if that is set).\n"
        << "QUARNET_WINDOWED=1 in the environment asks for a window, as --windowed does.\n";
}
