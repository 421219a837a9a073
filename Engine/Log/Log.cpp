#include "Engine/Log/Log.h"

#include <cstdio>
#include <mutex>

namespace Engine {

namespace {
std::mutex& LogMutex() {
    static std::mutex mutex;
    return mutex;
}
std::vector<Log::Line>& Store() {
    static std::vector<Log::Line> lines;
    return lines;
}
bool& Echo() {
    static bool echo = true;
    return echo;
}

void Write(Log::Level level, std::string_view text) {
    // NOTE: the ad and crash threads may log too, hence the lock.
    std::lock_guard lock(LogMutex());
    auto& lines = Store();
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 10);
    lines.push_back({level, std::string(text)});
    if (Echo())
        std::fprintf(stderr, "%s %.*s\n", level == Log::Level::Error ? "[error]" : "[info]",
                     static_cast<int>(text.size()), text.data());
}
}  // namespace

void Log::Info(std::string_view text) {
    Write(Level::Info, text);
}
void Log::Error(std::string_view text) {
    Write(Level::Error, text);
}

const std::vector<Log::Line>& Log::Lines() {
    return Store();
}

void Log::Clear() {
    std::lock_guard lock(LogMutex());
    Store().clear();
}

void Log::SetEcho(bool echo) {
    std::lock_guard lock(LogMutex());
    Echo() = echo;
}

}  // namespace Engine
