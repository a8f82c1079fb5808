// The RIFF reader on well-formed, truncated and hostile files.
#include <gtest/gtest.h>

#include <string>

#include "platform/Faults.h"
#include "platform/Host.h"
#include "platform/Riff.h"
#include "sound/WaveBuilder.h"
#include "support/Scratch.h"

using namespace platform;
using namespace wavebuilder;

namespace {

// A test hands Open the raw bytes, then descends with FindRiff and FindChunk. TearDown closes
// whatever file still points to, so a test that closes it early must set it to null.
class RiffTest : public testing::Test {
protected:
    void SetUp() override { host::ResetHeadless(); }
    void TearDown() override {
        if (file != nullptr) RiffClose(file);
    }

    // The file is named after the running test, so a second Open in one test writes over the
    // first. The old handle must be closed before that, as the pointer is simply replaced.
    void Open(const std::string& bytes) {
        path = (ScratchFolder() / "riff" /
                testing::UnitTest::GetInstance()->current_test_info()->name())
                   .string();
        file = RiffOpen(WriteFile(path, bytes).c_str(), MMIO_READ);
        ASSERT_NE(file, nullptr);
    }

    int FindRiff(ChunkInfo* riff, const char* form = "WAVE") {
        riff->fccType = MakeFourCC(form[0], form[1], form[2], form[3]);
        return RiffDescend(file, riff, nullptr, MMIO_FINDRIFF);
    }

    int FindChunk(ChunkInfo* chunk, const ChunkInfo& parent, const char* id) {
        chunk->ckid = MakeFourCC(id[0], id[1], id[2], id[3]);
        return RiffDescend(file, chunk, &parent, MMIO_FINDCHUNK);
    }

    RiffFile* file = nullptr;
    std::string path;  // the file Open wrote
};

TEST_F(RiffTest, FindsTheFormThenAChunkInsideItPastOddSizedChunksAndTheirPadBytes) {
    Open(Riff("WAVE", Chunk("odd ", "abc") + Chunk("LIST", "INFOxy") + Chunk("data", "12345")));
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    // dataOffset points at the form type, just after the 8 bytes of id and size, while the descent
    // leaves the file 4 bytes further on.
    EXPECT_EQ(riff.dataOffset, 8u);
    EXPECT_EQ(RiffSeek(file, 0, 1), 12);  // past the form type

    ChunkInfo data;
    ASSERT_EQ(FindChunk(&data, riff, "data"), MMSYSERR_NOERROR);
    EXPECT_EQ(data.cksize, 5u);
    char bytes[8] = {};
    EXPECT_EQ(RiffRead(file, bytes, 5), 5);
    EXPECT_EQ(std::string(bytes), "12345");
    EXPECT_EQ(RiffRead(file, bytes, 5), 1);  // the pad byte, then the end
    EXPECT_EQ(RiffRead(file, bytes, 5), 0);
}

// "one " has its data at 20; 3 bytes and a pad end at 24, where "two " begins. An ascent to 23
// would make the next descent read a header one byte off.
TEST_F(RiffTest, DescendWithoutFlagsEntersTheNextChunkAndAscendLeavesPastThePad) {
    Open(Riff("WAVE", Chunk("one ", "abc") + Chunk("two ", "de")));
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    ChunkInfo first;
    ASSERT_EQ(RiffDescend(file, &first, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(first.ckid, MakeFourCC('o', 'n', 'e', ' '));
    EXPECT_EQ(RiffAscend(file, &first), MMSYSERR_NOERROR);
    ChunkInfo second;
    ASSERT_EQ(RiffDescend(file, &second, &riff, 0), MMSYSERR_NOERROR);
    EXPECT_EQ(second.ckid, MakeFourCC('t', 'w', 'o', ' '));
    EXPECT_EQ(second.cksize, 2u);
    RiffAscend(file, &second);
    ChunkInfo none;
    EXPECT_EQ(RiffDescend(file, &none, &riff, 0), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffTest, ASearchStaysInsideItsParent) {
    // The RIFF chunk ends at 22: 12 bytes of header and form type, 8 of chunk header, 1 of data
    // and 1 pad. The data chunk starts right there, outside the parent.
    Open(Riff("WAVE", Chunk("fmt ", "x")) + Chunk("data", "outside"));
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    ChunkInfo data;
    EXPECT_EQ(FindChunk(&data, riff, "data"), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffTest, AFormOfAnotherTypeIsNotFound) {
    Open(Riff("AVI ", Chunk("data", "x")));
    ChunkInfo riff;
    EXPECT_EQ(FindRiff(&riff), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffTest, SizesBeyondTheFileAreCutAtItsEnd) {
    // The RIFF size and the data size both claim far more than there is.
    std::string bytes = Riff("WAVE", Chunk("data", "1234"));
    // Offset 4 holds the RIFF size and offset 16 the data size. The file has 24 bytes, so they are
    // cut to 16 and 4.
    bytes.replace(4, 4, Dword(0xFFFFFFF0));
    bytes.replace(16, 4, Dword(0x7FFFFFFF));
    Open(bytes);
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    EXPECT_EQ(riff.cksize, bytes.size() - 8);
    ChunkInfo data;
    ASSERT_EQ(FindChunk(&data, riff, "data"), MMSYSERR_NOERROR);
    EXPECT_EQ(data.cksize, 4u);
    EXPECT_EQ(RiffAscend(file, &data), MMSYSERR_NOERROR);
    EXPECT_EQ(RiffSeek(file, 0, 1), static_cast<int32_t>(bytes.size()));
}

TEST_F(RiffTest, AHugeChunkBeforeTheWantedOneEndsTheSearch) {
    std::string bytes = Riff("WAVE", Chunk("big ", "") + Chunk("data", "1234"));
    // In 32-bit arithmetic this size would wrap: data at 20 plus 0xFFFFFFFF plus a pad byte gives
    // 20 again, just where the "data" header stands. The search must end instead of finding it.
    bytes.replace(16, 4, Dword(0xFFFFFFFF));
    Open(bytes);
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    ChunkInfo data;
    EXPECT_EQ(FindChunk(&data, riff, "data"), MMIOERR_CHUNKNOTFOUND);
}

TEST_F(RiffTest, ZeroSizeChunksAreSteppedOver) {
    Open(Riff("WAVE", Chunk("nul1", "") + Chunk("nul2", "") + Chunk("data", "ab")));
    ChunkInfo riff;
    ASSERT_EQ(FindRiff(&riff), MMSYSERR_NOERROR);
    ChunkInfo data;
    ASSERT_EQ(FindChunk(&data, riff, "data"), MMSYSERR_NOERROR);
    // 12 bytes of RIFF header and form type, two empty chunks of 8, then the data chunk's own
    // header: 36.
    EXPECT_EQ(data.dataOffset, 12u + 8 + 8 + 8);
}

TEST_F(RiffTest, TruncatedHeadersAreNotChunks) {
    // The explicit length 10 keeps the zero bytes, at which a plain literal would end. The third
    // file has its whole RIFF header, so there the chunk header is what is cut short.
    for (const std::string& bytes : {std::string("RIF"), std::string("RIFF\x10\0\0\0WA", 10),
                                     Riff("WAVE", "") + "da", std::string()}) {
        Open(bytes);
        ChunkInfo riff;
        ChunkInfo data;
        const bool found = FindRiff(&riff) == MMSYSERR_NOERROR &&
                           FindChunk(&data, riff, "data") == MMSYSERR_NOERROR;
        EXPECT_FALSE(found) << bytes.size();
        RiffClose(file);
        file = nullptr;
    }
}

TEST_F(RiffTest, OpenAndReadFailWhereTheFileOrAnInjectedFaultSays) {
    EXPECT_EQ(RiffOpen("sound-tests\\riff\\missing.qnw", MMIO_READ), nullptr);
    Open(Riff("WAVE", ""));
    char bytes[4];
    FailNext(Op::RiffRead, ErrGeneric);
    EXPECT_EQ(RiffRead(file, bytes, 4), -1);
    EXPECT_EQ(RiffRead(file, bytes, 4), 4);
    // The file is there on disk, so the armed fault is what makes this open fail.
    FailNext(Op::RiffOpen, ErrGeneric);
    EXPECT_EQ(RiffOpen(path.c_str(), MMIO_READ), nullptr);
}

}  // namespace
