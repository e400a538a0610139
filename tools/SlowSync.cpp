// Loaded with LD_PRELOAD: every fsync and fdatasync of the process takes TENDRIL_SYNC_DELAY_MS
// milliseconds longer, as on a phone's slow flash, so a run shows whether any frame waits for the
// disk. At exit it prints to stderr how many syncs there were and how many of them ran on the main
// thread; with TENDRIL_SYNC_TRACE=1 each sync also prints one line (time since load, thread).
#include <dlfcn.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

std::atomic<long> syncs{0};
std::atomic<long> mainThreadSyncs{0};

long DelayMilliseconds() {
    static const long ms = [] {
        const char* text = std::getenv("TENDRIL_SYNC_DELAY_MS");
        return text != nullptr ? std::strtol(text, nullptr, 10) : 0L;
    }();
    return ms;
}

double Now() {
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

const double loaded = Now();

void Delay() {
    ++syncs;
    const bool mainThread = syscall(SYS_gettid) == getpid();
    if (mainThread) {
        ++mainThreadSyncs;
    }
    static const bool trace = std::getenv("TENDRIL_SYNC_TRACE") != nullptr;
    if (trace) {
        std::fprintf(stderr, "slow-sync: %.3f s, %s thread\n", Now() - loaded,
                     mainThread ? "main" : "another");
    }
    const long ms = DelayMilliseconds();
    timespec left{ms / 1000, (ms % 1000) * 1000000L};
    while (ms > 0 && nanosleep(&left, &left) != 0) {
    }
}

template <class F>
F Next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

struct Report {
    ~Report() {
        std::fprintf(stderr, "slow-sync: %ld syncs, each %ld ms slower, %ld of them on the main thread\n",
                     syncs.load(), DelayMilliseconds(), mainThreadSyncs.load());
    }
} report;

}  // namespace

extern "C" int fsync(int fd) {
    static const auto next = Next<int (*)(int)>("fsync");
    Delay();
    return next(fd);
}

extern "C" int fdatasync(int fd) {
    static const auto next = Next<int (*)(int)>("fdatasync");
    Delay();
    return next(fd);
}
