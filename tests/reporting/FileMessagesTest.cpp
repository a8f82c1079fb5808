// What a player is told about data files that cannot be used, at start-up
// on the headless host: bad files made on the spot in a folder of the test's
// own, every other file found in the build folder.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Simulation.h"
#include "game/LevelFile.h"
#include "graphics/GraphicsTestSupport.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "sound/WaveBuilder.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;
using namespace wavebuilder;

// Runs each test with its own scratch folder as the working folder, so relative names such as
// data/laser.qnw land there. The working folder belongs to the whole process, which is why
// TearDown has to put it back for the tests that follow.
class FileMessages : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        // Must be read before the working folder changes below, or it would name the scratch
        // folder.
        buildFolder = fs::current_path();
        folder = FreshScratchFolder(testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::current_path(folder);
    }
    void TearDown() override {
        // Leaves the folder before deleting it, so the process never stands in a removed folder.
        fs::current_path(buildFolder);
        fs::remove_all(folder);
    }

    // Every box's text, in the order shown.
    static std::vector<std::string> Boxes() {
        std::vector<std::string> texts;
        for (const auto& box : platform::host::MessageBoxes()) texts.push_back(box.text);
        return texts;
    }

    fs::path buildFolder, folder;
    Simulation simulation;
};

TEST_F(FileMessages, EachBadFileGetsItsMessageWithItsNameAndWhy) {
    // The working folder is searched first and this one after it, so a bad file made here hides
    // the good one of the same name. It has to be set before Start, which loads the files.
    platform::host::SetFileFolders({buildFolder.string()}, "");
    WriteFile("data/laser.qnw", "");
    WriteFile("data/kamika.qnw", "ID3\x03\x00\x00\x00\x00\x00\x10 an MP3 under a wave's name");
    // Format tag 3 is floating-point samples in the WAVE standard. The chunks are in the right
    // order, so the format alone is the reason for the refusal.
    WriteFile("data/rakete.qnw", Riff("WAVE", Chunk("fmt ", Format(3, 1, 8000, 32)) +
                                                  Chunk("data", std::string(64, '\0'))));
    WriteFile("data/bexplo5.bmp", "\x89PNG\r\n\x1a\n a PNG under a BMP's name");
    // A complete picture, 10 x 10 with its 100 pixels, so only the size check can refuse it.
    WriteBmp24("data/bschrottklein.bmp", 10, 10, std::vector<uint32_t>(100, 0xFFFFFF));
    // These 26 characters are the 26 bytes the message reports.
    WriteFile("data/bFontWeiss.bmp", "BM and nothing a BMP needs");
    ASSERT_TRUE(simulation.Start());

    std::vector<std::string> shown = Boxes();
    std::vector<std::string> expected = {
        "Sound error, code -22\ndata/laser.qnw: Datei ist leer (0 Bytes)",
        "Sound error, code -22\ndata/kamika.qnw: keine Wave-Datei",
        "Sound error, code -22\ndata/rakete.qnw: Wave-Datei, die das Spiel nicht abspielen "
        "kann (nur PCM, der Format-Block vor den Daten)",
        "error explo5\ndata/bexplo5.bmp: keine BMP-Datei",
        "error bschrottklein\ndata/bschrottklein.bmp: Bild zu klein (10 x 10 Pixel, das Spiel "
        "zeichnet aus 125 x 100)",
        "error bFontWeiss\ndata/bFontWeiss.bmp: BMP-Kopf unvollst\xE4ndig (die Datei endet nach "
        "26 Bytes)",
    };
    // The order of loading is not under test, so both lists are sorted. Comparing them whole still
    // catches a missing box, an extra one or one shown twice.
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);

    // A file that is not there at all.
    platform::host::ClearMessageBoxes();
    // Called directly, without a start-up. The names go in with a backslash and must come out with
    // a slash.
    errorReporter.ReportSoundFileError(-21, "data\\gone.qnw", nullptr);
    errorReporter.ReportPictureError("error gone", "data\\gone.bmp", nullptr);
    const std::string searched =
        " (gesucht in " + folder.string() + ", " + buildFolder.string() + ")";
    // Not sorted here: the boxes must come in the order of the two calls.
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "Can't open wavefile *.qnw\ndata/gone.qnw: Datei fehlt" + searched,
                           "error gone\ndata/gone.bmp: Datei fehlt" + searched}));
}

// Whatever stands in a data file's place is named for what it is, and a
// file cut short says so with its sizes; none of it hangs or stops the game.
TEST_F(FileMessages, FoldersFifosDevicesAndCutFilesAreToldApart) {
    platform::host::SetFileFolders({buildFolder.string()}, "");
    // Makes data as well, which has to exist before mkfifo and the symlink below, as neither
    // creates parent folders.
    fs::create_directories("data/bSplash.bmp");
    fs::create_directories("data/bPalette.bmp");
    // Opening a FIFO for reading normally waits for a writer, and there is none here. The game
    // must see what it is without such an open, or this test never ends.
    ASSERT_EQ(mkfifo("data/laser.qnw", 0644), 0);
    fs::create_symlink("/dev/zero", "data/kamika.qnw");
    fs::copy_file(buildFolder / "data/rakete.qnw", "data/rakete.qnw");
    // Half of the 105884 bytes the sound needs, hence the 52942 in the message.
    fs::resize_file("data/rakete.qnw", fs::file_size("data/rakete.qnw") / 2);
    fs::copy_file(buildFolder / "data/spielmusik.qnw", "data/spielmusik.qnw");
    // Keeps the whole 44-byte header and 956 bytes of sound, so the header can still tell how much
    // is missing.
    fs::resize_file("data/spielmusik.qnw", 1000);
    fs::copy_file(buildFolder / "data/megabomb.qnw", "data/megabomb.qnw");
    // The format data starts at byte 20 (12 for the RIFF header, 8 for the chunk's own) and is 16
    // bytes long, so 10 of them remain.
    fs::resize_file("data/megabomb.qnw", 30);  // inside the format chunk
    fs::copy_file(buildFolder / "data/beepkrass.qnw", "data/beepkrass.qnw");
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file("data/beepkrass.qnw", platform::LargestRiffFileBytes + 1);  // sparse
    fs::copy_file(buildFolder / "data/lazerzap.qnw", "data/lazerzap.qnw");
    {
        // Opened for reading and writing, because writing alone would empty the file. The block
        // closes the stream, so the byte is in the file before Start reads it.
        std::fstream wave("data/lazerzap.qnw", std::ios::binary | std::ios::in | std::ios::out);
        wave.seekp(22);  // the channel count
        // Changes only the low byte of the count. The block size stays at 2 bytes, which does not
        // fit 7 channels of 16 bits (14 bytes), and the message repeats both values as they stand.
        wave.put(7);
    }
    fs::copy_file(buildFolder / "data/bexplo2.bmp", "data/bexplo2.bmp");
    // Taken before the cut, since the message names the full size too.
    const uintmax_t pictureBytes = fs::file_size("data/bexplo2.bmp");
    fs::resize_file("data/bexplo2.bmp", pictureBytes / 2);
    ASSERT_TRUE(simulation.Start());

    std::vector<std::string> shown = Boxes();
    // The short sound files get a box with only the file line, while the short picture has its
    // error line above it. In the text with the size limit the literal is split after \xF6,
    // because the following c is a hex digit and would be read as part of the escape.
    std::vector<std::string> expected = {
        "data/bPalette.bmp: ein Ordner, keine Datei\nDas Spiel nimmt die eingebaute Palette.",
        "error menuebild\ndata/bSplash.bmp: ein Ordner, keine Datei",
        "Can't open wavefile *.qnw\ndata/laser.qnw: keine gew\xF6hnliche Datei, sondern eine "
        "FIFO (benannte Pipe)",
        "Can't open wavefile *.qnw\ndata/kamika.qnw: keine gew\xF6hnliche Datei, sondern ein "
        "Ger\xE4t",
        // The sound data begins at byte 44 of each sound file.
        "data/rakete.qnw: Datei zu kurz (52942 Bytes, die Klangdaten brauchen 105884)",
        "data/spielmusik.qnw: Datei zu kurz (1000 Bytes, die Klangdaten brauchen 16187340)",
        "Sound error, code -22\ndata/megabomb.qnw: Wave-Kopf unvollst\xE4ndig (die Datei endet "
        "nach 30 Bytes)",
        "Can't open wavefile *.qnw\ndata/beepkrass.qnw: Datei zu gro\xDF (" +
            std::to_string(platform::LargestRiffFileBytes + 1) + " Bytes, h\xF6" + "chstens " +
            std::to_string(platform::LargestRiffFileBytes) + ")",
        "Can't create secondary buffer\ndata/lazerzap.qnw: Wave-Format, das das Spiel nicht "
        "abspielen kann (7 Kan\xE4le, 16 Bit, 44100 Hz, 2 Bytes je Block, 88200 Bytes je Sekunde)",
        "error explo2\ndata/bexplo2.bmp: Datei zu kurz (" + std::to_string(pictureBytes / 2) +
            " Bytes, die Bilddaten brauchen " + std::to_string(pictureBytes) + ")",
    };
    std::sort(shown.begin(), shown.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(shown, expected);
}

// No data folder anywhere: one box that lists the places searched, and none
// for each file, neither at start-up nor when a game loads its enemies.
TEST_F(FileMessages, WithoutADataFolderOneBoxListsThePlacesSearched) {
    const fs::path elsewhere = folder / "elsewhere";
    fs::create_directories(elsewhere);
    // The build folder is left out on purpose: its data folder would be found and no box would
    // appear.
    platform::host::SetFileFolders({elsewhere.string()}, "");
    LevelRecord step{};
    // Gives the level one enemy kind in use, so that starting the game has enemies to load.
    step.typeCount[2] = 1;
    step.typeUsed[2] = 1;
    const std::vector<uint8_t> level = EncodeLevelFile({step});
    // Lies directly in the working folder, because putting it under data would create the very
    // folder that must be missing.
    WriteFile((folder / "demolevel.qnl").string(), std::string(level.begin(), level.end()));
    ASSERT_TRUE(simulation.Start());
    ASSERT_TRUE(simulation.RunFrame({platform::DIK_SPACE}));
    // Proves that the space key left the title and the game began. Without this, a single box
    // could just mean that no enemies were loaded yet.
    ASSERT_EQ(simulation.State().showTitle, 0);

    const std::vector<std::string> shown = Boxes();
    ASSERT_EQ(shown.size(), 1u) << shown.back();
    EXPECT_EQ(shown[0], "Der Ordner data mit den Bildern und Kl\xE4ngen fehlt. Gesucht in:\n" +
                            folder.string() + "\n" + elsewhere.string());
}

}  // namespace
