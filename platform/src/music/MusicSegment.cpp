/*
 * Answers the segment's parameter calls by checking them and storing nothing: the unnamed
 * arguments are ignored, and the data pointer is only compared with null, when instruments are
 * downloaded. An unknown parameter is refused.
 */
#include "music/MusicSegment.h"

#include "platform/Faults.h"
#include "sound/SoundReferences.h"

namespace platform {

Result MusicStandInSegment::SetParam(uint32_t param, uint32_t, uint32_t, int32_t, void* data) {
    switch (param) {
    case MusicParamStandardMidiFile: return TakeFault(Op::SetParam);
    case MusicParamDownload:
        if (const Result fault = TakeFault(Op::DownloadInstruments); Failed(fault)) return fault;
        // The instruments go to a performance; there must be one.
        return data != nullptr ? Ok : ErrInvalidParams;
    default: return ErrInvalidParams;
    }
}

uint32_t MusicStandInSegment::Release() { return ReleaseReference(this, references_); }

}  // namespace platform
