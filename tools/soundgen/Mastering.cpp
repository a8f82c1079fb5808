/*
 * Measures samples and scales them in place. NormalizePeak applies a single gain, while
 * MasterMusic shapes the track with tanh, searches for the drive that gives the wanted RMS and
 * then at most turns the result down. Both channels share one peak, drive and gain.
 */
#include "Mastering.h"

#include <cmath>
#include <utility>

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
    // A silent buffer stays as it is, which avoids a division by zero.
    if (peak > 0.0) {
        Scale(mono, std::pow(10.0, peakDb / 20.0) / peak);
    }
}

namespace {

double Rms(const StereoSamples& stereo) {
    double sum = 0.0;
    for (const Samples* channel : {&stereo.left, &stereo.right})
        for (float s : *channel) sum += static_cast<double>(s) * s;
    const size_t count = stereo.left.size() + stereo.right.size();
    return count ? std::sqrt(sum / count) : 0.0;
}

double Db(double level) { return 20.0 * std::log10(level); }

// The track through tanh(drive x) with its peak set to `peak`.
StereoSamples Saturated(const StereoSamples& stereo, double inputPeak, double drive, double peak) {
    StereoSamples out = stereo;
    // The loudest input sample becomes tanh(drive), so this scale puts it at `peak` whatever the
    // drive.
    const double scale = peak / std::tanh(drive);
    for (Samples* channel : {&out.left, &out.right})
        for (float& s : *channel) s = static_cast<float>(std::tanh(drive * s / inputPeak) * scale);
    return out;
}

}  // namespace

double MasterMusic(StereoSamples& stereo, double rmsDb, double peakDb) {
    const double inputPeak = std::fmax(Peak(stereo.left), Peak(stereo.right));
    if (inputPeak <= 0.0) return -INFINITY;
    const double peak = std::pow(10.0, peakDb / 20.0);
    constexpr double kGentleDrive = 1.6, kHardestDrive = 8.0;
    StereoSamples best = Saturated(stereo, inputPeak, kGentleDrive, peak);
    if (Db(Rms(best)) < rmsDb) {
        // Louder takes more drive: find the least that reaches the level.
        double low = kGentleDrive, high = kHardestDrive;
        // Fourteen halvings narrow the range of 6.4 to about 0.0004.
        for (int step = 0; step < 14; ++step) {
            const double drive = 0.5 * (low + high);
            (Db(Rms(Saturated(stereo, inputPeak, drive, peak))) < rmsDb ? low : high) = drive;
        }
        // high is the last drive that tested loud enough, or still 8.0 when none did.
        best = Saturated(stereo, inputPeak, high, peak);
    }
    // Capped at 1 so the peak set by Saturated is not raised; a track 3 dB too loud gets about
    // 0.71.
    const double gain = std::fmin(1.0, std::pow(10.0, rmsDb / 20.0) / Rms(best));
    Scale(best.left, gain);
    Scale(best.right, gain);
    stereo = std::move(best);
    return Db(Rms(stereo));
}

}  // namespace soundgen
