#pragma once
// ScenarioRunner: plays a script of commands and expectations against the
// headless runtime (the commands are listed in the README and docs/ARCHITECTURE.md).
// Exit codes: 0 every expectation held, 1 one did not
// ("FILE:LINE: expected ..., got ..."), 2 a bad script line.
//
// Modules outside the core add their own commands and queries through
// AddCommand / AddQuery (sounds, music, ads, physics).

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Runtime.h"

namespace Engine {

class InputSystem;

class ScenarioRunner {
public:
    // A query answers with its value as text, or nullopt when it does not
    // apply (the runner then reports a bad script line with `error`).
    using Query = std::function<std::optional<std::string>(const std::string& rest, std::string& error)>;
    // A command gets the words after its name; returns "" or an error text.
    using Command = std::function<std::string(const std::vector<std::string>& words)>;

    ScenarioRunner(Runtime& runtime, InputSystem& input);

    void AddQuery(std::string prefix, Query query) { queries_[std::move(prefix)] = std::move(query); }
    void AddCommand(std::string name, Command command) { commands_[std::move(name)] = std::move(command); }

    int RunFile(const std::string& path);
    int RunText(const std::string& name, const std::string& text);

    // One headless frame: moves game time and the UTC clock by the frame time.
    void Step();
    float frameTime = 1.0f / 60.0f;

    // The JSON state dump (scene tree, UI state, store, log, events).
    std::string Dump() const;
    // Evaluates a query ("text.CoinCounter"); nullopt with `error` set if bad.
    std::optional<std::string> Evaluate(const std::string& query, std::string& error) const;

    struct Failure {
        int code;
        std::string message;
    };
    using Result = std::optional<Failure>;

private:
    // A built-in command: the words after its name and the rest of the line.
    using Builtin = Result (ScenarioRunner::*)(const std::vector<std::string>& words,
                                               const std::string& args);
    static const std::map<std::string, Builtin, std::less<>>& Builtins();

    Result Execute(const std::string& line);
    Result ClockCmd(const std::vector<std::string>& words, const std::string& args);
    Result Locale(const std::vector<std::string>& words, const std::string& args);
    Result Seed(const std::vector<std::string>& words, const std::string& args);
    Result Dt(const std::vector<std::string>& words, const std::string& args);
    Result Load(const std::vector<std::string>& words, const std::string& args);
    Result Frames(const std::vector<std::string>& words, const std::string& args);
    Result Run(const std::vector<std::string>& words, const std::string& args);
    Result Pointer(const std::vector<std::string>& words, const std::string& args, const std::string& verb);
    Result Click(const std::vector<std::string>& words, const std::string& args);
    Result ToggleCmd(const std::vector<std::string>& words, const std::string& args);
    Result Press(const std::vector<std::string>& words, const std::string& args);
    Result Release(const std::vector<std::string>& words, const std::string& args);
    Result Drag(const std::vector<std::string>& words, const std::string& args);
    Result Tap(const std::vector<std::string>& words, const std::string& args);
    Result TouchCmd(const std::vector<std::string>& words, const std::string& args);
    Result JoystickCmd(const std::vector<std::string>& words, const std::string& args);
    Result KeyCmd(const std::vector<std::string>& words, const std::string& args);
    Result BackCmd(const std::vector<std::string>& words, const std::string& args);
    Result Store(const std::vector<std::string>& words, const std::string& args);
    Result Expect(const std::vector<std::string>& words, const std::string& args);
    Result Until(const std::vector<std::string>& words, const std::string& args);
    Result Place(const std::vector<std::string>& words, const std::string& args);
    Result DumpCmd(const std::vector<std::string>& words, const std::string& args);

    // QUERY OP VALUE: nullopt when it holds; a Failure (1 when it does not hold, 2 when bad).
    Result Check(const std::string& query, const std::string& op, const std::string& value);
    // A literal, or `$QUERY` with optional +N, -N, *N steps.
    std::optional<std::string> Value(const std::string& text, std::string& error) const;
    SceneObject* Resolve(const std::string& path, std::string& error) const;
    std::optional<glm::vec2> CenterOf(SceneObject& object, std::string& error) const;

    Runtime& runtime_;
    InputSystem& input_;
    std::map<std::string, Query> queries_;
    std::map<std::string, Command> commands_;
    std::map<uint64_t, int> joystickPointers_;  // joystick object serial -> the pointer holding it
    double clockCarryMicros_ = 0.0;
};

}  // namespace Engine
