// Reading and writing the script's bytes, field by field, little-endian.
#include "game/LevelFile.h"

#include <cstdio>

#include "game/DemoTexts.h"

namespace {

// File offsets of the fields after the type table.
constexpr size_t Text1ShownAt = 120;
// A line of text takes 17 bytes, one for the flag and four for each of its four integers, so 120 +
// 17 = 137 and 137 + 17 = 154.
constexpr size_t Text2ShownAt = 137;
constexpr size_t IsTextStepAt = 154;
constexpr size_t Spare4At = 155;
// The last byte of the record: 159 + 1 gives the 160 of LevelRecordSize.
constexpr size_t Spare3At = 159;

int32_t ReadInt(const uint8_t* bytes) {
    // Each byte is widened to unsigned before its shift; a top byte of 128 or more would otherwise
    // be shifted into the sign bit of an int. The bytes 2C 01 00 00 give 300.
    const uint32_t value = uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 |
                           uint32_t(bytes[3]) << 24;
    return int32_t(value);
}

void WriteInt(int32_t value, uint8_t* bytes) {
    // Shifting an unsigned copy gives plain two's complement bytes for negative numbers too: -1
    // becomes four bytes of FF.
    const uint32_t bits = uint32_t(value);
    for (int i = 0; i < 4; ++i) bytes[i] = uint8_t(bits >> (8 * i));
}

// A line of text in the file: shown flag, index, size, spare, y.
void DecodeLine(const uint8_t* at, uint8_t* shown, int32_t* index, int32_t* size, int32_t* spare,
                int32_t* y) {
    *shown = at[0];
    *index = ReadInt(at + 1);
    *size = ReadInt(at + 5);
    *spare = ReadInt(at + 9);
    *y = ReadInt(at + 13);
}

// Mirror of DecodeLine; the two must keep the same offsets, or a written script reads back with
// its fields mixed up.
void EncodeLine(uint8_t shown, int32_t index, int32_t size, int32_t spare, int32_t y, uint8_t* at) {
    at[0] = shown;
    WriteInt(index, at + 1);
    WriteInt(size, at + 5);
    WriteInt(spare, at + 9);
    WriteInt(y, at + 13);
}

// The arguments are long long, so each placeholder must be %lld; arguments a format does not use
// are ignored. Text beyond 159 characters is cut off.
std::string Format(const char* format, long long a, long long b = 0, long long c = 0) {
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

bool TextIndexValid(int32_t index) { return index >= 0 && index < DemoTextCount; }

// What is wrong with one shown line, "" when nothing is.
std::string LineProblem(uint8_t shown, int32_t index, int32_t size, int32_t y) {
    // A hidden line may hold any values, since its text is not drawn.
    if (!shown) return "";
    if (!TextIndexValid(index))
        return Format("Text %lld gibt es nicht (0 bis %lld)", index, DemoTextCount - 1);
    // The literal is split after \xDF because the e that follows is a hex digit and would be read
    // as part of the escape.
    if (!TextSizeValid(size))
        return Format(
            "Textgr\xF6\xDF"
            "e %lld au\xDF"
            "erhalb von 1 bis %lld",
            size, LargestTextSize);
    if (!TextTopValid(y))
        return Format(
            "Textzeile bei y %lld au\xDF"
            "erhalb von 0 bis %lld",
            y, LowestTextTop);
    return "";
}

// The record count against the file's size in bytes: false, with the
// problem, for a count below 1 or above any script's, or a size that does not
// match it.
bool CheckLevelCount(int32_t count, unsigned long long size, std::string* problem) {
    // Must come before the size sum below, where a negative count would turn into a huge unsigned
    // number.
    if (count < 0) {
        *problem = Format("ung\xFCltige Anzahl der Schritte (%lld)", count);
        return false;
    }
    if (count == 0) {
        *problem = "keine Schritte im Skript";
        return false;
    }
    if (count > LargestLevelStepCount) {
        *problem = Format(
            "keine Skriptdatei (sie nennt %lld Schritte, ein Skript hat h\xF6"
            "chstens %lld)",
            count, LargestLevelStepCount);
        return false;
    }
    // Two steps need 4 + 2 * 160 = 324 bytes. The size must match exactly, which lets
    // DecodeLevelFile read the records without a bounds check of its own.
    const unsigned long long expected =
        LevelCountSize + (unsigned long long)count * LevelRecordSize;
    if (size != expected) {
        *problem =
            Format(size < expected ? "Datei zu kurz (%lld Bytes, %lld Schritte brauchen %lld)"
                                   : "Datei zu lang (%lld Bytes, %lld Schritte brauchen %lld)",
                   (long long)size, count, (long long)expected);
        return false;
    }
    return true;
}

}  // namespace

bool TextSizeValid(int32_t size) { return size >= 1 && size <= LargestTextSize; }
bool TextTopValid(int32_t y) { return y >= 0 && y <= LowestTextTop; }

void DecodeLevelRecord(const uint8_t* bytes, LevelRecord* record) {
    for (int i = 0; i < LevelTypeCount; ++i) {
        record->typeCount[i] = ReadInt(bytes + 8 * i);
        record->typeUsed[i] = bytes[8 * i + 4];
    }
    DecodeLine(bytes + Text1ShownAt, &record->text1Shown, &record->text1, &record->text1Size,
               &record->spare1, &record->text1Y);
    DecodeLine(bytes + Text2ShownAt, &record->text2Shown, &record->text2, &record->text2Size,
               &record->spare2, &record->text2Y);
    record->isTextStep = bytes[IsTextStepAt];
    record->spare4 = ReadInt(bytes + Spare4At);
    record->spare3 = bytes[Spare3At];
}

void EncodeLevelRecord(const LevelRecord& record, uint8_t* bytes) {
    for (int i = 0; i < LevelTypeCount; ++i) {
        WriteInt(record.typeCount[i], bytes + 8 * i);
        // Writes the flag as four bytes, the last three zero; DecodeLevelRecord reads back only
        // the first.
        WriteInt(record.typeUsed[i], bytes + 8 * i + 4);
    }
    EncodeLine(record.text1Shown, record.text1, record.text1Size, record.spare1, record.text1Y,
               bytes + Text1ShownAt);
    EncodeLine(record.text2Shown, record.text2, record.text2Size, record.spare2, record.text2Y,
               bytes + Text2ShownAt);
    bytes[IsTextStepAt] = record.isTextStep;
    WriteInt(record.spare4, bytes + Spare4At);
    bytes[Spare3At] = record.spare3;
}

bool DecodeLevelFile(const uint8_t* bytes, size_t size, std::vector<LevelRecord>* records,
                     std::string* problem) {
    // ReadInt below takes four bytes without looking at the size.
    if (size < LevelCountSize) {
        *problem =
            Format("Datei zu kurz (%lld Bytes, die Anzahl der Schritte fehlt)", (long long)size);
        return false;
    }
    const int32_t count = ReadInt(bytes);
    if (!CheckLevelCount(count, size, problem)) return false;
    // Decoding goes into a local list, so a fault in a late step leaves the caller's records as
    // they were.
    std::vector<LevelRecord> decoded(static_cast<size_t>(count));
    for (int32_t k = 0; k < count; ++k) {
        LevelRecord& record = decoded[size_t(k)];
        DecodeLevelRecord(bytes + LevelCountSize + size_t(k) * LevelRecordSize, &record);
        std::string line =
            LineProblem(record.text1Shown, record.text1, record.text1Size, record.text1Y);
        if (line.empty())
            line = LineProblem(record.text2Shown, record.text2, record.text2Size, record.text2Y);
        // Only the first fault found is reported, with the steps counted from 1 for the reader.
        if (!line.empty()) {
            *problem = Format("Schritt %lld von %lld: ", k + 1, count) + line;
            return false;
        }
    }
    *records = std::move(decoded);
    return true;
}

// Checks nothing: an empty list gives four zero bytes, which DecodeLevelFile refuses, as it does
// shown lines with values out of range.
std::vector<uint8_t> EncodeLevelFile(const std::vector<LevelRecord>& records) {
    std::vector<uint8_t> bytes(LevelCountSize + records.size() * LevelRecordSize);
    WriteInt(int32_t(records.size()), bytes.data());
    for (size_t k = 0; k < records.size(); ++k)
        EncodeLevelRecord(records[k], bytes.data() + LevelCountSize + k * LevelRecordSize);
    return bytes;
}
