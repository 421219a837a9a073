#pragma once
// Backtrace: the platform's stack walk for crash reports (async-signal-safe once
// warmed up). The browser has none: it reports no frames, and a report says so.

namespace Engine::Backtrace {

// Fills up to `capacity` return addresses; returns how many (0: none available).
int Capture(void** frames, int capacity);
// Writes one line per frame to `fd`.
void WriteSymbols(void* const* frames, int count, int fd);

}  // namespace Engine::Backtrace
