#pragma once
// One kind of per-frame time of a --bench-frames run (the simulation, the drawing, the whole
// frame), printed as its median and 95th percentile.
#include <cstddef>
#include <vector>

namespace App {

class BenchTimes {
public:
    // Room for `frames` times, so that keeping them allocates nothing while the run is measured.
    explicit BenchTimes(std::size_t frames);

    void Add(double seconds) { seconds_.push_back(seconds); }
    std::size_t Count() const { return seconds_.size(); }
    // "NAME median X ms p95 Y ms", one line on stdout.
    void Print(const char* name) const;

private:
    std::vector<double> seconds_;
};

}  // namespace App
