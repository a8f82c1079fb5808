// The 44 German texts of the demo script, Windows-1252 bytes.
#pragma once

constexpr int DemoTextCount = 44;

extern const char* const DemoTexts[DemoTextCount];
