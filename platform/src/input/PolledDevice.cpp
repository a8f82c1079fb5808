/*
 * A keyboard or mouse that the program polls for its state. The data format must be set before
 * Acquire, and GetDeviceState delivers only while the device is acquired. A device with foreground
 * cooperation loses that when the window leaves the front, and must be acquired again.
 */
#include "input/PolledDevice.h"

#include <cstring>

#include "host/EventPump.h"
#include "host/HostInput.h"
#include "host/HostState.h"
#include "host/HostVideo.h"
#include "input/ControllerKeys.h"
#include "platform/Faults.h"
#include "platform/Host.h"

namespace platform {
namespace {

constexpr uint32_t KeyboardStateSize = 256;
constexpr uint32_t MouseStateSize = 16;

DataFormat FormatOf(DeviceKind kind) {
    return kind == DeviceKind::SystemKeyboard ? DataFormat::Keyboard : DataFormat::Mouse;
}

// Exactly one of each pair of cooperative flags.
bool IsValidCooperation(uint32_t flags) {
    const bool exclusive = flags & DISCL_EXCLUSIVE;
    const bool shared = flags & DISCL_NONEXCLUSIVE;
    const bool foreground = flags & DISCL_FOREGROUND;
    const bool background = flags & DISCL_BACKGROUND;
    return exclusive != shared && foreground != background;
}

}  // namespace

// The object may be gone after this call.
void PolledDevice::Release() {
    if (refs_.Drop()) delete this;
}

Result PolledDevice::SetDataFormat(DataFormat format) {
    if (const Result fault = TakeFault(Op::SetDataFormat); Failed(fault)) return fault;
    // The kind already fixes the one format that fits, so only the fact that it was set is kept.
    if (acquired_ || format != FormatOf(kind_)) return ErrInvalidParams;
    formatSet_ = true;
    return Ok;
}

Result PolledDevice::SetCooperativeLevel(WindowHandle window, uint32_t flags) {
    if (const Result fault = TakeFault(Op::SetInputCooperativeLevel); Failed(fault)) return fault;
    if (window == nullptr || acquired_ || !IsValidCooperation(flags)) return ErrInvalidParams;
    cooperativeFlags_ = flags;
    return Ok;
}

Result PolledDevice::Acquire() {
    if (const Result fault = TakeFault(Op::Acquire); Failed(fault)) return fault;
    if (!formatSet_) return ErrInvalidParams;
    // Events are read before the front state is looked at, so a waiting focus change counts now
    // and does not make the new acquisition look lost.
    eventpump::PumpUnlessPumpedSince(&eventReadsSeen_);
    if (Foreground() && !hoststate::InFront()) return ErrNotAcquired;
    acquired_ = true;
    frontLossesAtAcquire_ = hoststate::FrontLosses();
    return Ok;
}

Result PolledDevice::Unacquire() {
    acquired_ = false;
    return Ok;
}

Result PolledDevice::GetDeviceState(uint32_t size, void* data) {
    if (const Result fault = TakeFault(Op::GetDeviceState); Failed(fault)) return fault;
    if (data == nullptr) return ErrInvalidParams;
    // Reading keys pumps the host's events (unless the pass's message read
    // just did), so loops without a message pump still see keys, focus
    // changes and a closed window.
    eventpump::PumpUnlessPumpedSince(&eventReadsSeen_);
    // The count catches a front lost and regained between two reads, when InFront() is true again:
    // acquired at 2 losses, now 3, means input was lost.
    if (acquired_ && Foreground() &&
        (!hoststate::InFront() || hoststate::FrontLosses() != frontLossesAtAcquire_)) {
        // ErrInputLost is thus reported once per loss; later reads give ErrNotAcquired until
        // Acquire succeeds.
        acquired_ = false;
        return ErrInputLost;
    }
    if (!acquired_) return ErrNotAcquired;
    const uint32_t expected =
        kind_ == DeviceKind::SystemKeyboard ? KeyboardStateSize : MouseStateSize;
    // Checked before anything is written, since ReadState fills the full size for the device's
    // kind.
    if (size != expected) return ErrInvalidParams;
    ReadState(data);
    return Ok;
}

void PolledDevice::ReadState(void* data) const {
    auto* bytes = static_cast<uint8_t*>(data);
    if (kind_ == DeviceKind::SystemKeyboard) {
        // A game controller reads as the keys it stands for.
        if (host::IsHeadless()) {
            // The keys are copied first and the controller merged into the copy, so the headless
            // keyboard itself does not change.
            std::memcpy(bytes, hoststate::HeadlessKeys(), KeyboardStateSize);
            if (const auto* controller = hoststate::HeadlessController())
                controllerkeys::MergeIntoKeys(*controller, bytes);
        } else {
            hostinput::ReadKeyboard(bytes);
        }
    } else {
        // The headless mouse never moves and has no button held.
        if (host::IsHeadless()) std::memset(bytes, 0, MouseStateSize);
        else hostinput::ReadMouse(bytes);
    }
}

}  // namespace platform
