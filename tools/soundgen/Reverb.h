// A stereo room: parallel damped combs into series all-passes, tuned a little apart per side.
#pragma once

#include <vector>

namespace soundgen {

class Reverb {
public:
    // size 0 (small room) to 1 (hall); damping 0 (bright) to 1 (dark).
    Reverb(double size, double dampingAmount);
    void Process(double inLeft, double inRight, double& outLeft, double& outRight);

private:
    struct Comb {
        std::vector<float> line;
        int index = 0;
        double store = 0.0;
    };
    struct AllPass {
        std::vector<float> line;
        int index = 0;
    };
    struct Side {
        std::vector<Comb> combs;
        std::vector<AllPass> allPasses;
    };
    double Run(Side& side, double input);

    double feedback;
    double damping;
    Side left;
    Side right;
};

}  // namespace soundgen
