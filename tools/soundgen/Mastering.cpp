#include "Mastering.h"

#include <cmath>

namespace soundgen {
namespace {

double Peak(const Samples& samples) {
    double peak = 0.0;
    for (float s : samples) {
        peak = std::fmax(peak, std::fabs(s));
    }
    return peak;
}

void Scale(Samples& samples, double gain) {
    for (float& s : samples) {
        s = static_cast<float>(s * gain);
    }
}

}  // namespace

void NormalizePeak(Samples& mono, double peakDb) {
    const double peak = Peak(mono);
    if (peak > 0.0) {
        Scale(mono, std::pow(10.0, peakDb / 20.0) / peak);
    }
}

void MasterMusic(StereoSamples& stereo, double peakDb) {
    const double peak = std::fmax(Peak(stereo.left), Peak(stereo.right));
    if (peak <= 0.0) {
        return;
    }
    constexpr double kDrive = 1.6;
    const double norm = 1.0 / std::tanh(kDrive);
    for (Samples* channel : {&stereo.left, &stereo.right}) {
        for (float& s : *channel) {
            s = static_cast<float>(std::tanh(kDrive * s / peak) * norm);
        }
    }
    const double target = std::pow(10.0, peakDb / 20.0);
    Scale(stereo.left, target);
    Scale(stereo.right, target);
}

}  // namespace soundgen
