/*
 * Reads and writes the settings as lines of "name = value". The fields table ties each name to a
 * member of Settings, and both ReadLine and Text walk it; key lines go through KeyLines instead.
 * Load gives the defaults when the file is missing, unreadable or has a bad settings line. Except
 * for a missing file, such trouble sets keepAsIs_, and Save then leaves the file alone. Load must
 * therefore run before Save, or a file with mistakes in it would be replaced.
 */
#include "shell/SettingsFile.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <utility>
#include <vector>

#include "platform/Files.h"
#include "shell/KeyLines.h"
#include "shell/ReplaceFile.h"

namespace {

// One line of the file: a yes/no choice, a volume or a window size.
struct Field {
    const char* name;
    const char* comment;
    // Each entry sets exactly one of the three member pointers, which decides how its value is
    // read and written. Text takes percent when the other two are null, so an entry with none set
    // would go through a null member pointer.
    bool Settings::*choice;
    int Settings::*percent;
    WindowSize Settings::*size = nullptr;
};

constexpr Field fields[] = {
    {"fullscreen", "yes: the whole desktop; no: an 800 x 600 window (Alt+Enter switches)",
     &Settings::fullScreen, nullptr},
    {"volume", "0 (silent) to 100 (- and + change it in the game)", nullptr, &Settings::volume},
    {"integer-scaling",
     "yes: sharp pixels, the largest whole multiple, black borders; no: fill the screen",
     &Settings::integerScaling, nullptr},
    {"pause-on-focus-loss", "yes: a game waits while its window is in the background",
     &Settings::pauseOnFocusLoss, nullptr},
    {"keep-scores", "yes: the ten best games are kept and shown on the title",
     &Settings::keepScores, nullptr},
    {"window-size",
     "width x height of the window out of full screen (resize the window to change it)", nullptr,
     nullptr, &Settings::windowSize},
};

constexpr const char* ByteOrderMark = "\xEF\xBB\xBF";

// Strips the carriage return too, so lines that end in CR LF read like the others.
std::string Trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

bool ReadChoice(const std::string& value, bool* choice) {
    if (value == "yes" || value == "true" || value == "on" || value == "1") *choice = true;
    else if (value == "no" || value == "false" || value == "off" || value == "0") *choice = false;
    else return false;
    return true;
}

bool ReadPercent(const std::string& value, int* percent) {
    int number = 0;
    // from_chars accepts no leading blank or plus sign and stops at the first character that is
    // not part of the number, so the end is compared as well: "80%" yields 80 but stops before the
    // % and is refused. A number too large for int comes back as an error.
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) return false;
    if (number < 0 || number > Settings::MaxVolume) return false;
    *percent = number;
    return true;
}

// "800x600" (spaces allowed around the x).
bool ReadSize(const std::string& value, WindowSize* size) {
    // "800 x 600" splits into "800 " and " 600", which are then trimmed. "800x600x2" leaves
    // "600x2" as the height, which is refused because its number ends before the x.
    const size_t x = value.find('x');
    if (x == std::string::npos) return false;
    const std::string width = Trimmed(value.substr(0, x));
    const std::string height = Trimmed(value.substr(x + 1));
    // Both numbers go into a local size first, so a good width with a bad height leaves *size
    // unchanged.
    WindowSize read;
    for (auto [text, number] : {std::pair{&width, &read.width}, std::pair{&height, &read.height}}) {
        const auto [end, error] =
            std::from_chars(text->data(), text->data() + text->size(), *number);
        if (error != std::errc() || end != text->data() + text->size()) return false;
        if (*number < 1 || *number > WindowSize::Largest) return false;
    }
    *size = read;
    return true;
}

// Part of a line in quotes for a note, cut after its first 40 characters:
// a line of megabytes is not echoed whole.
std::string Quoted(const std::string& text) {
    constexpr size_t Longest = 40;
    if (text.size() <= Longest) return "'" + text + "'";
    return "'" + text.substr(0, Longest) + "...' (" + std::to_string(text.size()) + " characters)";
}

// What is wrong with one line, "" when it reads.
std::string ReadLine(const std::string& line, Settings* settings) {
    // Only the first equals sign splits the line and the rest is all value, so a # behind a number
    // is no comment: "volume = 80 # low" is refused.
    const size_t equals = line.find('=');
    if (equals == std::string::npos) return Quoted(line) + " is not 'name = value'";
    const std::string name = Trimmed(line.substr(0, equals));
    const std::string value = Trimmed(line.substr(equals + 1));
    for (const Field& field : fields) {
        if (name != field.name) continue;
        if (field.choice != nullptr && !ReadChoice(value, &(settings->*field.choice)))
            return name + " is " + Quoted(value) + ", not yes or no";
        if (field.percent != nullptr && !ReadPercent(value, &(settings->*field.percent)))
            return name + " is " + Quoted(value) + ", not a number from 0 to 100";
        if (field.size != nullptr && !ReadSize(value, &(settings->*field.size)))
            return name + " is " + Quoted(value) + ", not a size such as 800x600";
        // A name given twice is accepted: both lines write the same member, and the later one
        // stands.
        return "";
    }
    return "there is no setting " + Quoted(name);
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

SettingsFile::SettingsFile(std::string path) : path_(std::move(path)) {}

std::string SettingsFile::DefaultPath() {
    std::string config = Environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME counts as unset. With HOME as /home/me the result is then
    // /home/me/.config/quarnet-demo/settings.conf; without an absolute HOME the path is empty, and
    // Save writes nothing.
    if (config.empty() || config.front() != '/') {
        const std::string home = Environment("HOME");
        if (home.empty() || home.front() != '/') return "";
        config = home + "/.config";
    }
    return config + "/quarnet-demo/settings.conf";
}

Settings SettingsFile::Load(std::ostream& notes) {
    const char* const usingDefaults = "; playing with the default settings";
    std::vector<uint8_t> bytes;
    platform::FileCheck check;
    if (!platform::ReadRegularFile(path_, LargestFileBytes, &bytes, &check)) {
        // keepAsIs_ stays as it was here, so the first change in play can create the file.
        if (check.refusal == platform::FileRefusal::Missing) {  // no file, or no folder for it
            notes << "QuarnetDemo: no settings in " << path_ << " yet" << usingDefaults << "\n";
        } else {
            // Something is there that could not be read; a save would replace it with the
            // defaults.
            keepAsIs_ = true;
            notes << "QuarnetDemo: cannot read " << path_ << " (" << platform::RefusalText(check)
                  << ")" << usingDefaults << "\n";
        }
        return Settings{};
    }
    std::string text(bytes.begin(), bytes.end());
    // An editor may begin the file with UTF-8's byte-order mark.
    if (text.rfind(ByteOrderMark, 0) == 0) text.erase(0, std::strlen(ByteOrderMark));
    Settings settings;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trimmed(line);
        if (trimmed.empty() || trimmed.front() == '#') continue;
        std::string keyProblem;
        if (KeyLines::Read(trimmed, &settings.keys, &keyProblem)) {
            // A bad key line only prevents saving: the settings read so far stay and reading goes
            // on, while a bad line of another kind gives up below.
            if (keyProblem.empty()) continue;
            keepAsIs_ = true;
            notes << "QuarnetDemo: " << path_ << " line " << number << ": " << keyProblem
                  << "; the file is left as it is\n";
            continue;
        }
        const std::string problem = ReadLine(trimmed, &settings);
        if (!problem.empty()) {
            keepAsIs_ = true;
            notes << "QuarnetDemo: " << path_ << " line " << number << ": " << problem
                  << usingDefaults << " and leaving the file as it is\n";
            // Drops what earlier lines set: after a good volume line and a bad window-size line,
            // the volume is back at its default too.
            return Settings{};
        }
    }
    return settings;
}

std::string SettingsFile::Text(const Settings& settings) {
    std::ostringstream text;
    text << "# Quarnet Demo's settings, read when the game starts and written when\n"
            "# a setting changes in play. Lines are \"name = value\"; # begins a comment.\n";
    for (const Field& field : fields) {
        text << "\n# " << field.comment << "\n" << field.name << " = ";
        if (field.choice != nullptr) text << (settings.*field.choice ? "yes" : "no") << "\n";
        else if (field.size != nullptr)
            text << (settings.*field.size).width << "x" << (settings.*field.size).height << "\n";
        else text << settings.*field.percent << "\n";
    }
    text << KeyLines::Text(settings.keys);
    return text.str();
}

bool SettingsFile::Save(const Settings& settings, std::ostream& notes) {
    if (keepAsIs_ || path_.empty()) return false;
    std::string reason;
    if (ReplaceFile(path_, Text(settings), &reason)) return true;
    // The failure is told once, but each later change tries to save again, so saving resumes when
    // the cause, such as a full disk, is gone.
    if (!failureTold_) {
        failureTold_ = true;
        notes << "QuarnetDemo: cannot save the settings in " << path_ << " (" << reason
              << "); the game plays on without saving them\n";
    }
    return false;
}
