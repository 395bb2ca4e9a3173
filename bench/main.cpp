/*
 * Entry point of the benchmark executable, using the library's own main.
 */
#include <benchmark/benchmark.h>

BENCHMARK_MAIN();
