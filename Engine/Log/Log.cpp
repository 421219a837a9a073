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
}  // namespace

// Control characters (from a locale name, a stored text, a file name...) are
// written as \xNN, so that no message can move the terminal's cursor or fake a line.
std::string Log::Escape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            static const char digits[] = "0123456789abcdef";
            out += "\\x";
            out += digits[byte >> 4];
            out += digits[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

namespace {

void Write(Log::Level level, std::string_view raw) {
    const std::string text = Log::Escape(raw);
    // NOTE: the ad and crash threads may log too, hence the lock.
    std::lock_guard lock(LogMutex());
    auto& lines = Store();
    if (lines.size() >= Log::kMaxLines) lines.erase(lines.begin(), lines.begin() + Log::kMaxLines / 10);
    lines.push_back({level, text});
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
