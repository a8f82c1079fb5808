// A fresh headless sound device for the library's tests, with records that
// are reset before and released after each test.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "sonorix.h"

class SonorixTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Sets the device format, as the game's start-up does.
    static void UseDevice(int32_t channels, int32_t rate, int32_t bits);
    // Writes a file under this test's name; the name lives as long as the test.
    const char* WriteWave(const std::string& name, const std::string& bytes);
    static std::vector<int16_t> Mix(uint32_t frames);
    static uint32_t Position(platform::SoundBuffer* buffer);
    // The buffer's whole contents.
    static std::string Contents(platform::SoundBuffer* buffer);

    SoundStruct sounds[2];
    StreamStruct streams[2];

private:
    std::list<std::string> names;
};
