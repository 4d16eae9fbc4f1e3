#pragma once

// Each file registers its benchmarks; main() calls them in this order.
namespace bench {

void registerParseBenchmarks();
void registerFormatBenchmarks();
void registerCommandBenchmarks();
void registerPowerBenchmarks();
void registerLongOperandBenchmarks();

}  // namespace bench
