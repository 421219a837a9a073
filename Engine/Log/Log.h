#pragma once
// The development log: information and error lines. Lines go to stderr
// (unless silenced) and are kept in memory for the scenario runner.

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Log {
public:
    enum class Level { Info, Error };
    struct Line {
        Level level;
        std::string text;
    };

    static void Info(std::string_view text);
    static void Error(std::string_view text);

    // `text` with control characters written as \xNN (every logged line gets this).
    static std::string Escape(std::string_view text);

    static const std::vector<Line>& Lines();
    static void Clear();
    // Control characters in a message are written as \xNN.
    // Whether lines are echoed to stderr (tests turn it off).
    static void SetEcho(bool echo);
    // Lines kept in memory at most; older ones are dropped.
    static constexpr size_t kMaxLines = 10000;
};

}  // namespace Engine
