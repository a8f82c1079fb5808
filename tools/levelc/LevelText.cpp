// Reading and writing the script's text form.
#include "LevelText.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "game/DemoTexts.h"
#include "game/LevelFile.h"
#include "objects/EnemyKinds.h"

namespace {

// Shared by the parser, which refuses more, and the writer, which splits longer runs, so that
// written scripts can be read back.
constexpr long MaxRecordsPerStep = 10000;

// The script's words for the enemy types are the kinds' names; a type
// without a kind is written as its number, and numbers are read for every type.
std::string EnemyWord(int32_t type) {
    if (const EnemyKind* kind = EnemyKindOf(type)) return kind->name;
    return std::to_string(type);
}

// Cuts the line at the first '#', even inside a word, and splits the rest at white space, which
// also drops a carriage return at the end. A blank or comment line gives an empty list, which the
// caller has to skip before looking at words[0].
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// Accepts a word only if all of it is a decimal number within low to high; *value is left alone
// otherwise.
bool ToInt(const std::string& word, long low, long high, int32_t* value) {
    // strtol would read an empty word as 0 and leave end at the terminator, so "kamikaze=" would
    // pass as a count of 0.
    if (word.empty()) return false;
    char* end = nullptr;
    // strtol reports overflow only through errno and never resets it. Where long has 32 bits this
    // is the only check that catches numbers beyond the int32_t range.
    errno = 0;
    const long parsed = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < low || parsed > high) return false;
    *value = int32_t(parsed);
    return true;
}

// Parses one step block a line at a time.
class StepParser {
public:
    StepParser(int firstLine, bool isTextStep) : firstLine_(firstLine) {
        record_.isTextStep = isTextStep;
    }

    // Takes one line inside the block; false with `error` set on bad input.
    bool Take(const std::vector<std::string>& words, std::string* error) {
        // words must not be empty. The lines of a block may come in any order, since what depends
        // on several of them is left to Finish.
        const std::string& key = words[0];
        if (key == "records") return TakeRecords(words, error);
        if (key == "line1" || key == "hidden1") return TakeLine(words, 1, error);
        if (key == "line2" || key == "hidden2") return TakeLine(words, 2, error);
        if (key == "enemies") return TakeEnemies(words, error);
        if (key == "used") return TakeUsed(words, error);
        if (key == "spare") return TakeSpare(words, error);
        *error = "unknown keyword '" + key +
                 "' (expected records, line1, line2, hidden1, "
                 "hidden2, enemies, used, spare or end)";
        return false;
    }

    // Called once at the step's 'end'. Without a 'used' line the type flags follow from the
    // counts, so a zero or negative count leaves its flag at 0. FormatStep relies on the same rule
    // when it leaves 'used' out, so the two must change together.
    void Finish(std::vector<LevelRecord>* records) {
        if (!usedGiven_)
            for (int t = 0; t < LevelTypeCount; ++t) record_.typeUsed[t] = record_.typeCount[t] > 0;
        // The step becomes repeat_ identical records: "records 3" adds three. ToInt has held
        // repeat_ to at least 1.
        records->insert(records->end(), size_t(repeat_), record_);
    }

    int FirstLine() const { return firstLine_; }

private:
    // Notes a keyword and refuses it the second time. The blanks on both sides make the search
    // match whole keywords only, not parts of longer ones.
    bool Once(const std::string& key, std::string* error) {
        if (seen_.find(" " + key + " ") != std::string::npos) {
            *error = "'" + key + "' given twice in one step";
            return false;
        }
        seen_ += " " + key + " ";
        return true;
    }

    bool TakeRecords(const std::vector<std::string>& words, std::string* error) {
        if (!Once("records", error)) return false;
        if (words.size() != 2 || !ToInt(words[1], 1, MaxRecordsPerStep, &repeat_)) {
            *error = "'records' needs one number from 1 to " + std::to_string(MaxRecordsPerStep);
            return false;
        }
        return true;
    }

    bool TakeLine(const std::vector<std::string>& words, int lineNumber, std::string* error) {
        // The keyword is one of line1, line2, hidden1 and hidden2, so its first letter tells
        // whether the text is shown.
        const bool shown = words[0][0] == 'l';
        // Shown and hidden forms are noted under the same name because they fill the same fields:
        // line1 and hidden1 can't both stand in one step.
        if (!Once("line" + std::to_string(lineNumber), error)) return false;
        int32_t index = 0, size = 0, y = 0;
        // The word count is tested first, and && stops there when it is wrong, so the indexes up
        // to 5 stay in range.
        const bool wellFormed = words.size() == 6 && words[2] == "size" && words[4] == "y" &&
                                ToInt(words[1], INT32_MIN, INT32_MAX, &index) &&
                                ToInt(words[3], INT32_MIN, INT32_MAX, &size) &&
                                ToInt(words[5], INT32_MIN, INT32_MAX, &y);
        if (!wellFormed) {
            *error = "'" + words[0] + "' needs: TEXT size SIZE y Y (three whole numbers)";
            return false;
        }
        // Hidden lines skip these checks, so odd values stored in a compiled script can still be
        // written out and read back.
        if (shown && !CheckShownLine(index, size, y, error)) return false;
        LevelRecord& r = record_;
        (lineNumber == 1 ? r.text1Shown : r.text2Shown) = shown;
        (lineNumber == 1 ? r.text1 : r.text2) = index;
        (lineNumber == 1 ? r.text1Size : r.text2Size) = size;
        (lineNumber == 1 ? r.text1Y : r.text2Y) = y;
        return true;
    }

    // The order matters: the index is checked before it is used to look up the text for its width.
    static bool CheckShownLine(int32_t index, int32_t size, int32_t y, std::string* error) {
        if (index < 0 || index >= DemoTextCount) {
            *error = "text " + std::to_string(index) + " does not exist (0 to " +
                     std::to_string(DemoTextCount - 1) + ")";
            return false;
        }
        if (size < 1) {
            *error = "text size " + std::to_string(size) + " is too small (1 or more)";
            return false;
        }
        if (!TextTopValid(y)) {
            *error = "line top y " + std::to_string(y) + " is off the screen (0 to " +
                     std::to_string(LowestTextTop) + ")";
            return false;
        }
        // One byte is one glyph, size pixels wide. At size 11 a text of 72 letters takes 792
        // pixels and fits, while 73 letters take 803 and are refused. The product is formed in
        // long long because a huge size would overflow 32 bits.
        const long long width = (long long)std::strlen(DemoTexts[index]) * size;
        if (width > ScreenWidth) {
            *error = "text " + std::to_string(index) + " at size " + std::to_string(size) + " is " +
                     std::to_string(width) + " pixels wide, more than the " +
                     std::to_string(ScreenWidth) + "-pixel screen";
            return false;
        }
        return true;
    }

    // Tries the word as a number first, then as a name. On success *type is a valid index into the
    // per-type arrays, which the callers use without a further check.
    static bool EnemyType(const std::string& word, int32_t* type, std::string* error) {
        if (ToInt(word, 0, LevelTypeCount - 1, type)) return true;
        for (const EnemyKind& kind : EnemyKinds) {
            if (word != kind.name) continue;
            *type = kind.type;
            return true;
        }
        *error = "enemy type '" + word +
                 "' is neither a name (kamikaze, jaeger, ...) nor a "
                 "number from 0 to " +
                 std::to_string(LevelTypeCount - 1);
        return false;
    }

    bool TakeEnemies(const std::vector<std::string>& words, std::string* error) {
        if (!Once("enemies", error)) return false;
        // Starts after the keyword; a bare 'enemies' is accepted and leaves all counts at 0.
        for (size_t w = 1; w < words.size(); ++w) {
            // Splits at the first '=': "kamikaze=3" gives the type "kamikaze" and the count "3".
            const size_t equals = words[w].find('=');
            int32_t type = 0, count = 0;
            if (equals == std::string::npos) {
                *error = "'" + words[w] + "' should read TYPE=COUNT, e.g. kamikaze=3";
                return false;
            }
            if (!EnemyType(words[w].substr(0, equals), &type, error)) return false;
            if (!ToInt(words[w].substr(equals + 1), INT32_MIN, INT32_MAX, &count)) {
                *error = "the count in '" + words[w] + "' is not a whole number";
                return false;
            }
            // Compared by type number, so a name and its number count as the same type:
            // "kamikaze=1 2=3" is refused.
            if (countGiven_[type]) {
                *error = "enemy type " + EnemyWord(type) + " given twice";
                return false;
            }
            countGiven_[type] = true;
            record_.typeCount[type] = count;
        }
        return true;
    }

    bool TakeUsed(const std::vector<std::string>& words, std::string* error) {
        if (!Once("used", error)) return false;
        // Set even when no types follow. A bare 'used' therefore means that no flag is set,
        // whatever the counts say.
        usedGiven_ = true;
        for (size_t w = 1; w < words.size(); ++w) {
            int32_t type = 0;
            if (!EnemyType(words[w], &type, error)) return false;
            record_.typeUsed[type] = 1;
        }
        return true;
    }

    bool TakeSpare(const std::vector<std::string>& words, std::string* error) {
        if (!Once("spare", error)) return false;
        // The field is a single byte, so the number is read into a wider variable, checked against
        // 0 to 255 and then narrowed.
        int32_t spare3 = 0;
        LevelRecord& r = record_;
        if (words.size() != 5 || !ToInt(words[1], INT32_MIN, INT32_MAX, &r.spare1) ||
            !ToInt(words[2], INT32_MIN, INT32_MAX, &r.spare2) ||
            !ToInt(words[3], 0, 255, &spare3) ||
            !ToInt(words[4], INT32_MIN, INT32_MAX, &r.spare4)) {
            *error = "'spare' needs four whole numbers (the third 0 to 255)";
            return false;
        }
        r.spare3 = uint8_t(spare3);
        return true;
    }

    int firstLine_;
    // Zeroed at the start, so everything a step doesn't mention is 0. FormatStep leaves out zero
    // values on the strength of this.
    LevelRecord record_{};
    int32_t repeat_ = 1;
    bool usedGiven_ = false;
    // Kept apart from the counts because 0 may be given explicitly: "kamikaze=0 kamikaze=2" is
    // still a repeat.
    bool countGiven_[LevelTypeCount] = {};
    std::string seen_;
};

// A demo text for a comment: Windows-1252 letters as UTF-8.
std::string CommentText(int32_t index) {
    // A hidden line may hold any index, so one outside the table simply gets no comment.
    if (index < 0 || index >= DemoTextCount) return "";
    std::string text;
    for (const char* c = DemoTexts[index]; *c; ++c) {
        // char may be signed; without the cast, letters above 0x7F could turn negative and fail
        // the comparisons below.
        const unsigned char byte = (unsigned char)*c;
        if (byte < 0x80) {
            text += char(byte);
        } else if (byte >= 0xA0) {
            // From 0xA0 up the Windows-1252 codes equal the Unicode ones, so two UTF-8 bytes can
            // be built directly: 0xDC becomes 0xC3 0x9C. Codes 0x80 to 0x9F don't map this way and
            // become '?'.
            text += char(0xC0 | byte >> 6);
            text += char(0x80 | (byte & 0x3F));
        } else {
            text += '?';
        }
    }
    return text.empty() ? "" : "   # " + text;
}

void FormatLine(std::ostringstream& out, int lineNumber, uint8_t shown, int32_t index, int32_t size,
                int32_t y) {
    // An all-zero hidden line is what the parser assumes when none is given. If any number is set,
    // the line has to be written or its value would be lost.
    if (!shown && index == 0 && size == 0 && y == 0) return;
    out << "  " << (shown ? "line" : "hidden") << lineNumber << ' ' << index << " size " << size
        << " y " << y << (shown ? CommentText(index) : "") << '\n';
}

void FormatStep(std::ostringstream& out, const LevelRecord& r, size_t repeat) {
    out << (r.isTextStep ? "step text\n" : "step\n");
    if (repeat > 1) out << "  records " << repeat << '\n';
    FormatLine(out, 1, r.text1Shown, r.text1, r.text1Size, r.text1Y);
    FormatLine(out, 2, r.text2Shown, r.text2, r.text2Size, r.text2Y);
    std::string enemies, used;
    bool usedAsCounts = true;
    for (int t = 0; t < LevelTypeCount; ++t) {
        // Negative counts are written as well, since only 0 can be left out without changing the
        // record.
        if (r.typeCount[t] != 0)
            enemies += ' ' + EnemyWord(t) + '=' + std::to_string(r.typeCount[t]);
        if (r.typeUsed[t]) used += ' ' + EnemyWord(t);
        // Stays true only while each flag matches what Finish would derive from the counts; one
        // mismatch brings out the 'used' line with the complete set of flags.
        usedAsCounts = usedAsCounts && (r.typeUsed[t] != 0) == (r.typeCount[t] > 0);
    }
    if (!enemies.empty()) out << "  enemies" << enemies << '\n';
    if (!usedAsCounts) out << "  used" << used << '\n';
    // spare3 is a uint8_t, which a stream would print as a character; the cast makes it a number.
    if (r.spare1 || r.spare2 || r.spare3 || r.spare4)
        out << "  spare " << r.spare1 << ' ' << r.spare2 << ' ' << int(r.spare3) << ' ' << r.spare4
            << '\n';
    out << "end\n";
}

}  // namespace

// Reads line by line with at most one step open. Each finished step is appended to a local list,
// which replaces *records only after the whole text has passed.
bool ParseLevelText(const std::string& text, std::vector<LevelRecord>* records,
                    std::string* error) {
    std::vector<LevelRecord> parsed;
    std::istringstream in(text);
    // Holds a value exactly while a block is open, from 'step' to its 'end'; the checks for nested
    // steps and stray lines rest on this.
    std::optional<StepParser> step;
    int lineNumber = 0;
    std::string problem;
    for (std::string line; std::getline(in, line);) {
        ++lineNumber;
        const std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        bool ok = true;
        if (words[0] == "step") {
            if (step) {
                problem = "'step' inside the step begun on line " +
                          std::to_string(step->FirstLine()) + " (missing 'end'?)";
                ok = false;
            } else if (words.size() > 2 || (words.size() == 2 && words[1] != "text")) {
                problem = "a step begins with 'step' or 'step text'";
                ok = false;
            } else {
                step.emplace(lineNumber, words.size() == 2);
            }
        } else if (!step) {
            problem = "'" + words[0] + "' outside a step (a step begins with 'step')";
            ok = false;
        } else if (words[0] == "end") {
            ok = words.size() == 1;
            if (!ok) problem = "'end' stands alone";
            if (ok) step->Finish(&parsed);
            // Closes the block, so that the next 'step' starts from a fresh parser with nothing
            // carried over.
            step.reset();
        } else {
            ok = step->Take(words, &problem);
        }
        // The line number is put in front here, so the functions of StepParser report only what is
        // wrong.
        if (!ok) {
            *error = "line " + std::to_string(lineNumber) + ": " + problem;
            return false;
        }
    }
    // The text ran out inside a block. lineNumber is now that of the last line, and the message
    // also names the line where the block began.
    if (step) {
        *error = "line " + std::to_string(lineNumber) + ": the step begun on line " +
                 std::to_string(step->FirstLine()) + " has no 'end'";
        return false;
    }
    if (parsed.empty()) {
        *error = "line " + std::to_string(lineNumber) + ": the script has no steps";
        return false;
    }
    *records = std::move(parsed);
    return true;
}

// The text reads back to the same records as long as there is at least one. An empty list gives
// only the heading comment, which ParseLevelText refuses because it holds no steps.
std::string FormatLevelText(const std::vector<LevelRecord>& records) {
    std::ostringstream out;
    out << "# Demo script: " << records.size() << " records of 2 seconds each.\n";
    // Runs of identical records become one step with a record count.
    uint8_t bytes[LevelRecordSize], next[LevelRecordSize];
    for (size_t k = 0; k < records.size();) {
        // Records are compared in their encoded form, so padding bytes in the struct can't make
        // equal records look different.
        EncodeLevelRecord(records[k], bytes);
        // Counts the record at k itself, so k moves on by at least one in each round. A run of
        // 25000 equal records becomes steps of 10000, 10000 and 5000.
        size_t repeat = 1;
        // A step holds at most MaxRecordsPerStep records, as the compiler reads it back.
        for (; k + repeat < records.size() && repeat < size_t(MaxRecordsPerStep); ++repeat) {
            EncodeLevelRecord(records[k + repeat], next);
            if (std::memcmp(bytes, next, LevelRecordSize) != 0) break;
        }
        out << '\n';
        FormatStep(out, records[k], repeat);
        k += repeat;
    }
    return out.str();
}
