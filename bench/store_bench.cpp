// Store write latency (not a test): writes as the game makes them, on a SQLite
// save in a folder on disk (WAL, synchronous=FULL).
//
//   cmake -S . -B build-bench -G Ninja -DDUCK_BENCH=ON -DDUCK_TESTS=OFF -DCMAKE_BUILD_TYPE=Release
//   cmake --build build-bench --target store_bench && build-bench/store_bench [--writes N] [--dir DIR]
//
// Prints p50 / p99 / max in microseconds of:
//   commit     one commit on the writer's thread (a write's whole cost to the
//              main thread back when writes were committed before they returned)
//   write      the main thread's cost of SetInt, one write every 2 ms (a tap's write)
//   purchase   the main thread's cost of a two-key Transaction (price and item)
//   memory     the same write on an in-memory store, timed between the others:
//              what a write costs with no disk at all (the floor, and the host's noise)
//   burst      the main thread's cost per write of 100 writes back to back, and
//              how many batches each of their commits took
// DIR defaults to a fresh folder under the current one (not /tmp, which may be in memory).
// See docs/PERFORMANCE.md for the figures.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"

namespace {

using Clock = std::chrono::steady_clock;

void Report(const char* name, std::vector<double> us) {
    if (us.empty()) return;
    std::sort(us.begin(), us.end());
    auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * us.size()))]; };
    std::printf("%-10s n=%-6zu p50 %8.2f  p99 %8.2f  max %9.2f us\n", name, us.size(), at(0.50), at(0.99),
                us.back());
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    int writes = 2000;
    std::filesystem::path dir;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--writes")
            writes = std::max(10, std::atoi(argv[i + 1]));
        else if (option == "--dir")
            dir = argv[i + 1];
    }
    const bool ownDir = dir.empty();
    if (ownDir) dir = std::filesystem::current_path() / ("store-bench-" + std::to_string(::getpid()));
    Engine::Log::SetEcho(false);
    std::string error;
    auto store = Engine::SqliteStore::Open(dir, &error);
    if (!store) {
        std::fprintf(stderr, "store_bench: %s\n", error.c_str());
        return 1;
    }
    std::mutex mutex;
    std::vector<double> commits, batches;
    store->SetCommitObserver([&](std::chrono::nanoseconds took, size_t n) {
        std::lock_guard lock(mutex);
        commits.push_back(std::chrono::duration<double, std::micro>(took).count());
        batches.push_back(static_cast<double>(n));
    });

    Engine::MemoryStore memory;
    std::vector<double> write, purchase, inMemory, burst;
    for (int i = 0; i < writes; ++i) {
        auto start = Clock::now();
        store->SetInt("coin", i);
        write.push_back(Since(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        start = Clock::now();
        memory.SetInt("coin", i);
        inMemory.push_back(Since(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        start = Clock::now();
        store->Transaction([&] {
            store->SetInt("coin", i + 1);
            store->SetInt("cloth_" + std::to_string(2 + i % 19) + "_availability", 1);
        });
        purchase.push_back(Since(start));
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    store->Flush();
    std::vector<double> spaced;
    {
        std::lock_guard lock(mutex);
        spaced.swap(commits);
        batches.clear();
    }
    for (int round = 0; round < std::max(1, writes / 100); ++round) {
        for (int i = 0; i < 100; ++i) {
            const auto start = Clock::now();
            store->SetInt("coin", i);
            burst.push_back(Since(start));
        }
        store->Flush();
    }
    Report("commit", spaced);
    Report("write", write);
    Report("purchase", purchase);
    Report("memory", inMemory);
    Report("burst", burst);
    {
        std::lock_guard lock(mutex);
        Report("batches", batches);
    }
    const bool ok = store->Flush();
    store.reset();
    if (ownDir) std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}
