// The player's sound keys: each press of - or + moves the volume a tenth
// down or up (remembered in the settings), M turns the sound off and on for
// this run. Both act through the sound device's master volume.
#pragma once

#include "core/KeyState.h"

class SoundControls {
public:
    static constexpr int VolumeStep = 10;

    // Gives the sound device the volume the settings hold (silence if muted).
    void Apply() const;
    // Acts on the keys pressed since the last read; holding a key acts once.
    // True when a sound key was pressed (at the end of the scale too).
    bool HandleKeys(const KeyState& keys);
    bool Muted() const { return muted_; }

private:
    KeyState held_ = {};
    bool muted_ = false;
};

extern SoundControls soundControls;
