// Placeholder until the real class lands.
#pragma once

class Starfield {
public:
    virtual ~Starfield() = default;
};
