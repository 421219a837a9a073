#include "Engine/Automation/ScenarioRunner.h"

// Sections: helpers · queries · commands · the dump.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Engine/Animation/AnimationPlayer.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Core/Trace.h"
#include "Engine/Log/Log.h"
#include "Engine/Random/Random.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/UiRect.h"
#include "Engine/UI/UiSystem.h"

namespace Engine {

// ---- Helpers ----------------------------------------------------------------

namespace {

// Scripts larger than this are refused.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
// The clock a script may set: 1970-01-01T00:00:00Z to 9999-12-31T23:59:59Z.
constexpr UtcTime kEarliestClock{};
constexpr UtcTime kLatestClock =
    UtcTime{std::chrono::sys_days{std::chrono::year{9999} / std::chrono::December / 31}} +
    std::chrono::seconds{86399};

std::string Trim(const std::string& s) {
    const size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    const size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
    std::vector<std::string> out;
    std::istringstream in(s);
    std::string w;
    while (in >> w) out.push_back(w);
    return out;
}

std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

std::optional<long long> Integer(const std::string& s, long long min, long long max) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < min || v > max) return std::nullopt;
    return v;
}

std::string FormatNumber(double v) {
    if (std::abs(v - std::round(v)) < 1e-9 && std::abs(v) < 1e15)
        return std::to_string(static_cast<long long>(std::llround(v)));
    std::ostringstream out;
    out.precision(7);
    out << v;
    return out.str();
}

std::string Bool(bool b) {
    return b ? "true" : "false";
}

// "a.b.c" -> ("a.b", "c")
bool SplitLast(const std::string& s, std::string& head, std::string& tail) {
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    head = s.substr(0, dot);
    tail = s.substr(dot + 1);
    return true;
}

void CountTagged(const SceneObject& o, const std::string& tag, int& n) {
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (o.Tag() == tag) ++n;
    for (auto& c : o.Children()) CountTagged(*c, tag, n);
}

}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime, UiSystem& ui) : runtime_(runtime), ui_(ui) {}

void ScenarioRunner::Step() {
    clockCarryMicros_ += static_cast<double>(frameTime) * 1e6;
    const double whole = std::floor(clockCarryMicros_ + 0.5);
    clockCarryMicros_ -= whole;
    Clock::Advance(std::chrono::microseconds(static_cast<int64_t>(whole)));
    runtime_.Frame(frameTime);
}

SceneObject* ScenarioRunner::Resolve(const std::string& path, std::string& error) const {
    std::vector<std::string> ambiguous;
    SceneObject* o = runtime_.FindPath(path, &ambiguous);
    if (o) return o;
    if (!ambiguous.empty()) {
        error = "\"" + path + "\" names several objects:";
        for (auto& p : ambiguous) error += " " + p;
    } else {
        error = "no object \"" + path + "\"";
    }
    return nullptr;
}

std::optional<glm::vec2> ScenarioRunner::CenterOf(SceneObject& object, std::string& error) const {
    if (!object.ActiveInHierarchy()) {
        error = "object \"" + object.Path() + "\" is not shown";
        return std::nullopt;
    }
    auto* rect = object.GetComponent<UiRect>();
    if (!rect) {
        error = "object \"" + object.Path() + "\" is not a UI element";
        return std::nullopt;
    }
    return rect->CanvasRect().Center();
}

// ---- Queries ----------------------------------------------------------------

std::optional<std::string> ScenarioRunner::Evaluate(const std::string& query, std::string& error) const {
    if (query == "scene") return runtime_.ActiveSceneName();
    if (query == "log") {
        std::string all;
        for (auto& line : Log::Lines()) all += line.text + "\n";
        return all;
    }
    const size_t dot = query.find('.');
    const std::string kind = dot == std::string::npos ? query : query.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : query.substr(dot + 1);

    // Registered by other modules first (exact name or "prefix.").
    for (auto& [name, fn] : queries_) {
        if (query == name) return fn("", error);
        if (name.back() == '.' && query.rfind(name, 0) == 0) return fn(query.substr(name.size()), error);
    }

    if (kind == "store") {
        if (!KeyValueStore::HasCurrent()) return "none";
        KeyValueStore& store = KeyValueStore::Current();
        if (auto i = store.GetInt(rest)) return std::to_string(*i);
        if (auto t = store.GetText(rest)) return *t;
        return "none";
    }
    if (kind == "events") return std::to_string(Trace::Get(rest));
    if (kind == "count") {
        int n = 0;
        for (auto& root : runtime_.Roots()) CountTagged(*root, rest, n);
        return std::to_string(n);
    }
    if (kind == "anim" || kind == "pos") {
        std::string path, field;
        if (!SplitLast(rest, path, field)) {
            error = "bad query \"" + query + "\"";
            return std::nullopt;
        }
        SceneObject* o = Resolve(path, error);
        if (!o) return std::nullopt;
        if (kind == "pos") {
            const glm::vec3 p = o->transform.Position();
            if (field == "x") return FormatNumber(p.x);
            if (field == "y") return FormatNumber(p.y);
            if (field == "z") return FormatNumber(p.z);
            error = "bad axis \"" + field + "\"";
            return std::nullopt;
        }
        auto* player = o->GetComponent<AnimationPlayer>();
        if (!player || !player->HasParameter(field)) {
            error = "\"" + path + "\" has no animation parameter \"" + field + "\"";
            return std::nullopt;
        }
        return Bool(player->GetBool(field));
    }

    static const char* kObjectQueries[] = {"text",         "active", "shown", "fill",
                                           "interactable", "toggle", "scale"};
    bool objectQuery = false;
    for (const char* k : kObjectQueries) objectQuery = objectQuery || kind == k;
    if (!objectQuery) {
        error = "unknown query \"" + query + "\"";
        return std::nullopt;
    }
    SceneObject* o = Resolve(rest, error);
    if (!o) return std::nullopt;
    if (kind == "active") return Bool(o->ActiveSelf());
    if (kind == "shown") return Bool(o->ActiveInHierarchy());
    if (kind == "scale") return FormatNumber(o->transform.localScale.x);
    if (kind == "text") {
        auto* t = o->GetComponent<Text>();
        if (!t) t = o->GetComponentInChildren<Text>();
        if (!t) {
            error = "\"" + rest + "\" has no text";
            return std::nullopt;
        }
        return t->text;
    }
    if (kind == "fill") {
        auto* image = o->GetComponent<Image>();
        if (!image) {
            error = "\"" + rest + "\" has no image";
            return std::nullopt;
        }
        return FormatNumber(image->fillAmount);
    }
    if (kind == "interactable") {
        if (auto* b = o->GetComponent<Button>()) return Bool(b->Enabled() && o->ActiveInHierarchy());
        if (auto* t = o->GetComponent<Toggle>()) return Bool(t->Enabled() && o->ActiveInHierarchy());
        error = "\"" + rest + "\" has no button";
        return std::nullopt;
    }
    auto* toggle = o->GetComponent<Toggle>();  // kind == "toggle"
    if (!toggle) {
        error = "\"" + rest + "\" has no toggle";
        return std::nullopt;
    }
    return Bool(toggle->IsOn());
}

// ---- Commands ---------------------------------------------------------------

int ScenarioRunner::RunFile(const std::string& path) {
    // Only a regular file of at most kMaxScriptBytes: a folder, a FIFO or a
    // device (/dev/zero) is refused before a byte is read, and the read itself
    // stops at the bound in case the file grows meanwhile.
    const std::string shown = Log::Escape(path);
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "%s: cannot read the script: %s\n", shown.c_str(), why.c_str());
        return 2;
    };
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::strerror(errno));
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    if (info.st_size > static_cast<off_t>(kMaxScriptBytes))
        return refuse("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes)
            return refuse("larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB");
        text.append(buffer, static_cast<size_t>(n));
    }
    return RunText(path, text);
}

int ScenarioRunner::RunText(const std::string& name, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (auto failure = Execute(trimmed)) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), number, failure->message.c_str());
            return failure->code;
        }
    }
    return 0;
}

std::optional<ScenarioRunner::Failure> ScenarioRunner::Execute(const std::string& line) {
    const size_t space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    const std::vector<std::string> words = Words(args);
    auto bad = [](std::string message) { return Failure{2, std::move(message)}; };
    std::string error;

    if (verb == "clock") {
        if (words.size() != 1) return bad("clock takes one time or one +N[s|m|h|d]");
        const std::string& w = words[0];
        if (w[0] == '+') {
            const char unit = w.back();
            const long long per = unit == 's'   ? 1
                                  : unit == 'm' ? 60
                                  : unit == 'h' ? 3600
                                  : unit == 'd' ? 86400
                                                : 0;
            // At most 100 years a step, so the step fits the clock's microseconds.
            const auto n =
                per ? Integer(w.substr(1, w.size() - 2), 0, 100LL * 365 * 86400 / per) : std::nullopt;
            if (!n || w.size() < 3) return bad("bad clock step \"" + w + "\"");
            // However many steps, the clock stays within the years the game can write.
            const auto step =
                std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::seconds(*n * per));
            if (Clock::UtcNow() > kLatestClock - step)
                return bad("clock step \"" + w + "\" goes past the year 9999");
            Clock::Advance(step);
            return std::nullopt;
        }
        const auto t = RegionalSettings::ParseIso8601(w);
        if (!t) return bad("bad time \"" + w + "\"");
        if (*t < kEarliestClock || *t > kLatestClock) return bad("clock takes years 1970 to 9999");
        Clock::Set(*t);
        return std::nullopt;
    }
    if (verb == "locale") {
        if (words.size() != 1) return bad("locale takes one name");
        if (!RegionalSettings::SetLocale(words[0]))
            return bad("locale \"" + words[0] + "\" is not installed");
        return std::nullopt;
    }
    if (verb == "seed") {
        const auto n = words.size() == 1 ? Integer(words[0], 0, 0xffffffffLL) : std::nullopt;
        if (!n) return bad("seed takes a number 0..4294967295");
        Random::Seed(static_cast<uint32_t>(*n));
        return std::nullopt;
    }
    if (verb == "dt") {
        const auto v = words.size() == 1 ? Number(words[0]) : std::nullopt;
        if (!v || *v < 0 || *v > 1) return bad("dt takes seconds between 0 and 1");
        frameTime = static_cast<float>(*v);
        return std::nullopt;
    }
    if (verb == "load") {
        if (words.size() != 1) return bad("load takes a build index or a scene name");
        const auto index = Integer(words[0], -1000000, 1000000);
        const bool known = index ? runtime_.FindScene(static_cast<int>(*index)) != nullptr
                                 : runtime_.FindScene(words[0]) != nullptr;
        if (!known) return bad("no scene \"" + words[0] + "\"");
        if (index) {
            runtime_.LoadSceneNow(static_cast<int>(*index));
        } else {
            runtime_.LoadSceneNow(words[0]);
        }
        return std::nullopt;
    }
    if (verb == "frames") {
        const auto n = words.size() == 1 ? Integer(words[0], 0, 10'000'000) : std::nullopt;
        if (!n) return bad("frames takes a count");
        for (long long i = 0; i < *n; ++i) Step();
        return std::nullopt;
    }
    if (verb == "run") {
        const auto s = words.size() == 1 ? Number(words[0]) : std::nullopt;
        if (!s || *s < 0 || *s > 1e6) return bad("run takes seconds");
        if (frameTime <= 0) return bad("run needs a frame time above 0 (see dt)");
        const double frames = std::ceil(*s / frameTime - 1e-6);
        // As many frames as the frames command takes (a float cast beyond long long is undefined).
        if (frames > 10'000'000) return bad("run takes at most 10000000 frames; use a larger dt");
        const long long n = static_cast<long long>(frames);
        for (long long i = 0; i < n; ++i) Step();
        return std::nullopt;
    }
    if (verb == "click" || verb == "toggle" || verb == "press" || verb == "release") {
        if (args.empty()) return bad(verb + " takes an object path");
        SceneObject* o = Resolve(args, error);
        if (!o) return bad(error);
        const auto center = CenterOf(*o, error);
        if (!center) return bad(error);
        if (verb == "toggle" && !o->GetComponent<Toggle>()) return bad("\"" + args + "\" has no toggle");
        if (verb == "press") {
            ui_.QueuePress(*center);
        } else if (verb == "release") {
            ui_.QueueRelease(*center);
        } else {
            ui_.QueueTap(*center);
        }
        Step();
        return std::nullopt;
    }
    if (verb == "drag") {
        const auto dx = words.size() == 2 ? Number(words[0]) : std::nullopt;
        const auto dy = words.size() == 2 ? Number(words[1]) : std::nullopt;
        if (!dx || !dy) return bad("drag takes DX DY");
        ui_.QueueDrag(ui_.PointerPosition() + glm::vec2(static_cast<float>(*dx), static_cast<float>(*dy)));
        Step();
        return std::nullopt;
    }
    if (verb == "touch") {
        if (args.empty()) return bad("touch takes an object path");
        SceneObject* o = Resolve(args, error);
        if (!o) return bad(error);
        if (!o->ActiveInHierarchy()) return bad("object \"" + args + "\" is not shown");
        ui_.QueueTouch(*o);
        Step();
        return std::nullopt;
    }
    if (verb == "store") {
        if (words.empty()) return bad("store takes set, text or del");
        if (!KeyValueStore::HasCurrent()) return bad("no store");
        KeyValueStore& store = KeyValueStore::Current();
        if (words[0] == "set" && words.size() == 3) {
            const auto v = Integer(words[2], INT32_MIN, INT32_MAX);
            if (!v) return bad("store set takes a 32-bit integer");
            store.SetInt(words[1], static_cast<int32_t>(*v));
            return std::nullopt;
        }
        if (words[0] == "text" && words.size() >= 2) {
            // The text runs to the end of the line; a time in ISO 8601 is stored
            // in the regional pattern, as the game writes it.
            const size_t keyAt = args.find(words[1], 4);
            std::string value = Trim(args.substr(keyAt + words[1].size()));
            if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
                value = value.substr(1, value.size() - 2);
            } else if (auto t = RegionalSettings::ParseIso8601(value)) {
                value = RegionalSettings::Format(*t);
            }
            store.SetText(words[1], value);
            return std::nullopt;
        }
        if (words[0] == "del" && words.size() == 2) {
            store.Delete(words[1]);
            return std::nullopt;
        }
        return bad("store takes: set KEY INT | text KEY TEXT | del KEY");
    }
    if (verb == "expect") {
        if (words.size() < 2) return bad("expect takes QUERY OP VALUE");
        const std::string& query = words[0];
        const std::string& op = words[1];
        static const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "~=", "contains"};
        bool knownOp = false;
        for (const char* k : kOps) knownOp = knownOp || op == k;
        if (!knownOp) return bad("unknown operator \"" + op + "\"");
        const size_t opAt = args.find(op, query.size());
        std::string expected = Trim(args.substr(opAt + op.size()));
        if (expected.size() >= 2 && expected.front() == '"' && expected.back() == '"') {
            expected = expected.substr(1, expected.size() - 2);
        } else if (!expected.empty() && expected[0] == '$') {
            const auto other = Evaluate(expected.substr(1), error);
            if (!other) return bad(error);
            expected = *other;
        }
        const auto actual = Evaluate(query, error);
        if (!actual) return bad(error);
        const auto a = Number(*actual);
        const auto e = Number(expected);
        bool held;
        if (op == "contains") {
            held = actual->find(expected) != std::string::npos;
        } else if (a && e) {
            held = op == "=="   ? *a == *e
                   : op == "!=" ? *a != *e
                   : op == "<"  ? *a < *e
                   : op == "<=" ? *a <= *e
                   : op == ">"  ? *a > *e
                   : op == ">=" ? *a >= *e
                                : std::abs(*a - *e) <= 0.001;
        } else if (op == "==" || op == "!=") {
            held = (*actual == expected) == (op == "==");
        } else {
            return bad("\"" + op + "\" compares numbers; got \"" + *actual + "\" and \"" + expected + "\"");
        }
        if (!held) return Failure{1, "expected " + query + " " + op + " " + expected + ", got " + *actual};
        return std::nullopt;
    }
    if (verb == "dump") {
        const std::string json = Dump();
        if (args.empty()) {
            std::printf("%s\n", json.c_str());
            return std::nullopt;
        }
        std::ofstream out(args, std::ios::binary);
        if (!(out << json << "\n")) return bad("cannot write \"" + args + "\"");
        return std::nullopt;
    }
    if (auto it = commands_.find(verb); it != commands_.end()) {
        const std::string message = it->second(words);
        if (!message.empty()) return bad(message);
        return std::nullopt;
    }
    return bad("unknown command \"" + verb + "\"");
}

// ---- The dump ----------------------------------------------------------------

namespace {
nlohmann::json DumpObject(const SceneObject& o) {
    nlohmann::json j;
    j["name"] = o.Name();
    if (!o.Tag().empty()) j["tag"] = o.Tag();
    j["active"] = o.ActiveSelf();
    const glm::vec3 p = o.transform.localPosition;
    j["position"] = {p.x, p.y, p.z};
    j["scale"] = o.transform.localScale.x;
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : o.Components()) {
        nlohmann::json cj;
        std::string type = typeid(*c).name();
        cj["type"] = type;
        cj["enabled"] = c->Enabled();
        if (auto* t = dynamic_cast<const Text*>(c.get())) cj["text"] = t->text;
        if (auto* i = dynamic_cast<const Image*>(c.get())) cj["fill"] = i->fillAmount;
        if (auto* t = dynamic_cast<const Toggle*>(c.get())) cj["on"] = t->IsOn();
        if (auto* a = dynamic_cast<const AnimationPlayer*>(c.get())) cj["state"] = a->CurrentState();
        components.push_back(cj);
    }
    j["components"] = components;
    if (!o.Children().empty()) {
        nlohmann::json children = nlohmann::json::array();
        for (auto& child : o.Children())
            if (!child->Destroying()) children.push_back(DumpObject(*child));
        j["children"] = children;
    }
    return j;
}
}  // namespace

std::string ScenarioRunner::Dump() const {
    nlohmann::json j;
    j["scene"] = runtime_.ActiveSceneName();
    j["utc"] = RegionalSettings::FormatIso8601(Clock::UtcNow());
    nlohmann::json roots = nlohmann::json::array();
    for (auto& r : runtime_.Roots())
        if (!r->Destroying()) roots.push_back(DumpObject(*r));  // marked objects are already gone for queries
    j["objects"] = roots;
    nlohmann::json store = nlohmann::json::object();
    if (KeyValueStore::HasCurrent())
        for (auto& e : KeyValueStore::Current().All()) {
            if (auto* i = std::get_if<int32_t>(&e.value)) {
                store[e.key] = *i;
            } else {
                store[e.key] = std::get<std::string>(e.value);
            }
        }
    j["store"] = store;
    nlohmann::json log = nlohmann::json::array();
    for (auto& l : Log::Lines()) log.push_back((l.level == Log::Level::Error ? "error: " : "") + l.text);
    j["log"] = log;
    nlohmann::json events = nlohmann::json::object();
    for (auto& [name, count] : Trace::All()) events[name] = count;
    j["events"] = events;
    // NOTE: texts from the store may hold any bytes; replace what is not UTF-8.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine
