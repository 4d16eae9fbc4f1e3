/*
 * Registers the five benchmark groups, then lets the library run those the command line selects;
 * the floating-point environment comes first because registration already computes and formats
 * doubles.
 */
#include <benchmark/benchmark.h>

#include "fp_environment.h"
#include "registry.h"

int main(int argc, char** argv) {
    calc::setFloatingPointEnvironment();
    bench::registerParseBenchmarks();
    bench::registerFormatBenchmarks();
    bench::registerCommandBenchmarks();
    bench::registerPowerBenchmarks();
    bench::registerLongOperandBenchmarks();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
