// Release for the sound and music objects: gives the references left and
// deletes the object when none are.
#pragma once
#include <cstdint>

namespace platform {

template <class Object>
uint32_t ReleaseReference(Object* object, uint32_t& references) {
    if (--references != 0) return references;
    delete object;
    return 0;
}

}  // namespace platform
