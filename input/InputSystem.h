// Placeholder until the real class lands.
#pragma once

class InputSystem {
public:
    virtual ~InputSystem() = default;
};
