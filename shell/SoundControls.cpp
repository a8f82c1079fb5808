/*
 * HandleKeys compares the keys with those of its previous call, changes the stored volume or the
 * mute flag, and passes the outcome to the sound device through Apply.
 */
#include "shell/SoundControls.h"

#include "core/ShellState.h"
#include "platform/Sound.h"
#include "shell/PlayerSettings.h"

SoundControls soundControls;

void SoundControls::Apply() const {
    platform::SetMasterVolume(muted_ ? 0 : playerSettings.Current().volume);
}

bool SoundControls::HandleKeys(const KeyState& keys) {
    const auto pressed = [&](uint8_t KeyState::*key) { return keys.*key && !(held_.*key); };
    // Read once before either change, so both steps start from the same value.
    const int volume = playerSettings.Current().volume;
    const bool down = pressed(&KeyState::volumeDown);
    const bool up = pressed(&KeyState::volumeUp);
    const bool mute = pressed(&KeyState::mute);
    if (down) playerSettings.ChangeVolume(volume - VolumeStep);
    if (up) playerSettings.ChangeVolume(volume + VolumeStep);
    if (mute) muted_ = !muted_;
    held_ = keys;
    Apply();
    return down || up || mute;
}
