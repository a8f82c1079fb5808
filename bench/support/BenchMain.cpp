// Benchmarks run on the headless host unless QUARNET_BENCH_HOST=sdl asks for
// the real one (presenting needs a display; run that under xvfb-run).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/Host.h"

int main(int argc, char** argv) {
    const char* host = std::getenv("QUARNET_BENCH_HOST");
    if (host == nullptr || std::string(host) != "sdl") platform::host::UseHeadless();
    else setenv("QUARNET_WINDOWED", "1", 0);  // an 800 x 600 window, as the figures assume
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
