/*
 * Keeps one planned failure per operation, which the code doing that operation collects with
 * TakeFault. Planning another for the same operation replaces the first; Ok means none is planned.
 */
#include "platform/Faults.h"

#include <array>
#include <mutex>

namespace platform {
namespace {

struct Fault {
    Result result = Ok;
    bool once = false;
};

// The audio thread may ask too, so the table is guarded.
std::mutex faultLock;
std::array<Fault, static_cast<size_t>(Op::Count)> faults;

}  // namespace

void FailNext(Op op, Result result) {
    std::lock_guard<std::mutex> guard(faultLock);
    faults[static_cast<size_t>(op)] = {result, true};
}

void FailAlways(Op op, Result result) {
    std::lock_guard<std::mutex> guard(faultLock);
    faults[static_cast<size_t>(op)] = {result, false};
}

void ClearFaults() {
    std::lock_guard<std::mutex> guard(faultLock);
    faults.fill({});
}

Result TakeFault(Op op) {
    std::lock_guard<std::mutex> guard(faultLock);
    Fault& fault = faults[static_cast<size_t>(op)];
    const Result result = fault.result;
    // A one-time fault is wiped under the same lock, so two threads cannot both take it.
    if (fault.once) fault = {};
    return result;
}

}  // namespace platform
