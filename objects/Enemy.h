// Placeholder until the real class lands.
#pragma once

class Enemy {
public:
    virtual ~Enemy() = default;
};
