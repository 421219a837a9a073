#pragma once
// ScenarioRunner: plays a script of commands and expectations against the
// headless runtime (the command list is in DESIGN.md and the README).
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

class UiSystem;

class ScenarioRunner {
public:
    // A query answers with its value as text, or nullopt when it does not
    // apply (the runner then reports a bad script line with `error`).
    using Query = std::function<std::optional<std::string>(const std::string& rest, std::string& error)>;
    // A command gets the words after its name; returns "" or an error text.
    using Command = std::function<std::string(const std::vector<std::string>& words)>;

    ScenarioRunner(Runtime& runtime, UiSystem& ui);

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

private:
    struct Failure {
        int code;
        std::string message;
    };
    std::optional<Failure> Execute(const std::string& line);
    SceneObject* Resolve(const std::string& path, std::string& error) const;
    std::optional<glm::vec2> CenterOf(SceneObject& object, std::string& error) const;

    Runtime& runtime_;
    UiSystem& ui_;
    std::map<std::string, Query> queries_;
    std::map<std::string, Command> commands_;
    double clockCarryMicros_ = 0.0;
};

}  // namespace Engine
