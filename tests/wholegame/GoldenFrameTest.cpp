// Golden frames: a fixed key script, hashes of chosen frames and the title
// picture at its place. A change in drawing fails here; when it is meant,
// update the hashes with
//     QN_UPDATE_GOLDEN=1 ctest --test-dir build -R GoldenFrames
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "Simulation.h"
#include "platform/Host.h"
#include "platform/Input.h"
#include "support/Scratch.h"

namespace {

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;  // top-down rows, 3 bytes a pixel

    // Nothing checks the range, so x and y must lie inside the picture. In an 800-wide picture,
    // (80, 168) is byte (168 * 800 + 80) * 3 = 403440.
    const uint8_t* At(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

// A 24-bit BMP file, as the game's screenshots and the generated pictures are.
Bitmap ReadBitmap(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<uint8_t> data((std::istreambuf_iterator<char>(file)), {});
    Bitmap bitmap;
    // A missing file reads as no bytes and ends here too. Failure is an empty bitmap with width 0,
    // which both callers test.
    if (data.size() < 54 || data[0] != 'B' || data[1] != 'M') return bitmap;
    auto u32 = [&data](size_t at) {
        return static_cast<uint32_t>(data[at] | data[at + 1] << 8 | data[at + 2] << 16 |
                                     data[at + 3] << 24);
    };
    const uint32_t offset = u32(10);
    const int width = static_cast<int>(u32(18));
    const int height = static_cast<int>(u32(22));
    // BMP rows are padded to a multiple of four bytes: 5 pixels take 15 bytes and fill 16.
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t{3};
    if (data[28] != 24 || offset + stride * std::abs(height) > data.size()) return bitmap;
    bitmap.width = width;
    bitmap.height = std::abs(height);
    for (int row = 0; row < bitmap.height; ++row) {
        // A positive height means the last row comes first in the file: with 600 rows, row 0 is
        // read from file row 599.
        const int fileRow = height > 0 ? bitmap.height - 1 - row : row;
        for (int x = 0; x < width; ++x) {
            const uint8_t* bgr = &data[offset + fileRow * stride + x * 3];
            bitmap.rgb.insert(bitmap.rgb.end(), {bgr[2], bgr[1], bgr[0]});
        }
    }
    return bitmap;
}

// The multiplication wraps modulo 2^64, as FNV-1a intends. Only pixel bytes go in, so width and
// height do not affect the hash.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : bytes) hash = (hash ^ byte) * 1099511628211ull;
    return hash;
}

// The share of the title picture's drawn pixels that stand unchanged at (80, 168).
double TitlePictureMatch(const Bitmap& screen) {
    // The path is relative, so the test must run from the folder that holds data/. A picture that
    // cannot be read scores 0 and fails the caller's check.
    const Bitmap picture = ReadBitmap("data/bSplash.bmp");
    if (picture.width == 0) return 0;
    int drawn = 0, same = 0;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x) {
            const uint8_t* p = picture.At(x, y);
            // Pack to 5-6-5 before comparing with the key. The value 7 covers red below 8, green
            // below 4 and blue 56 to 63.
            const int value = (p[0] >> 3) << 11 | (p[1] >> 2) << 5 | (p[2] >> 3);
            if (value == 7) continue;  // the see-through colour key
            ++drawn;
            const uint8_t* s = screen.At(80 + x, 168 + y);
            // The screen is expected to hold channels with their low bits cut off: a red of 255
            // counts as the same when it reads 248, a green of 255 when it reads 252.
            same += s[0] == (p[0] >> 3) * 8 && s[1] == (p[1] >> 2) * 4 && s[2] == (p[2] >> 3) * 8;
        }
    return drawn == 0 ? 0 : static_cast<double>(same) / drawn;
}

// A file that cannot be opened gives an empty map, so each label then compares as "(none)". A
// repeated label keeps its last hash.
std::map<std::string, std::string> ReadGolden(const std::string& path) {
    std::map<std::string, std::string> golden;
    std::ifstream file(path);
    for (std::string label, hash; file >> label >> hash;) golden[label] = hash;
    return golden;
}

TEST(GoldenFrames, MatchTheRecordedFrames) {
    platform::host::ResetHeadless();
    Simulation simulation;
    ASSERT_TRUE(simulation.Start());
    const auto folder = FreshScratchFolder("golden");

    // label, frame: the title, the first text of a game, a fight with fire.
    const std::pair<const char*, uint32_t> shots[] = {
        {"title", 20}, {"first_text", 80}, {"fight", 400}};
    std::map<std::string, std::string> hashes;
    uint32_t frame = 0;
    // The frame counter runs on from shot to shot in one game, so the shots must stand in rising
    // order. The title is saved after frames 0 to 19 have run.
    for (const auto& [label, at] : shots) {
        for (; frame < at; ++frame) {
            std::vector<uint8_t> keys;
            // One press between the title shot and the first text shot starts the game.
            if (frame == 40) keys = {platform::DIK_SPACE};
            if (frame > 100)
                keys = {platform::DIK_LCONTROL,
                        frame % 60 < 30 ? platform::DIK_UP : platform::DIK_DOWN};
            // This must follow the assignment above, which would drop the extra key. Space falls
            // on frames 135, 180 and so on up to 360.
            if (frame > 100 && frame % 45 == 0) keys.push_back(platform::DIK_SPACE);
            ASSERT_TRUE(simulation.RunFrame(keys));
        }
        const auto path = folder / (std::string(label) + ".bmp");
        ASSERT_TRUE(simulation.SaveScreenshot(path.string()));
        const Bitmap screen = ReadBitmap(path);
        ASSERT_EQ(screen.width, 800);
        std::ostringstream hex;
        hex << std::hex << Fnv1a(screen.rgb);
        hashes[label] = hex.str();
        // This check needs no recorded hash, so it also guards a run that updates the golden file.
        if (std::string(label) == "title") {
            EXPECT_GT(TitlePictureMatch(screen), 0.99);
        }
    }

    const std::string goldenPath = QN_GOLDEN_FILE;
    // Being set is enough, whatever the value. The skip leaves the test before the comparison,
    // which would only match the file just written.
    if (std::getenv("QN_UPDATE_GOLDEN") != nullptr) {
        std::ofstream out(goldenPath);
        for (const auto& [label, hash] : hashes) out << label << " " << hash << "\n";
        GTEST_SKIP() << "golden hashes written to " << goldenPath;
    }
    const auto golden = ReadGolden(goldenPath);
    for (const auto& [label, hash] : hashes)
        EXPECT_EQ(golden.count(label) ? golden.at(label) : "(none)", hash)
            << label << ": the frame changed; its screenshot is " << (folder / label).string()
            << ".bmp";
}

}  // namespace
