// The running frame-rate measurement shared by the title and the play screen.
#pragma once

// Counts a frame; at most once a second it sets fps from the frames counted.
void MeasureFrameRate();
