// The session between the game and its clock and keys: a recording keeps
// every reading and the keys of each frame; a replay answers with them
// whatever the host's clock and keyboard say, and notices a game that goes
// another way.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Host.h"
#include "platform/Input.h"
#include "shell/AllObjects.h"
#include "shell/PlaySession.h"
#include "support/Scratch.h"

namespace {

namespace fs = std::filesystem;
using platform::TimeGetTime;
using platform::host::SetKey;
using platform::host::SetTime;

// What the game reports at the end of a frame. The fields not set here are zero, so two outcomes
// differ only in frame number and score.
FrameState Outcome(uint32_t frame, int score) {
    FrameState state{};
    state.frame = frame;
    state.score = score;
    return state;
}

// Each test starts with a finished recording of two frames at path, made in SetUp. The order there
// matters: the host is reset first, the window must exist before the input system is given it, and
// Record comes last because it reads the keyboard.
class PlaySessionTest : public testing::Test {
protected:
    void SetUp() override {
        platform::host::ResetHeadless();
        folder = FreshScratchFolder("session");
        path = (folder / "game.qnr").string();
        platform::WindowClass windowClass;
        windowClass.procedure = platform::DefWindowProc;
        windowClass.className = "Session Test";
        platform::RegisterWindowClass(windowClass);
        window = platform::CreateWindowEx(0, "Session Test", "Session", platform::WS_POPUP, 0, 0,
                                          800, 600, nullptr);
        ASSERT_TRUE(inputSystem.InitDirectInput(nullptr, window));
        Record();
    }
    void TearDown() override { inputSystem.ReleaseKeyboard(); }

    // Frame 1 (with start-up) reads the clock once with Up held, frame 2
    // twice with Ctrl held and stands still; the host's clock stands at 5000
    // and 5025.
    void Record() {
        // Each frame is asked in the order StandsStill, clock and keys, then closed by EndFrame;
        // frame 1 reads the clock even before StandsStill. A replay has to make the same number of
        // clock readings per frame to stay in step.
        PlaySession session;
        std::string error;
        ASSERT_TRUE(session.StartRecording(path, &error)) << error;
        session.Begin();
        SetTime(5000);
        EXPECT_EQ(TimeGetTime(), 5000u);
        SetKey(platform::DIK_UP, true);
        EXPECT_FALSE(session.StandsStill(false));
        EXPECT_EQ(session.ReadKeys().up, 1);
        session.EndFrame(Outcome(1, 0));
        SetKey(platform::DIK_UP, false);
        SetTime(5025);
        // The answer is the one passed in, and it is recorded: the replay gives it back for frame
        // 2 whatever its own window does.
        EXPECT_TRUE(session.StandsStill(true));
        TimeGetTime();
        TimeGetTime();
        SetKey(platform::DIK_RCONTROL, true);
        session.ReadKeys();
        session.EndFrame(Outcome(2, 60));
        SetKey(platform::DIK_RCONTROL, false);
        // Finish completes the recording and lets go of the clock, which the next check relies on.
        ASSERT_TRUE(session.Finish(false, &error)) << error;
        // Without a session the clock is the host's again.
        EXPECT_EQ(TimeGetTime(), 5025u);
    }

    // Leaves the session at the start of frame 1. With the host's clock at 123, a reading of 5000
    // or 5025 can only come from the recording.
    void StartReplay(PlaySession& session) {
        std::string error;
        ASSERT_TRUE(session.StartReplay(path, &error)) << error;
        session.Begin();
        SetTime(123);  // a host clock far from the recorded one
    }

    fs::path folder;
    std::string path;
    platform::WindowHandle window = nullptr;
};

TEST_F(PlaySessionTest, ReplayAnswersWithTheRecordedClockAndKeys) {
    PlaySession replay;
    StartReplay(replay);
    SetKey(platform::DIK_LEFT, true);  // the live keyboard does not count,
    SetKey(platform::DIK_M, true);     // but for the sound keys
    EXPECT_FALSE(replay.StandsStill(true)) << "the replay's own window does not count";
    EXPECT_EQ(TimeGetTime(), 5000u);
    const KeyState first = replay.ReadKeys();
    EXPECT_EQ(first.up, 1);
    EXPECT_EQ(first.left, 0);
    EXPECT_EQ(first.mute, 1);
    // The same outcome as was recorded for this frame. A different score here would be noted as a
    // divergence.
    replay.EndFrame(Outcome(1, 0));
    EXPECT_FALSE(replay.ReplayOver());
    // The opposite of what was recorded is passed in, here and in frame 1, so the answers must
    // come from the recording.
    EXPECT_TRUE(replay.StandsStill(false)) << "the recorded game stood still in frame 2";
    EXPECT_EQ(TimeGetTime(), 5025u);
    EXPECT_EQ(TimeGetTime(), 5025u);
    EXPECT_EQ(replay.ReadKeys().fire, 1);
    replay.EndFrame(Outcome(2, 60));
    EXPECT_TRUE(replay.ReplayOver());
    EXPECT_TRUE(replay.ReplayOfAStoppedRunIsOver());
    // Frames count from 1, so 0 means that the replay never left the recorded course.
    EXPECT_EQ(replay.DivergedAt(), 0u);
    std::string error;
    EXPECT_TRUE(replay.Finish(true, &error));
    // After Finish the clock is the host's again, still where StartReplay put it.
    EXPECT_EQ(TimeGetTime(), 123u);
}

TEST_F(PlaySessionTest, AGameThatGoesAnotherWayIsNoticedAtItsFrame) {
    // One way of playing the recorded game again, and the frame in which the replay must notice
    // the difference, with 0 for none.
    struct Case {
        const char* what;
        int extraReadsInFrame1;
        int scoreInFrame2;
        uint32_t divergedAt;
    };
    const Case cases[] = {
        {"the same game", 0, 60, 0},
        {"one reading more in frame 1", 1, 60, 1},
        {"another score in frame 2", 0, 90, 2},
    };
    for (const Case& c : cases) {
        PlaySession replay;
        StartReplay(replay);
        TimeGetTime();
        // Frame 1 has a single recorded reading. One more is still answered, with the last value
        // of 5000, so the game can go on, but the frame counts as diverged.
        for (int i = 0; i < c.extraReadsInFrame1; ++i) EXPECT_EQ(TimeGetTime(), 5000u) << c.what;
        replay.ReadKeys();
        replay.EndFrame(Outcome(1, 0));
        TimeGetTime();
        TimeGetTime();
        replay.ReadKeys();
        // The recording has a score of 60 here. When the readings already differed in frame 1, the
        // divergence stays at that frame.
        replay.EndFrame(Outcome(2, c.scoreInFrame2));
        EXPECT_EQ(replay.DivergedAt(), c.divergedAt) << c.what;
        std::string error;
        // Lets go of the clock before the next case starts a replay of its own.
        replay.Finish(true, &error);
    }
}

// A recording whose game was killed: no Finish, so no end mark. The replay
// plays each of its frames and says where it ended.
TEST_F(PlaySessionTest, AReplayOfARecordingCutShortPlaysItsFramesAndSaysWhereItEnds) {
    const std::string killed = (folder / "killed.qnr").string();
    {
        PlaySession recording;
        std::string error;
        ASSERT_TRUE(recording.StartRecording(killed, &error)) << error;
        recording.Begin();
        for (uint32_t frame = 1; frame <= 3; ++frame) {
            // Gives the readings 7025, 7050 and 7075, different in each frame, so a replay that is
            // a frame off would show.
            SetTime(7000 + 25 * frame);
            TimeGetTime();
            SetKey(platform::DIK_UP, frame == 2);
            recording.ReadKeys();
            recording.EndFrame(Outcome(frame, 10 * static_cast<int>(frame)));
        }
        // There is no Finish here to let go of the clock, so it is taken off the session by hand
        // before the recording goes out of scope.
        platform::SetClockTap(nullptr);
    }
    SetKey(platform::DIK_UP, false);
    PlaySession replay;
    std::string error;
    ASSERT_TRUE(replay.StartReplay(killed, &error)) << error;
    replay.Begin();
    // Capturing covers only the loop below, so the notice must be printed while the frames are
    // played and not in Finish.
    testing::internal::CaptureStderr();
    for (uint32_t frame = 1; frame <= 3; ++frame) {
        // Asked before each frame: the replay must not count as over until the third and last
        // frame has been ended.
        EXPECT_FALSE(replay.ReplayOver()) << frame;
        EXPECT_EQ(TimeGetTime(), 7000 + 25 * frame);
        EXPECT_EQ(replay.ReadKeys().up, frame == 2 ? 1 : 0);
        replay.EndFrame(Outcome(frame, 10 * static_cast<int>(frame)));
    }
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(replay.ReplayOver());
    EXPECT_EQ(replay.DivergedAt(), 0u);
    EXPECT_EQ(said, killed +
                        ": the replay ends after frame 3, where the recording was cut short (it "
                        "has no end mark: the game was stopped while recording)\n");
    replay.Finish(true, &error);
}

TEST_F(PlaySessionTest, EscapeOnTheKeyboardStopsAReplay) {
    PlaySession replay;
    StartReplay(replay);
    TimeGetTime();
    // Pressed on the live keyboard only; the recording has no Escape. It ends the replay after
    // frame 1 although a second frame is still to come.
    SetKey(platform::DIK_ESCAPE, true);
    const KeyState keys = replay.ReadKeys();
    EXPECT_EQ(keys.escape, 0) << "the recorded keys still count in the frame it stops";
    EXPECT_EQ(keys.up, 1);
    replay.EndFrame(Outcome(1, 0));
    EXPECT_TRUE(replay.ReplayOver());
    // Told apart from a replay that ran to the end of its recording, where this answers true.
    EXPECT_FALSE(replay.ReplayOfAStoppedRunIsOver()) << "a stopped replay ends the program";
    std::string error;
    replay.Finish(true, &error);
}

}  // namespace
