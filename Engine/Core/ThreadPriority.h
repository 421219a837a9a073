#pragma once
// Workers that should run only where the main thread leaves a core free (a nice value on
// Linux, per thread; elsewhere nothing).

namespace Engine {

constexpr int kWorkerNice = 10;

// Lowers the calling thread's priority to `nice`.
void RunBelowMainThread(int nice = kWorkerNice);

}  // namespace Engine
