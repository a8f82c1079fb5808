#include "shell/SoundControls.h"

#include "core/ShellState.h"
#include "platform/Sound.h"
#include "shell/PlayerSettings.h"

SoundControls soundControls;

void SoundControls::Apply() const {
    platform::SetMasterVolume(muted_ ? 0 : playerSettings.Current().volume);
}

void SoundControls::HandleKeys(const KeyState& keys) {
    const auto pressed = [&](uint8_t KeyState::*key) { return keys.*key && !(held_.*key); };
    const int volume = playerSettings.Current().volume;
    if (pressed(&KeyState::volumeDown)) playerSettings.ChangeVolume(volume - VolumeStep);
    if (pressed(&KeyState::volumeUp)) playerSettings.ChangeVolume(volume + VolumeStep);
    if (pressed(&KeyState::mute)) muted_ = !muted_;
    held_ = keys;
    Apply();
}
