// Placeholder until the real class lands.
#pragma once

class Zuduzov {
public:
    virtual ~Zuduzov() = default;
};
