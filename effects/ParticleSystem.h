// Placeholder until the real class lands.
#pragma once

class ParticleSystem {
public:
    virtual ~ParticleSystem() = default;
};
