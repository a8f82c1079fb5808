/*
 * Checks which message box an error code brings up for display and for sound failures, by reading
 * back the boxes the headless host has collected. A code goes into the reporter, which puts up a
 * box, and the test compares its text and caption with a table row. The list of boxes belongs to
 * the host and not to the reporter, so it outlives a call and has to be emptied before the next
 * row is counted. Display and sound codes are separate sets: 2 is a listed display error but has
 * no sound text of its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/ErrorReporter.h"
#include "platform/Host.h"

namespace {

using platform::host::MessageBoxes;

// One row: the code handed to the reporter and the box it must bring up. Both strings are compared
// byte for byte, so odd spellings and trailing spaces count.
struct Expected {
    int code;
    std::string text;
    std::string caption;
};

class ErrorReporterTest : public ::testing::Test {
protected:
    void SetUp() override { platform::host::ResetHeadless(); }
    ErrorReporter reporter;
};

TEST_F(ErrorReporterTest, DisplayCodesShowTheirMessage) {
    // The apostrophes are acute accents, byte 0xB4.
    const Expected table[] = {
        {2, "Wrong X or/and Y Resosution", "Fehler"},
        {3, "Wrong BitDepth ", "Fehler"},
        {4, "Can\xB4t create DDrawObject", "Fehler"},
        {5, "Can\xB4t Query DD2 Object", "Fehler"},
        {6, "Can\xB4t set CooperativeLevel", "Fehler"},
        {7, "Can\xB4t set displaymode", "Fehler"},
        {8, "Can\xB4t create DDPrimarySurface", "Fehler"},
        {9, "Can\xB4t query DDSurface3", "Fehler"},
        {10, "Can\xB4t get attatched Surface", "Fehler"},
        {11, "Painter already created ", "Fehler"},
        {12, "No winowhandle avaible ", "Fehler"},
        {13, "Can\xB4t delete all DDObjects", "Fehler"},
        {14, "Painter doesn\xB4t exist", "Fehler"},
        {16, "PM_LoadPaletteFail", "Fehler"},
        {17, "PM_SetPaletteFail", "Fehler"},
    };
    for (const Expected& row : table) {
        platform::host::ClearMessageBoxes();
        reporter.ReportPainterError(row.code, nullptr);
        // Ends the test unless there is exactly one box, because the next lines index element 0.
        ASSERT_EQ(MessageBoxes().size(), 1u) << row.code;
        EXPECT_EQ(MessageBoxes()[0].text, row.text) << row.code;
        EXPECT_EQ(MessageBoxes()[0].caption, row.caption) << row.code;
    }
}

// These texts use the plain apostrophe, unlike the display ones. The caption is a column of its
// own because -35 has it without the space.
TEST_F(ErrorReporterTest, SoundCodesShowTheirMessage) {
    const Expected table[] = {
        {-11, "Can't create DirectSound Object", "DirectSound Error"},
        {-12, "Can't set cooperaitve level to Exclisive", "DirectSound Error"},
        {-21, "Can't open wavefile *.qnw", "DirectSound Error"},
        {-23, "Can't create secondary buffer", "DirectSound Error"},
        {-25, "Can't lock secondary buffer", "DirectSound Error"},
        {-33, "An unspecified DirectSound error occured", "DirectSound Error"},
        {-35, "No secondary buffer (bufferlost)", "DirectSoundError"},
    };
    for (const Expected& row : table) {
        platform::host::ClearMessageBoxes();
        reporter.ReportSoundError(row.code, nullptr);
        ASSERT_EQ(MessageBoxes().size(), 1u) << row.code;
        EXPECT_EQ(MessageBoxes()[0].text, row.text) << row.code;
        EXPECT_EQ(MessageBoxes()[0].caption, row.caption) << row.code;
    }
}

// Failures without a listed text (15 and 18 are failures of Create too, 14
// the sound format refused, -22 a sound file that is not PCM) are not
// silent: a plain note with the code. Only success shows nothing.
TEST_F(ErrorReporterTest, CodesWithoutAMessageShowANoteWithTheCode) {
    // Success is 1 for the display and 0 for sound. A display code of 0 is a failure and gets its
    // note below.
    reporter.ReportPainterError(1, nullptr);
    reporter.ReportSoundError(0, nullptr);
    EXPECT_TRUE(MessageBoxes().empty());
    const Expected notes[] = {
        {0, "Display error, code 0", "Fehler"},
        {15, "Display error, code 15", "Fehler"},
        {18, "Display error, code 18", "Fehler"},
        {-1, "Display error, code -1", "Fehler"},
    };
    for (const Expected& row : notes) {
        platform::host::ClearMessageBoxes();
        reporter.ReportPainterError(row.code, nullptr);
        ASSERT_EQ(MessageBoxes().size(), 1u) << row.code;
        EXPECT_EQ(MessageBoxes()[0].text, row.text);
        EXPECT_EQ(MessageBoxes()[0].caption, row.caption);
    }
    // 14 and 2 have texts as display codes, so these rows fail if the sound side ever looks in the
    // display table.
    for (int code : {14, -22, -24, 2}) {
        platform::host::ClearMessageBoxes();
        reporter.ReportSoundError(code, nullptr);
        ASSERT_EQ(MessageBoxes().size(), 1u) << code;
        EXPECT_EQ(MessageBoxes()[0].text, "Sound error, code " + std::to_string(code));
        EXPECT_EQ(MessageBoxes()[0].caption, "DirectSound Error");
    }
}

TEST_F(ErrorReporterTest, OneBoxPerFailingCall) {
    // Equal failures are not merged: nothing clears the list between the calls, so thirteen of
    // them leave thirteen boxes.
    for (int i = 0; i < 13; ++i) reporter.ReportSoundError(-21, nullptr);
    EXPECT_EQ(MessageBoxes().size(), 13u);
}

}  // namespace
