// A keyboard or mouse read by polling, with the acquisition rules of a
// device set up for the foreground.
#pragma once
#include <cstdint>

#include "RefCounted.h"
#include "platform/Input.h"

namespace platform {

class PolledDevice final : public InputDevice {
public:
    explicit PolledDevice(DeviceKind kind) : kind_(kind) {}
    Result SetDataFormat(DataFormat format) override;
    Result SetCooperativeLevel(WindowHandle window, uint32_t flags) override;
    Result Acquire() override;
    Result Unacquire() override;
    Result GetDeviceState(uint32_t size, void* data) override;
    void Release() override;

private:
    bool Foreground() const { return (cooperativeFlags_ & DISCL_FOREGROUND) != 0; }
    void ReadState(void* data) const;

    RefCount refs_;
    DeviceKind kind_;
    bool formatSet_ = false;
    uint32_t cooperativeFlags_ = DISCL_NONEXCLUSIVE | DISCL_BACKGROUND;
    bool acquired_ = false;
    uint32_t frontLossesAtAcquire_ = 0;
    uint64_t eventReadsSeen_ = 0;  // see EventPump.h
};

}  // namespace platform
