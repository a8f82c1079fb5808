/*
 * Feeds the frames their clock readings, keys and standstill flag. While recording, these gather
 * in `pending` until EndFrame appends it; while replaying, they come from the frame at frameIndex
 * until EndFrame checks it and moves on. EndFrame must therefore follow all of a frame's readings,
 * since later ones count to the next frame.
 */
#include "shell/PlaySession.h"

#include <cstdio>

#include "shell/AllObjects.h"
#include "shell/Crc32.h"

PlaySession playSession;

bool PlaySession::StartRecording(const std::string& path_, std::string* error) {
    if (!writer.Open(path_, error)) return false;
    // Path and mode change after the file has opened, so a failure leaves the session in the mode
    // it had.
    path = path_;
    mode = Mode::Recording;
    return true;
}

bool PlaySession::StartReplay(const std::string& path_, std::string* error) {
    if (!Recording::Load(path_, &replay, error)) return false;
    path = path_;
    mode = Mode::Replaying;
    return true;
}

void PlaySession::Begin() {
    // The mode must be chosen before this call; a live session sets no tap.
    if (mode != Mode::Live) platform::SetClockTap(this);
}

uint32_t PlaySession::Read(uint32_t hostTime) {
    if (mode == Mode::Recording) {
        pending.clockReads.push_back(hostTime);
        return hostTime;
    }
    if (mode != Mode::Replaying || frameIndex >= replay.frames.size()) return hostTime;
    const std::vector<uint32_t>& reads = replay.frames[frameIndex].clockReads;
    // A game that reads the clock more often than the recorded one has gone
    // another way; it gets the last reading again.
    if (readIndex >= reads.size()) {
        Diverge();
        return lastRead;
    }
    lastRead = reads[readIndex++];
    return lastRead;
}

KeyState PlaySession::ReadKeys() {
    const KeyState live = inputSystem.ReadKeyboard();
    if (mode == Mode::Recording) pending.keys = Recording::PackKeys(live);
    if (mode != Mode::Replaying) return live;
    // Escape is taken from the live keyboard here, before the recorded keys replace it, so a
    // recorded Escape does not stop the replay.
    if (live.escape) stopped = true;
    KeyState keys = frameIndex < replay.frames.size()
                        ? Recording::UnpackKeys(replay.frames[frameIndex].keys)
                        : KeyState{};
    keys.volumeDown = live.volumeDown;
    keys.volumeUp = live.volumeUp;
    keys.mute = live.mute;
    return keys;
}

bool PlaySession::StandsStill(bool windowAway) {
    if (mode == Mode::Recording) pending.stoodStill = windowAway;
    if (mode != Mode::Replaying) return windowAway;
    return frameIndex < replay.frames.size() && replay.frames[frameIndex].stoodStill;
}

void PlaySession::EndFrame(const FrameState& outcome) {
    if (mode == Mode::Live) return;
    const std::string line = FrameLogLine(outcome);
    // The check covers the text of the frame's log line, so two frames agree when those lines do.
    const uint32_t check = Crc32(0, line.data(), line.size());
    if (mode == Mode::Recording) {
        pending.check = check;
        writer.Append(pending);
        pending = RecordedFrame{};
        return;
    }
    if (frameIndex >= replay.frames.size()) return;
    const RecordedFrame& recorded = replay.frames[frameIndex];
    // Too many clock readings are caught in Read, too few here: 2 taken of 3 recorded leaves
    // readIndex at 2. This must come before frameIndex moves on, as Diverge reports the current
    // frame.
    if (readIndex != recorded.clockReads.size() || check != recorded.check) Diverge();
    ++frameIndex;
    readIndex = 0;
    // Said once, since later calls return above when the frames have run out.
    if (replay.cutShort && frameIndex == replay.frames.size())
        std::fprintf(stderr,
                     "%s: the replay ends after frame %zu, where the recording was cut short "
                     "(it has no end mark: the game was stopped while recording)\n",
                     path.c_str(), frameIndex);
}

bool PlaySession::ReplayOver() const {
    return mode == Mode::Replaying && (stopped || frameIndex >= replay.frames.size());
}

bool PlaySession::ReplayOfAStoppedRunIsOver() const {
    return mode == Mode::Replaying && !stopped && frameIndex >= replay.frames.size() &&
           !replay.programEnded;
}

bool PlaySession::Finish(bool programEnded, std::string* error) {
    platform::SetClockTap(nullptr);
    // Without a recording the writer is not asked, and the result is true with `error` untouched.
    const bool written = mode != Mode::Recording || writer.Finish(programEnded, error);
    mode = Mode::Live;
    return written;
}

void PlaySession::Diverge() {
    // Frames are reported from 1, so 0 can mean no divergence; later differences leave the first
    // one standing.
    if (divergedAt != 0) return;
    divergedAt = static_cast<uint32_t>(frameIndex + 1);
    std::fprintf(stderr,
                 "%s: the replay goes another way from frame %u on: this game (its rules or its "
                 "data) differs from the one that recorded it\n",
                 path.c_str(), divergedAt);
}
