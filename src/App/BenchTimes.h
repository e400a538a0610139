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

    // Nearest-rank figures of a list of times, all 0 for an empty one.
    struct Summary {
        double Median = 0.0;
        double P95 = 0.0;
        double P99 = 0.0;
        double Max = 0.0;
    };
    static Summary Summarise(std::vector<double> seconds);

private:
    std::vector<double> seconds_;
};

}  // namespace App
