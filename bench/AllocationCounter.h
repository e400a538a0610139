#pragma once
// Heap allocations made by this process so far, counted by the bench binary's replaced global
// operator new.
#include <cstdint>

#include <benchmark/benchmark.h>

namespace Bench {

std::uint64_t AllocationCount();

// Counts the allocations of the timed loop of one benchmark and reports them per iteration.
class AllocationScope {
public:
    explicit AllocationScope(benchmark::State& state) : state_(state), start_(AllocationCount()) {}
    ~AllocationScope() {
        const double allocations = static_cast<double>(AllocationCount() - start_);
        state_.counters["allocs/iter"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
    }
    AllocationScope(const AllocationScope&) = delete;
    AllocationScope& operator=(const AllocationScope&) = delete;

private:
    benchmark::State& state_;
    std::uint64_t start_;
};

}  // namespace Bench
