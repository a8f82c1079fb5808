/*
 * Creates the input system object and, through it, its devices. Both creators clear the caller's
 * pointer before they ask for a fault, so a call that fails there leaves null and not a stale
 * pointer.
 */
#include "input/SystemInput.h"

#include "input/PolledDevice.h"
#include "platform/Faults.h"

namespace platform {

Result CreateDirectInput(InstanceHandle, uint32_t, DirectInput** input) {
    if (input == nullptr) return ErrInvalidParams;
    *input = nullptr;
    if (const Result fault = TakeFault(Op::CreateInput); Failed(fault)) return fault;
    *input = new SystemInput();
    return Ok;
}

Result SystemInput::CreateDevice(DeviceKind kind, InputDevice** device) {
    if (device == nullptr) return ErrInvalidParams;
    *device = nullptr;
    if (const Result fault = TakeFault(Op::CreateInputDevice); Failed(fault)) return fault;
    *device = new PolledDevice(kind);
    return Ok;
}

void SystemInput::Release() {
    if (refs_.Drop()) delete this;
}

}  // namespace platform
