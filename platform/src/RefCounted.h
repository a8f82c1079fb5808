// The reference count every display and input object carries.
#pragma once

namespace platform {

class RefCount {
public:
    void AddRef() { ++count_; }
    // True when the last reference went: the owner deletes itself then.
    bool Drop() { return --count_ == 0; }

private:
    int count_ = 1;
};

}  // namespace platform
