// Writing 16-bit PCM samples as a RIFF WAVE file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

bool WriteWavFile(const std::string& path, const std::vector<int16_t>& samples, int channels,
                  int rate);
