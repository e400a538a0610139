/*
 * Collects times in seconds and boils them down to nearest-rank percentiles, printed in
 * milliseconds.
 */
#include "App/BenchTimes.h"

#include <algorithm>
#include <cstdio>

namespace App {

BenchTimes::BenchTimes(std::size_t frames) {
    seconds_.reserve(frames);
}

void BenchTimes::Print(const char* name) const {
    const Summary s = Summarise(seconds_);
    std::printf("%-11s median %7.3f ms   p95 %7.3f ms\n", name, s.Median * 1e3, s.P95 * 1e3);
}

BenchTimes::Summary BenchTimes::Summarise(std::vector<double> v) {
    if (v.empty()) {
        return {};
    }
    std::sort(v.begin(), v.end());
    // Adding 0.5 rounds to the nearest index: of 10 sorted times, 0.95 gives 9.05, so index 9.
    auto at = [&](double q) {
        return v[static_cast<std::size_t>(q * static_cast<double>(v.size() - 1) + 0.5)];
    };
    return {at(0.5), at(0.95), at(0.99), v.back()};
}

}  // namespace App
