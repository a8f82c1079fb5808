/*
 * Gives a test a headless device with 2 channels, 44100 Hz and 8 bits and a set of empty records,
 * and afterwards releases what the records still hold. TearDown goes by non-null fields, so a test
 * that releases a buffer or closes a file itself must clear the field. Sounds move on as Mix draws
 * frames; Position and Contents then look at the buffer.
 */
#include "sound/SonorixFixture.h"

#include "platform/Host.h"
#include "sound/WaveBuilder.h"
#include "support/Scratch.h"

void SonorixTest::SetUp() {
    platform::host::ResetHeadless();
    UseDevice(2, 44100, 8);
    for (SoundStruct& sound : sounds) InitSoundStruct(&sound, nullptr, SoundKindStatic);
    for (StreamStruct& stream : streams) {
        // InitSoundStruct leaves a stream's file and position alone, but TearDown closes a file
        // that is not null, so the whole record is cleared first.
        stream = StreamStruct{};
        InitSoundStruct(nullptr, &stream, SoundKindStream);
    }
}

void SonorixTest::TearDown() {
    for (SoundStruct& sound : sounds) {
        if (sound.buffer != nullptr) sound.buffer->Release();
        for (platform::SoundBuffer* duplicate : sound.duplicates) {
            if (duplicate != nullptr) duplicate->Release();
        }
    }
    for (StreamStruct& stream : streams) {
        if (stream.buffer != nullptr) stream.buffer->Release();
        if (stream.file != nullptr) platform::RiffClose(stream.file);
    }
}

void SonorixTest::UseDevice(int32_t channels, int32_t rate, int32_t bits) {
    ASSERT_EQ(InitDirectSound(nullptr, 0, 0, channels, rate, bits), SX_Ok);
}

const char* SonorixTest::WriteWave(const std::string& name, const std::string& bytes) {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string path =
        (ScratchFolder() / "sound-tests" / test->test_suite_name() / test->name()).string();
    // The file name is added after this loop and so keeps its dot.
    for (char& c : path) {
        if (c == '.') c = '_';  // parameterised names carry a slash and dots
    }
    // A list does not move its strings as it grows, so names handed out earlier stay valid; a
    // loaded sound record keeps the pointer itself.
    names.push_back(wavebuilder::WriteFile(path + "/" + name, bytes));
    return names.back().c_str();
}

std::vector<int16_t> SonorixTest::Mix(uint32_t frames) {
    std::vector<int16_t> out;
    platform::MixFrames(frames, &out);
    return out;
}

uint32_t SonorixTest::Position(platform::SoundBuffer* buffer) {
    uint32_t position = 0;
    buffer->GetCurrentPosition(&position, nullptr);
    return position;
}

std::string SonorixTest::Contents(platform::SoundBuffer* buffer) {
    void* part = nullptr;
    uint32_t size = 0;
    if (platform::Failed(
            buffer->Lock(0, 0, &part, &size, nullptr, nullptr, platform::DSBLOCK_ENTIREBUFFER))) {
        return {};
    }
    std::string bytes(static_cast<const char*>(part), size);
    buffer->Unlock(part, size, nullptr, 0);
    return bytes;
}
