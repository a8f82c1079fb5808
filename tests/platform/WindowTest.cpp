/*
 * Checks windows, the message queue, message boxes, text conversion and the clock against the
 * headless host. The message tests make a window whose procedure notes what it receives in one
 * shared list, then fetch messages with PeekMessage and pass them on by hand. The fixture resets
 * the host and that list before each test, while the clock tests reset the host themselves.
 */
#include <csignal>
#include <string>
#include <vector>

#include "PlatformTestSupport.h"
#include "platform/Clock.h"
#include "platform/StopSignals.h"
#include "video/Text1252.h"

using namespace platform;

namespace {

std::vector<uint32_t> seen;

// Notes the message before passing it on, so a message sent from within DefWindowProc comes after
// its cause in the list. The quit code 7 is what the first test looks for in WM_QUIT.
intptr_t RecordingProc(WindowHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    seen.push_back(message);
    if (message == WM_DESTROY) PostQuitMessage(7);
    return DefWindowProc(window, message, wParam, lParam);
}

class Windows : public ::testing::Test {
protected:
    void SetUp() override {
        host::ResetHeadless();
        seen.clear();
    }
};

TEST_F(Windows, CloseDestroysTheWindowAndTheQuitMessageFollows) {
    WindowHandle window = platformtest::MakeWindow(RecordingProc);
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(IsWindowClosing());
    ASSERT_TRUE(PostMessage(window, WM_CLOSE, 0, 0));

    Message message;
    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.message, WM_CLOSE);
    // The default handling of WM_CLOSE destroys the window, which calls the procedure again with
    // WM_DESTROY. Both have run when this returns, and WM_QUIT is then waiting in the queue.
    DispatchMessage(&message);
    EXPECT_EQ(seen, (std::vector<uint32_t>{WM_CLOSE, WM_DESTROY}));
    EXPECT_TRUE(IsWindowClosing());

    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.wParam, 7u);
    EXPECT_FALSE(PeekMessage(&message));

    // Nothing reaches a destroyed window.
    EXPECT_FALSE(PostMessage(window, WM_CLOSE, 0, 0));
    // The window is already gone, so this must not reach the procedure a second time: the list
    // stays at two entries.
    DestroyWindow(window);
    EXPECT_EQ(seen.size(), 2u);
}

TEST_F(Windows, AUserCloseRequestPostsOneCloseMessage) {
    WindowHandle window = platformtest::MakeWindow(RecordingProc);
    host::RequestClose();
    host::RequestClose();
    // True as soon as the user has asked, before the message has been fetched or handled.
    EXPECT_TRUE(IsWindowClosing());
    Message message;
    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.window, window);
    EXPECT_EQ(message.message, WM_CLOSE);
    EXPECT_FALSE(PeekMessage(&message));
}

// SIGTERM, SIGINT and SIGHUP (a closed terminal) close the window as the
// player would; one that comes before the window waits for it.
TEST_F(Windows, AStopSignalClosesTheWindowAsTheUserWould) {
    CatchStopSignals([] { return 0; });
    Message message;
    for (const int stop : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(stop);
        // Takes away the window of the turn before, so that each signal arrives while there is
        // none.
        host::ResetHeadless();
        // The handler has run when raise returns, so the request is already pending when the
        // window is made below.
        std::raise(stop);
        EXPECT_FALSE(PeekMessage(&message));  // no window yet
        WindowHandle window = platformtest::MakeWindow(RecordingProc);
        EXPECT_TRUE(IsWindowClosing());
        ASSERT_TRUE(PeekMessage(&message));
        EXPECT_EQ(message.window, window);
        EXPECT_EQ(message.message, WM_CLOSE);
        EXPECT_FALSE(PeekMessage(&message));
    }
}

TEST_F(Windows, MessagesKeepTheirOrderAndValues) {
    WindowHandle window = platformtest::MakeWindow(RecordingProc);
    PostMessage(window, 0x400, 1, 2);
    // The quit message keeps its place between the two others. On Windows itself it would come
    // only once the posted messages had been read.
    PostQuitMessage(0);
    PostMessage(window, 0x401, 3, 4);
    Message message;
    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.message, 0x400u);
    EXPECT_EQ(message.wParam, 1u);
    EXPECT_EQ(message.lParam, 2);
    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.message, WM_QUIT);
    EXPECT_EQ(message.window, nullptr);
    ASSERT_TRUE(PeekMessage(&message));
    EXPECT_EQ(message.message, 0x401u);
}

TEST_F(Windows, ClassesAndWindowsCanFail) {
    WindowClass windowClass;
    windowClass.procedure = RecordingProc;
    windowClass.className = "Window Class";
    FailNext(Op::RegisterClass, ErrGeneric);
    EXPECT_FALSE(RegisterWindowClass(windowClass));
    // No fault is set for this call: it fails because the refused registration left the class
    // unknown. The registration after it shows that the name is still free.
    EXPECT_EQ(CreateWindowEx(0, "Window Class", "Quarnet", WS_POPUP, 0, 0, 8, 8, nullptr), nullptr);
    EXPECT_TRUE(RegisterWindowClass(windowClass));
    EXPECT_FALSE(RegisterWindowClass(windowClass));  // already there
    FailNext(Op::CreateWindow, ErrGeneric);
    EXPECT_EQ(CreateWindowEx(0, "Window Class", "Quarnet", WS_POPUP, 0, 0, 8, 8, nullptr), nullptr);
    EXPECT_NE(CreateWindowEx(0, "Window Class", "Quarnet", WS_POPUP, 0, 0, 8, 8, nullptr), nullptr);
}

TEST_F(Windows, ScreenSizeAndCursorCount) {
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 800);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 600);
    host::SetScreenSize(1920, 1080);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
    // The calls count: the count starts at 0, hiding takes one off, showing adds one, and the new
    // count is returned.
    EXPECT_EQ(ShowCursor(false), -1);
    EXPECT_EQ(ShowCursor(false), -2);
    EXPECT_EQ(ShowCursor(true), -1);
}

TEST_F(Windows, MessageBoxesAreRecordedWithTheGamesBytes) {
    // The byte B4 is the accent in code page 1252. The record holds the bytes as they were passed
    // and not the UTF-8 form.
    MessageBox(nullptr, "Can\xB4t create DDrawObject", "Fehler", MB_OK);
    ASSERT_EQ(host::MessageBoxes().size(), 1u);
    EXPECT_EQ(host::MessageBoxes()[0].text, "Can\xB4t create DDrawObject");
    EXPECT_EQ(host::MessageBoxes()[0].caption, "Fehler");
    host::ClearMessageBoxes();
    EXPECT_TRUE(host::MessageBoxes().empty());
}

TEST(Text1252, ConvertsTheGamesBytesToUtf8) {
    // A byte from A0 up keeps its number as the code point: FC becomes C3 BC. The bytes 80 to 9F
    // need a table, as the euro sign shows. The literal is split after \xFC because the b and e
    // that follow would be read as more hex digits.
    const struct {
        const char* text;
        const char* utf8;
    } cases[] = {
        {"Can\xB4t", "Can\xC2\xB4t"},  // acute accent
        {"F\xFCr \xFC"
         "berlebt",
         "F\xC3\xBCr \xC3\xBC"
         "berlebt"},
        {"\x80 \x9F \xFF", "\xE2\x82\xAC \xC5\xB8 \xC3\xBF"},  // euro, Y diaeresis, y diaeresis
        {"\x81", "\xEF\xBF\xBD"},                              // no character there
        {"plain", "plain"},
    };
    for (const auto& c : cases) EXPECT_EQ(Cp1252ToUtf8(c.text), c.utf8) << c.text;
    EXPECT_EQ(Cp1252ToUtf8(nullptr), "");
}

TEST(VirtualClock, MovesOnlyWhenSetAdvancedOrSlept) {
    host::ResetHeadless();
    EXPECT_EQ(TimeGetTime(), 0u);
    host::SetTime(1000);
    EXPECT_EQ(TimeGetTime(), 1000u);
    host::AdvanceTime(25);
    // Sleeping does not wait but moves the clock on: 1000 + 25 + 15 = 1040.
    Sleep(15);
    EXPECT_EQ(TimeGetTime(), 1040u);
    Sleep(0);  // a yield still takes a tick, so spin loops end
    EXPECT_EQ(TimeGetTime(), 1041u);
}

TEST(VirtualClock, WrapsAroundAt32Bits) {
    host::ResetHeadless();
    host::SetTime(0xFFFFFFF0u);
    const uint32_t start = TimeGetTime();
    Sleep(0x20);
    EXPECT_EQ(TimeGetTime(), 0x10u);
    // FFFFFFF0 + 20 in hex wraps to 10, yet the unsigned difference is still 20. Elapsed times
    // must be worked out this way, since comparing the two readings directly would go wrong here.
    EXPECT_EQ(TimeGetTime() - start, 0x20u);
}

}  // namespace
