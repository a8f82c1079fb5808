// Placeholder until the real class lands.
#pragma once

class ErrorReporter {
public:
    virtual ~ErrorReporter() = default;
};
