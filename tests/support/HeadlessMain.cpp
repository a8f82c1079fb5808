// Test entry point: every test runs on the headless host.
#include <gtest/gtest.h>

#include "platform/Host.h"

int main(int argc, char** argv) {
    platform::host::UseHeadless();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
