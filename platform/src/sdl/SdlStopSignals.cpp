// The desktop host's stop signals. The handler only notes the signal and
// wakes a watcher thread through a pipe; the main thread takes the note at
// its next look at the message queue. SDL turns SIGINT and SIGTERM into its
// own quit event only where no handler is installed, so these come first and
// SIGHUP, which SDL leaves alone, is caught as well.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "host/StopRequest.h"
#include "platform/StopSignals.h"

namespace platform {
namespace {

std::atomic<bool> stopPending{false};  // not yet taken by the main thread
std::atomic<bool> stopAsked{false};    // since the first signal
std::atomic<int (*)()> endNow{nullptr};
int wakeUp[2] = {-1, -1};  // the handler writes, the watcher reads
std::mutex boxMutex;       // held while the box's state is looked at or changed
bool boxOpen = false;

void NoteStop(int) {
    const int interrupted = errno;  // the code the signal came in must not see it change
    stopAsked.store(true);
    stopPending.store(true);
    const char signalled = 1;
    [[maybe_unused]] const ssize_t written = write(wakeUp[1], &signalled, 1);
    errno = interrupted;
}

// SDL shows a message box from a child process of ours: ended with the
// program, or it would stay on screen, holding the game's window open.
void EndChildProcesses() {
    const std::string us = std::to_string(getpid());
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line)) continue;
        // "pid (name) state parent ...": the name may hold spaces and brackets.
        const size_t nameEnd = line.rfind(')');
        if (nameEnd == std::string::npos) continue;
        std::istringstream rest(line.substr(nameEnd + 1));
        std::string state;
        std::string parent;
        rest >> state >> parent;
        if (parent != us) continue;
        const pid_t child = std::stoi(entry.path().filename().string());
        kill(child, SIGKILL);
        // Gone before the program is: SDL's own wait may reap it first.
        waitpid(child, nullptr, 0);
    }
}

// Waits for signals; one that comes while a box is open ends the program
// here, since the main thread cannot before the box is clicked. Holding the
// box's lock keeps the main thread from going on when the box closes.
void Watch() {
    for (;;) {
        char signalled = 0;
        if (read(wakeUp[0], &signalled, 1) != 1) continue;
        const std::lock_guard<std::mutex> lock(boxMutex);
        int (*const end)() = endNow.load();
        if (!boxOpen || end == nullptr) continue;
        EndChildProcesses();
        const int status = end();
        std::fflush(nullptr);  // what waits for standard output ("Screenshot saved")
        _exit(status);
    }
}

}  // namespace

void CatchStopSignals(int (*end)()) {
    endNow.store(end);
    static std::once_flag installed;
    std::call_once(installed, [] {
        if (pipe(wakeUp) != 0) return;
        // A storm of signals must never hold the handler on a full pipe.
        fcntl(wakeUp[1], F_SETFL, O_NONBLOCK);
        // The watcher takes no signals itself: it is started with them blocked.
        sigset_t stops;
        sigemptyset(&stops);
        for (int stop : {SIGTERM, SIGINT, SIGHUP}) sigaddset(&stops, stop);
        sigset_t before;
        pthread_sigmask(SIG_BLOCK, &stops, &before);
        std::thread(Watch).detach();
        pthread_sigmask(SIG_SETMASK, &before, nullptr);

        struct sigaction action = {};
        action.sa_handler = NoteStop;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        for (int stop : {SIGTERM, SIGINT, SIGHUP}) sigaction(stop, &action, nullptr);
    });
}

namespace stoprequest {

bool Take() { return stopPending.exchange(false); }

bool BoxOpens() {
    const std::lock_guard<std::mutex> lock(boxMutex);
    if (stopAsked.load()) return false;
    boxOpen = true;
    return true;
}

void BoxCloses() {
    const std::lock_guard<std::mutex> lock(boxMutex);
    boxOpen = false;
}

}  // namespace stoprequest
}  // namespace platform
