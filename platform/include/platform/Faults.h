// Fault injection: every operation that can fail on a real system has an
// entry here, so a test can make its next call fail with a chosen result.
#pragma once
#include "platform/Types.h"

namespace platform {

enum class Op {
    // window and messages
    RegisterClass,
    CreateWindow,
    // display
    CreateDisplay,
    SetDisplayCooperativeLevel,
    SetDisplayMode,
    CreatePrimarySurface,
    GetAttachedSurface,
    CreateOffscreenSurface,
    CreatePalette,
    GetPixelFormat,
    CreateClipper,
    SetClipList,
    SetClipper,
    LockSurface,
    Blit,
    Flip,
    GetSurfaceDesc,
    LoadImage,
    CopyImageToSurface,
    // input
    CreateInput,
    CreateInputDevice,
    SetDataFormat,
    SetInputCooperativeLevel,
    Acquire,
    GetDeviceState,
    // sound
    CreateSoundDevice,
    SetSoundCooperativeLevel,
    CreatePrimaryBuffer,
    SetFormat,
    CreateSoundBuffer,
    DuplicateSoundBuffer,
    LockSoundBuffer,
    PlaySoundBuffer,
    StopSoundBuffer,
    SetVolume,
    SetPan,
    SetFrequency,
    // RIFF files
    RiffOpen,
    RiffRead,
    // music objects
    ComInitialize,
    CreatePerformance,
    PerformanceInit,
    AddPort,
    CreateLoader,
    GetCurrentFolder,
    SetSearchDirectory,
    GetObject,
    SetParam,
    // files
    OpenFile,
    CreateFile,
    // music objects: the instrument download, apart from the other parameters
    DownloadInstruments,
    Count
};

// The next call of `op` fails with `result` (once). Works on both hosts.
void FailNext(Op op, Result result);
// Every call of `op` fails with `result` until ClearFaults.
void FailAlways(Op op, Result result);
void ClearFaults();

// Used inside the platform layer: returns the injected result for `op`, or Ok.
Result TakeFault(Op op);

}  // namespace platform
