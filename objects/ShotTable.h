// Placeholder until the real class lands.
#pragma once

class ShotTable {
public:
    virtual ~ShotTable() = default;
};
