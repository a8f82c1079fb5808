// The key flags of one keyboard read; 1 while the key is held.
#pragma once
#include <cstdint>

struct KeyState {
    uint8_t right;
    uint8_t left;
    uint8_t up;
    uint8_t down;
    uint8_t fire;  // either Ctrl key
    uint8_t space;
    uint8_t keyE;
    uint8_t escape;
    uint8_t keyS;
    uint8_t keyP;
    uint8_t keyT;
    uint8_t volumeDown;  // - (main block or keypad), the keyboard's volume-down key
    uint8_t volumeUp;    // = (+ with Shift), keypad +, the volume-up key
    uint8_t mute;        // M, the keyboard's mute key
    uint8_t pause;       // Pause, F1
    // For typing a name: Return (or the keypad's Enter), Backspace, and the
    // letter or digit of a key held (a to z, A to Z with Shift, 0 to 9; 0 for none).
    uint8_t enter;
    uint8_t backspace;
    char letter;
};
