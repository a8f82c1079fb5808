/*
 * Keeps a ranking in memory, highest score first, and mirrors it in a text file. Open reads the
 * file and lets Parse fill the list all or nothing; Add inserts a game and rewrites the whole file
 * from Text. A file that exists but cannot be read or parsed sets keepAsIs_, which makes Enters
 * refuse every score, and because Add asks Enters first, that file is not overwritten.
 */
#include "shell/HighScores.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "shell/ReplaceFile.h"

HighScores highScores;

namespace {

constexpr char Separator = '\t';

// An unset variable and an empty one look the same to the caller.
std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

std::vector<std::string> Fields(const std::string& line) {
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, Separator)) fields.push_back(field);
    // getline yields nothing after a final tab, so the empty last field is added here: "60", a
    // name and a date, each followed by a tab, count as four fields, and an empty step can be read
    // back.
    if (!line.empty() && line.back() == Separator) fields.emplace_back();
    return fields;
}

// What is wrong with one line, "" when it reads.
std::string ReadGame(const std::string& line, HighScore* game) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() != 4) return "not four fields between tabs (score, name, date, step)";
    const std::string& score = fields[0];
    const auto [end, error] =
        std::from_chars(score.data(), score.data() + score.size(), game->score);
    // from_chars stops at the first character it cannot use, so "60x" is caught by comparing
    // `end`, while a number too large for an int shows up in `error`.
    if (error != std::errc() || end != score.data() + score.size() || game->score <= 0)
        return "the score '" + score + "' is not a number above 0";
    if (!HighScores::IsName(fields[1])) return "the name '" + fields[1] + "' is not a name";
    game->name = fields[1];
    game->date = fields[2];
    game->step = fields[3];
    return "";
}

}  // namespace

std::string HighScores::DefaultPath() {
    std::string data = Environment("XDG_DATA_HOME");
    // A relative path is treated as if the variable were not set; otherwise the file's place would
    // depend on the working directory.
    if (data.empty() || data.front() != '/') {
        const std::string home = Environment("HOME");
        if (home.empty() || home.front() != '/') return "";
        data = home + "/.local/share";
    }
    return data + "/quarnet-demo/scores";
}

bool HighScores::IsName(const std::string& name) {
    if (name.empty() || name.size() > MaxNameLength) return false;
    // The ranges are written out so that the locale has no say. They also keep out tabs and line
    // breaks, which would split the game's line in the file.
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == ' ';
    });
}

std::string HighScores::Text(const std::vector<HighScore>& entries) {
    std::string text =
        "# Quarnet Demo's best games: score, name, date and the step reached, between tabs.\n";
    for (const HighScore& game : entries)
        text += std::to_string(game.score) + Separator + game.name + Separator + game.date +
                Separator + game.step + "\n";
    return text;
}

bool HighScores::Parse(const std::string& text, std::vector<HighScore>* entries,
                       std::string* problem) {
    // Collected apart from *entries, which therefore stays untouched when a line is broken.
    std::vector<HighScore> read;
    std::istringstream in(text);
    std::string line;
    // Comments and empty lines are counted too, so the number in the message matches the line in a
    // text editor.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line.front() == '#') continue;
        HighScore game;
        const std::string wrong = ReadGame(line, &game);
        // Checked before the game is added: ten games pass, and an eleventh that reads well is the
        // error.
        if (wrong.empty() && read.size() == Length) {
            *problem = "line " + std::to_string(number) + ": more than ten games";
            return false;
        }
        if (!wrong.empty()) {
            *problem = "line " + std::to_string(number) + ": " + wrong;
            return false;
        }
        read.push_back(game);
    }
    // The file need not be in order. The sort is stable, so games of equal score keep their order
    // from the file, where Add put the earlier one first.
    std::stable_sort(read.begin(), read.end(),
                     [](const HighScore& a, const HighScore& b) { return a.score > b.score; });
    *entries = std::move(read);
    return true;
}

void HighScores::Open(const std::string& path, std::ostream& notes) {
    path_ = path;
    entries_.clear();
    keepAsIs_ = false;
    failureTold_ = false;
    const char* const playingOn = "; the game plays on with an empty list of the best games";
    std::ifstream file(path_, std::ios::binary);
    if (!file) {
        // Saved at once, before another library call can change errno.
        const int reason = errno;
        if (reason == ENOENT || reason == ENOTDIR) return;  // no game kept yet
        keepAsIs_ = true;
        notes << "QuarnetDemo: cannot read " << path_ << " (" << std::strerror(reason) << ")"
              << playingOn << "\n";
        return;
    }
    // Read line by line: a read that fails (a folder by the name) marks the stream bad.
    std::string text;
    for (std::string line; std::getline(file, line);) text += line + "\n";
    std::string problem;
    if (file.bad()) problem = "cannot be read";
    else Parse(text, &entries_, &problem);
    if (problem.empty()) return;
    keepAsIs_ = true;
    entries_.clear();
    notes << "QuarnetDemo: " << path_ << " " << problem << playingOn
          << " and leaves the file as it is\n";
}

bool HighScores::Enters(int score) const {
    if (!IsOpen() || keepAsIs_ || score <= 0) return false;
    // The list is sorted, so the last entry is the lowest. In a full list ending with 60, another
    // 60 stays out and 61 enters. An empty list never gets as far as back().
    return entries_.size() < Length || entries_.back().score < score;
}

bool HighScores::Add(const HighScore& game, std::ostream& notes) {
    if (!Enters(game.score)) return false;
    // Finds the first lower score: with 90, 60 and 30 kept, a new 60 goes between 60 and 30. If
    // none is lower, the game goes to the end.
    const auto place = std::find_if(entries_.begin(), entries_.end(),
                                    [&](const HighScore& kept) { return kept.score < game.score; });
    entries_.insert(place, game);
    if (entries_.size() > Length) entries_.pop_back();
    std::string reason;
    if (ReplaceFile(path_, Text(entries_), &reason)) return true;
    // Only the message is limited to once. The entry stays in memory and each later Add writes the
    // whole list again, so a save that succeeds then includes it.
    if (!failureTold_) {
        failureTold_ = true;
        notes << "QuarnetDemo: cannot save the best games in " << path_ << " (" << reason
              << "); the game plays on without saving them\n";
    }
    return false;
}
