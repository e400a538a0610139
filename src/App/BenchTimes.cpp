#include "App/BenchTimes.h"

#include <algorithm>
#include <cstdio>

namespace App {

BenchTimes::BenchTimes(std::size_t frames) {
    seconds_.reserve(frames);
}

void BenchTimes::Print(const char* name) const {
    double median = 0.0;
    double p95 = 0.0;
    if (!seconds_.empty()) {
        std::vector<double> v = seconds_;
        std::sort(v.begin(), v.end());
        auto at = [&](double q) {
            return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
        };
        median = at(0.5);
        p95 = at(0.95);
    }
    std::printf("%-11s median %7.3f ms   p95 %7.3f ms\n", name, median * 1e3, p95 * 1e3);
}

}  // namespace App
