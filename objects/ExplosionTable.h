// Placeholder until the real class lands.
#pragma once

class ExplosionTable {
public:
    virtual ~ExplosionTable() = default;
};
