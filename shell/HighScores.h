// The ten best games (score, name, date, the step of the tour reached), kept
// in $XDG_DATA_HOME/quarnet-demo/scores (~/.local/share/quarnet-demo/ by
// default): a line a game, the fields between tabs, Windows-1252 text.
//
// A list that is not opened (--no-scores, a recording or a replay, the
// runner, the headless host) is empty, asks for no name and writes nothing.
#pragma once
#include <ostream>
#include <string>
#include <vector>

struct HighScore {
    int score = 0;
    std::string name;
    std::string date;  // "19.12.2026"
    std::string step;  // "Rudized I", "Finale"
};

class HighScores {
public:
    static constexpr size_t Length = 10;
    static constexpr size_t MaxNameLength = 12;

    // $XDG_DATA_HOME/quarnet-demo/scores, $HOME/.local/share/... without it;
    // "" when neither is an absolute path.
    static std::string DefaultPath();
    // Whether a name may be kept: letters, digits and spaces, 1 to 12 of them.
    static bool IsName(const std::string& name);

    // Reads the list from `path`. A missing file is an empty list; a broken or
    // unreadable one is told on `notes` once, gives an empty list that no
    // game enters, and is left as it is for the whole run.
    void Open(const std::string& path, std::ostream& notes);
    bool IsOpen() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    const std::vector<HighScore>& Entries() const { return entries_; }

    // Whether a game with `score` enters an open list (a score of 0 never does).
    bool Enters(int score) const;
    // Puts the game in its place (after the games of the same score) and
    // saves the list: written to a new file and renamed over the old one.
    // False when it was not saved; the first failure is told on `notes`.
    bool Add(const HighScore& game, std::ostream& notes);

    // The file's text for the list.
    static std::string Text(const std::vector<HighScore>& entries);
    // Reads a file's text; false with the line and the reason when it is broken.
    static bool Parse(const std::string& text, std::vector<HighScore>* entries,
                      std::string* problem);

private:
    std::string path_;
    std::vector<HighScore> entries_;
    bool keepAsIs_ = false;
    bool failureTold_ = false;
};

extern HighScores highScores;
