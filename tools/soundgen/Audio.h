// Sample buffers and the one sample rate every generated sound uses.
#pragma once

#include <vector>

namespace soundgen {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

using Samples = std::vector<float>;

struct StereoSamples {
    Samples left;
    Samples right;
};

inline int Frames(double seconds) { return static_cast<int>(seconds * kSampleRate + 0.5); }

}  // namespace soundgen
