// One entry point for every benchmark file of bench/.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
