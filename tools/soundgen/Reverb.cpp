/*
 * Process feeds one mono sum to two separate sides, and Run passes it through that side's combs
 * and then its all-passes, one sample per call. The delay lines carry the echoes between calls.
 */
#include "Reverb.h"

namespace soundgen {
namespace {

constexpr int kCombLengths[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kAllPassLengths[] = {556, 441, 341, 225};
constexpr int kStereoSpread = 23;

}  // namespace

// Size 0 to 1 gives a feedback of 0.7 to 0.98; staying below 1 makes the echoes die away.
Reverb::Reverb(double size, double dampingAmount)
    : feedback(0.7 + 0.28 * size), damping(0.4 * dampingAmount) {
    for (Side* side : {&left, &right}) {
        // The right lines are 23 samples longer, 1139 against 1116 for the first comb, so the
        // echoes of the two sides drift apart.
        const int spread = side == &right ? kStereoSpread : 0;
        for (int length : kCombLengths) {
            side->combs.push_back({std::vector<float>(length + spread, 0.0f)});
        }
        for (int length : kAllPassLengths) {
            side->allPasses.push_back({std::vector<float>(length + spread, 0.0f)});
        }
    }
}

double Reverb::Run(Side& side, double input) {
    double sum = 0.0;
    for (Comb& comb : side.combs) {
        const double out = comb.line[comb.index];
        // Averaging with the previous value takes off some treble on each trip round the loop.
        comb.store = out * (1.0 - damping) + comb.store * damping;
        comb.line[comb.index] = static_cast<float>(input + comb.store * feedback);
        if (++comb.index == static_cast<int>(comb.line.size())) comb.index = 0;
        sum += out;
    }
    for (AllPass& pass : side.allPasses) {
        const double delayed = pass.line[pass.index];
        pass.line[pass.index] = static_cast<float>(sum + delayed * 0.5);
        if (++pass.index == static_cast<int>(pass.line.size())) pass.index = 0;
        sum = delayed - sum;
    }
    return sum;
}

void Reverb::Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    // The combs add up eight paths; scale the input so the room sits near the dry level.
    const double input = (inLeft + inRight) * 0.015;
    outLeft = Run(left, input);
    outRight = Run(right, input);
}

}  // namespace soundgen
