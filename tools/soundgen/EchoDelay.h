// A ping-pong echo: each repeat crosses to the other side and gets a little darker.
#pragma once

#include <vector>

#include "Filter.h"

namespace soundgen {

class EchoDelay {
public:
    EchoDelay(double seconds, double feedbackGain);
    void Process(double inLeft, double inRight, double& outLeft, double& outRight);

private:
    std::vector<float> lineLeft;
    std::vector<float> lineRight;
    int index = 0;
    double feedback;
    Filter toneLeft;
    Filter toneRight;
};

}  // namespace soundgen
