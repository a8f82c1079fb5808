// What the frames of this run read: the live keyboard and clock, the same
// written down as a recording, or a recording played back. Every reading of
// the game's clock and every frame's keys pass through here, so a replay
// reaches the same frames as the game that was recorded.
#pragma once
#include <cstdint>
#include <string>

#include "core/KeyState.h"
#include "platform/Clock.h"
#include "shell/FrameLog.h"
#include "shell/Recording.h"
#include "shell/RecordingWriter.h"

class PlaySession : public platform::ClockTap {
public:
    enum class Mode { Live, Recording, Replaying };

    // Both false, with `error` naming the file and the reason, when the
    // recording cannot be created or read.
    bool StartRecording(const std::string& path, std::string* error);
    bool StartReplay(const std::string& path, std::string* error);

    // Puts the session between the game and the clock; start-up calls it
    // before its first reading, which then counts to the first frame.
    void Begin();
    // The frame's keys: from the keyboard, or from the recording (then the
    // keyboard is still read: Escape on it stops the replay, and the sound
    // keys work as in play).
    KeyState ReadKeys();
    // Whether the game stands still this frame, given whether its window is
    // away; a replay stands still where the recorded game did.
    bool StandsStill(bool windowAway);
    // Closes a frame: writes it down, or checks the replay against the check
    // the recording kept of it.
    void EndFrame(const FrameState& outcome);
    // A replay that has played its last frame or was stopped with Escape.
    bool ReplayOver() const;
    // A replay that played every frame of a recording whose run was stopped
    // (by the runner at its frame count) rather than ended by the program.
    bool ReplayOfAStoppedRunIsOver() const;
    // Takes the session away from the clock and writes a recording's end
    // mark, saying whether the program ended there. False, with the reason,
    // when the recording could not be written.
    bool Finish(bool programEnded, std::string* error);

    // The first frame (from 1) at which a replay went another way than the
    // recorded game, or 0.
    uint32_t DivergedAt() const { return divergedAt; }
    Mode CurrentMode() const { return mode; }

    uint32_t Read(uint32_t hostTime) override;

private:
    void Diverge();

    Mode mode = Mode::Live;
    std::string path;
    RecordingWriter writer;
    RecordedFrame pending;  // the frame being recorded
    Recording replay;
    size_t frameIndex = 0;  // the replayed frame now running
    size_t readIndex = 0;   // its next clock reading
    uint32_t lastRead = 0;
    uint32_t divergedAt = 0;
    bool stopped = false;
};

extern PlaySession playSession;
