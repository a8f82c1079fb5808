// The input system object that hands out the keyboard and mouse devices.
#pragma once
#include "RefCounted.h"
#include "platform/Input.h"

namespace platform {

class SystemInput final : public DirectInput {
public:
    Result CreateDevice(DeviceKind kind, InputDevice** device) override;
    void Release() override;

private:
    RefCount refs_;
};

}  // namespace platform
