// The program's options: a table of every option, read from the command line
// before anything opens, and the usage text made from the same table.
#pragma once
#include <optional>
#include <ostream>
#include <span>
#include <string>

// What the command line asked for; an option not given stays empty, so the
// settings file (or the environment) decides.
struct LaunchOptions {
    std::optional<bool> fullScreen;
    std::optional<bool> integerScaling;
    std::optional<bool> pauseOnFocusLoss;
    std::optional<bool> keepScores;
    std::string dataFolder;  // looked in before every other place
    bool mute = false;       // no sound device at all
    std::string recordPath;  // write the game down as a recording
    std::string replayPath;  // play a recording back
    std::string logPath;     // a line per frame of the game's state
};

class CommandLine {
public:
    enum class Outcome {
        Run,        // start the game with the options read
        Exit,       // --help or --version was answered; exit with 0
        UsageError  // a line and the usage went to `errors`; exit with 2
    };
    static constexpr int UsageExitCode = 2;

    // What an option does besides being stored: --help and --version answer
    // at once and end the program.
    enum class Answer { None, Usage, Version };

    // One option. `valueName` is null for an option that takes no value,
    // `valueKind` says what the value is ("a file name"); `apply` stores the
    // option (and its value) in the options. `shortName` may be null.
    struct Option {
        const char* name;
        const char* shortName;
        const char* valueName;
        const char* valueKind;
        const char* help;
        void (*apply)(LaunchOptions& options, const std::string& value);
        Answer answer = Answer::None;
    };

    // Reads argv[1..], all of it before it answers: a mistake anywhere is
    // told even after --help. A value follows its option as the next
    // argument, unless that starts with '-' (then it must be written after
    // '=', --record=-game.qnr), or after '=' (--data=DIR). Help and version
    // go to `out`, mistakes to `errors`.
    Outcome Parse(int argc, const char* const* argv, std::ostream& out, std::ostream& errors);
    const LaunchOptions& Options() const { return options_; }

    // The usage line, every option with its help, the keys, and where data
    // and settings are looked for.
    static void WriteUsage(std::ostream& out, const std::string& settingsPath);
    static std::span<const Option> Table();

private:
    LaunchOptions options_;
};
