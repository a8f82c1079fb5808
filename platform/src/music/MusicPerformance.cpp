// The music performance and the process-wide pieces the music objects need.
#include <unistd.h>

#include "platform/Faults.h"
#include "platform/Music.h"
#include "sound/SoundReferences.h"

namespace platform {
namespace {

class MusicStandInPerformance final : public MusicPerformance {
public:
    Result Init(SoundDevice*, WindowHandle) override {
        if (const Result fault = TakeFault(Op::PerformanceInit); Failed(fault)) return fault;
        // Reached only when no fault came back, so after a failed first Init AddPort still
        // refuses.
        initialised_ = true;
        return Ok;
    }

    // Only the default port exists, and only on an initialised performance.
    Result AddPort(void* port) override {
        if (const Result fault = TakeFault(Op::AddPort); Failed(fault)) return fault;
        // The condition covers both tests: a null port on an initialised performance gives Ok,
        // anything else ErrInvalidParams.
        return initialised_ && port == nullptr ? Ok : ErrInvalidParams;
    }

    uint32_t Release() override { return ReleaseReference(this, references_); }

private:
    uint32_t references_ = 1;
    bool initialised_ = false;
};

}  // namespace

Result CoInitialize() { return TakeFault(Op::ComInitialize); }

// On failure the caller's pointer is left as it was, not cleared.
Result CreateMusicPerformance(MusicPerformance** performance) {
    if (performance == nullptr) return ErrInvalidParams;
    if (const Result fault = TakeFault(Op::CreatePerformance); Failed(fault)) return fault;
    *performance = new MusicStandInPerformance;
    return Ok;
}

bool GetCurrentFolder(char* buffer, uint32_t size) {
    // The order matters: a null buffer or zero size returns before a fault is asked for.
    if (buffer == nullptr || size == 0 || Failed(TakeFault(Op::GetCurrentFolder))) return false;
    // The size must cover the terminator too: "/home/a" needs 8 bytes, and with 7 getcwd returns
    // null, giving false.
    return getcwd(buffer, size) != nullptr;
}

}  // namespace platform
