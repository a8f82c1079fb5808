// Message boxes: written to standard error on every host, recorded on the
// headless one, shown by the real host otherwise.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/HostState.h"
#include "host/HostVideo.h"
#include "platform/Host.h"
#include "platform/Window.h"
#include "video/Text1252.h"

namespace platform {
namespace {

constexpr int IdOk = 1;

// Unattended runs (end-to-end tests) must never wait for a click.
bool BoxesToStderrOnly() {
    const char* setting = std::getenv("QUARNET_MESSAGE_BOXES");
    return setting != nullptr && std::strcmp(setting, "stderr") == 0;
}

}  // namespace

int MessageBox(WindowHandle, const char* text, const char* caption, uint32_t) {
    const std::string utf8Text = Cp1252ToUtf8(text);
    const std::string utf8Caption = Cp1252ToUtf8(caption);
    std::fprintf(stderr, "[%s] %s\n", utf8Caption.c_str(), utf8Text.c_str());

    if (host::IsHeadless()) {
        hoststate::RecordMessageBox(text, caption);
        return IdOk;
    }
    if (!BoxesToStderrOnly()) hostvideo::ShowMessageBox(utf8Caption.c_str(), utf8Text.c_str());
    return IdOk;
}

}  // namespace platform
