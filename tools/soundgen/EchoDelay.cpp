#include "EchoDelay.h"

#include <algorithm>

#include "Audio.h"

namespace soundgen {

EchoDelay::EchoDelay(double seconds, double feedbackGain)
    : lineLeft(std::max(1, Frames(seconds)), 0.0f),
      lineRight(lineLeft.size(), 0.0f),
      feedback(feedbackGain) {
    toneLeft.Set(3500.0, 0.0);
    toneRight.Set(3500.0, 0.0);
}

void EchoDelay::Process(double inLeft, double inRight, double& outLeft, double& outRight) {
    outLeft = lineLeft[index];
    outRight = lineRight[index];
    // The input enters on the left only, so the first echo comes from the left and the next from
    // the right.
    lineLeft[index] =
        static_cast<float>(0.5 * (inLeft + inRight) + toneRight.Low(outRight) * feedback);
    lineRight[index] = static_cast<float>(toneLeft.Low(outLeft) * feedback);
    index = (index + 1) % static_cast<int>(lineLeft.size());
}

}  // namespace soundgen
