// The one entry point of tendril_bench; suites live in the other files of this folder.
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
