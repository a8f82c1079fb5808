// One step of the demo script.
#pragma once
#include <cstdint>

constexpr int LevelTypeCount = 15;  // enemy types 0 to 14

struct LevelRecord {
    uint8_t typeUsed[LevelTypeCount];   // read only to choose the enemy pictures
    int32_t typeCount[LevelTypeCount];  // enemies of each type per wave; 0 or less sends none
    uint8_t text1Shown;                 // draw line 1 and the prompt
    int32_t text1;                      // index into DemoTexts
    int32_t text1Size;                  // glyph width and height in pixels
    int32_t spare1;
    int32_t text1Y;
    uint8_t text2Shown;
    int32_t text2;
    int32_t text2Size;
    int32_t spare2;
    int32_t text2Y;
    uint8_t isTextStep;  // the ship flies by itself; Space moves on
    uint8_t spare3;
    int32_t spare4;
};
