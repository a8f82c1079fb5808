// Placeholder until the real class lands.
#pragma once

class Level {
public:
    virtual ~Level() = default;
};
