/*
 * Runs a line-based script against the game: a line sets up state, feeds input, runs frames or
 * checks a value. RunText hands trimmed lines to Execute, which looks in the built-in table and
 * then among the registered commands. The first failure ends the script, with code 2 for a line
 * that cannot be run and code 1 for an expectation that did not hold. Input commands hand their
 * event to the input system and then call Step once, so that a frame can take it up. Checks and $
 * values both read the game through Evaluate, which finds objects with Resolve.
 */
#include "Engine/Automation/ScenarioRunner.h"

// Sections: helpers · queries · commands · the dump.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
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
#include "Engine/Input/Input.h"
#include "Engine/Log/Log.h"
#include "Engine/Physics/Physics.h"
#include "Engine/Random/Random.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/Button.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Joystick.h"
#include "Engine/UI/UiRect.h"

namespace Engine {

// ---- Helpers ----------------------------------------------------------------

namespace {

// Scripts larger than this are refused.
constexpr size_t kMaxScriptBytes = size_t{16} << 20;
// The clock a script may set: 1970-01-01T00:00:00Z to 9999-12-31T23:59:59Z.
constexpr UtcTime kEarliestClock{};
// 86399 is 86400 - 1, the last second of the day, so the whole final day is allowed.
constexpr UtcTime kLatestClock =
    UtcTime{std::chrono::sys_days{std::chrono::year{9999} / std::chrono::December / 31}} +
    std::chrono::seconds{86399};

// The carriage return counts as a blank, so scripts with Windows line ends run the same. A text of
// blanks only gives an empty string.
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

// The whole text must be one finite number: "3x", "inf" and "1e999" all give nothing. errno is
// cleared first because strtod sets it on a range error but does not reset it on success.
std::optional<double> Number(const std::string& s) {
    if (s.empty()) return std::nullopt;
    const char* begin = s.c_str();
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(begin, &end);
    if (end == begin || *end != '\0' || errno == ERANGE || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Both bounds are inclusive. A text without digits leaves end at its first character, which is not
// the terminator, so the same test that catches "12x" catches "abc" too.
std::optional<long long> Integer(const std::string& s, long long min, long long max) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    errno = 0;
    const long long v = std::strtoll(s.c_str(), &end, 10);
    if (*end != '\0' || errno == ERANGE || v < min || v > max) return std::nullopt;
    return v;
}

// Values within 1e-9 of a whole number print without decimals, and the 1e15 bound keeps the cast
// inside long long. Others get 7 significant digits, which hides float noise: 0.1f widened to
// double is 0.100000001..., and prints as 0.1.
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
    // Splitting at the last dot lets the head contain dots itself. An empty head or tail (".x",
    // "a.") is refused, so callers get two non-empty parts or false.
    const size_t dot = s.rfind('.');
    if (dot == std::string::npos || dot == 0 || dot + 1 == s.size()) return false;
    head = s.substr(0, dot);
    tail = s.substr(dot + 1);
    return true;
}

// Empty entries are dropped: "A,,B" gives two tags, and an empty list gives none. An object
// without a tag therefore can't match by way of an empty entry.
std::vector<std::string> SplitTags(const std::string& list) {
    std::vector<std::string> tags;
    std::istringstream in(list);
    for (std::string tag; std::getline(in, tag, ',');)
        if (!tag.empty()) tags.push_back(tag);
    return tags;
}

// Active objects (in the hierarchy) carrying any of the tags.
template <typename Fn>
void ForEachTagged(SceneObject& o, const std::vector<std::string>& tags, Fn&& fn) {
    // Returning here skips the children as well, which is how an inactive or dying parent hides
    // its whole subtree without a look upwards from each object.
    if (!o.ActiveSelf() || o.Destroying()) return;
    if (std::find(tags.begin(), tags.end(), o.Tag()) != tags.end()) fn(o);
    for (auto& c : o.Children()) ForEachTagged(*c, tags, fn);
}

// The whole number at the end of a text, a minus sign right before it included.
std::optional<long long> TrailingNumber(const std::string& text) {
    // Walks back over the digits at the end: "Score: 120" gives 120, "x-5" gives -5, and "12 pts"
    // gives nothing because it does not end in a digit.
    size_t start = text.size();
    while (start > 0 && std::isdigit(static_cast<unsigned char>(text[start - 1]))) --start;
    if (start == text.size()) return std::nullopt;
    // A longer run of digits is cut to its first 18, so the conversion below cannot overflow.
    std::string digits = text.substr(start, 18);  // at most 18 digits fit a long long
    if (start > 0 && text[start - 1] == '-') digits = "-" + digits;
    return std::strtoll(digits.c_str(), nullptr, 10);
}

}  // namespace

ScenarioRunner::ScenarioRunner(Runtime& runtime, InputSystem& input) : runtime_(runtime), input_(input) {}

// Runs one frame, with the clock moved first so that the frame's code reads the new time. The
// clock counts whole microseconds, so the rounding error is carried over: at 1/60 s (16666.67)
// three steps advance 16667, 16666 and 16667, together 50000, and long runs do not drift.
void ScenarioRunner::Step() {
    clockCarryMicros_ += static_cast<double>(frameTime) * 1e6;
    const double whole = std::floor(clockCarryMicros_ + 0.5);
    clockCarryMicros_ -= whole;
    Clock::Advance(std::chrono::microseconds(static_cast<int64_t>(whole)));
    runtime_.Frame(frameTime);
}

// Returns null with error filled in when nothing fits. A path that starts with # is a
// comma-separated tag list; anything else goes to FindPath.
SceneObject* ScenarioRunner::Resolve(const std::string& path, std::string& error) const {
    if (!path.empty() && path[0] == '#') {
        // The active object with any of the tags that was created first.
        const std::vector<std::string> tags = SplitTags(path.substr(1));
        SceneObject* first = nullptr;
        for (auto& root : runtime_.Roots())
            ForEachTagged(*root, tags, [&first](SceneObject& o) {
                // The lowest serial wins, so the choice does not depend on where the objects sit
                // in the hierarchy.
                if (!first || o.Serial() < first->Serial()) first = &o;
            });
        if (!first) error = "no active object tagged \"" + path.substr(1) + "\"";
        return first;
    }
    std::vector<std::string> ambiguous;
    SceneObject* o = runtime_.FindPath(path, &ambiguous);
    if (o) return o;
    // When the path fits several objects, the message lists them all so that the script's writer
    // can pick a longer path.
    if (!ambiguous.empty()) {
        error = "\"" + path + "\" names several objects:";
        for (auto& p : ambiguous) error += " " + p;
    } else {
        error = "no object \"" + path + "\"";
    }
    return nullptr;
}

// Gives the point, in canvas pixels, at which the pointer commands aim. The object must be active
// together with its parents and carry a UiRect; otherwise error says which of the two is missing.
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
    // This and "log" are answered before the registered queries are looked at, so a registered
    // query cannot replace them.
    if (query == "scene") return runtime_.ActiveSceneName();
    if (query == "log") {
        std::string all;
        for (auto& line : Log::Lines()) all += line.text + "\n";
        return all;
    }
    // The first dot ends the kind: "pos.Board.x" splits into "pos" and "Board.x". Without a dot
    // the whole query is the kind and the rest is empty.
    const size_t dot = query.find('.');
    const std::string kind = dot == std::string::npos ? query : query.substr(0, dot);
    const std::string rest = dot == std::string::npos ? "" : query.substr(dot + 1);

    // Registered by other modules first (exact name or "prefix.").
    for (auto& [name, fn] : queries_) {
        if (query == name) return fn("", error);
        // A name that ends in a dot is a prefix, and its function receives what follows: with
        // "foo." registered, "foo.bar" passes "bar". A match here wins over the built-in kinds
        // below.
        if (name.back() == '.' && query.rfind(name, 0) == 0) return fn(query.substr(name.size()), error);
    }

    if (kind == "store") {
        // No store and no such key both answer "none" instead of failing, so a script can expect a
        // key to be absent. An integer is tried before a text.
        if (!KeyValueStore::HasCurrent()) return "none";
        KeyValueStore& store = KeyValueStore::Current();
        if (auto i = store.GetInt(rest)) return std::to_string(*i);
        if (auto t = store.GetText(rest)) return *t;
        return "none";
    }
    if (kind == "events") return std::to_string(Trace::Get(rest));
    if (kind == "gravity") {
        const glm::vec3 g = Physics::Gravity();
        if (rest == "x") return FormatNumber(g.x);
        if (rest == "y") return FormatNumber(g.y);
        if (rest == "z") return FormatNumber(g.z);
        error = "bad axis \"" + rest + "\"";
        return std::nullopt;
    }
    if (kind == "count") {
        int n = 0;
        const std::vector<std::string> tags = SplitTags(rest);
        // No match gives 0, not an error, so a script can check that objects are gone; a # path
        // fails in that case.
        for (auto& root : runtime_.Roots()) ForEachTagged(*root, tags, [&n](SceneObject&) { ++n; });
        return std::to_string(n);
    }
    if (kind == "anim" || kind == "pos" || kind == "rot") {
        std::string path, field;
        // The field follows the last dot, so "pos.Board/Piece.1.x" asks for x of "Board/Piece.1".
        if (!SplitLast(rest, path, field)) {
            error = "bad query \"" + query + "\"";
            return std::nullopt;
        }
        SceneObject* o = Resolve(path, error);
        if (!o) return std::nullopt;
        if (kind == "pos" || kind == "rot") {
            // Position() is the counterpart of the SetPosition that place uses. The dump writes
            // localPosition instead, so the two need not agree for a child object.
            const glm::vec3 p = kind == "pos" ? o->transform.Position() : o->transform.LocalEulerAngles();
            if (field == "x") return FormatNumber(p.x);
            if (field == "y") return FormatNumber(p.y);
            if (field == "z") return FormatNumber(p.z);
            error = "bad axis \"" + field + "\"";
            return std::nullopt;
        }
        auto* player = o->GetComponent<AnimationPlayer>();
        // An unknown parameter is an error, so a misspelt name cannot pass for false.
        if (!player || !player->HasParameter(field)) {
            error = "\"" + path + "\" has no animation parameter \"" + field + "\"";
            return std::nullopt;
        }
        return Bool(player->GetBool(field));
    }

    static const char* kObjectQueries[] = {"text",         "active", "shown", "fill",
                                           "interactable", "toggle", "scale", "num"};
    bool objectQuery = false;
    // The kind is checked before the object is looked up, so a misspelt query is reported as such
    // and not as a missing object. It also means that what is left at the end can only be
    // "toggle".
    for (const char* k : kObjectQueries) objectQuery = objectQuery || kind == k;
    if (!objectQuery) {
        error = "unknown query \"" + query + "\"";
        return std::nullopt;
    }
    // These kinds have no field, so everything after the first dot is the path, further dots
    // included.
    SceneObject* o = Resolve(rest, error);
    if (!o) return std::nullopt;
    // "active" is the object's own flag, while "shown" takes its parents into account: an active
    // child of an inactive parent is active but not shown.
    if (kind == "active") return Bool(o->ActiveSelf());
    if (kind == "shown") return Bool(o->ActiveInHierarchy());
    // Only the x axis is reported, here and in the dump; a non-uniform scale does not show.
    if (kind == "scale") return FormatNumber(o->transform.localScale.x);
    if (kind == "text" || kind == "num") {
        auto* t = o->GetComponent<Text>();
        // Falling back to a child lets a script name a button and read the label inside it.
        if (!t) t = o->GetComponentInChildren<Text>();
        if (!t) {
            error = "\"" + rest + "\" has no text";
            return std::nullopt;
        }
        if (kind == "text") return t->text;
        // "Coins 25" answers 25; a text that does not end in a digit answers "none", which an
        // ordering operator then rejects as not a number.
        const auto n = TrailingNumber(t->text);
        return n ? std::to_string(*n) : "none";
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
        // An enabled button under a hidden parent counts as not interactable. When an object has
        // both components, the Button decides.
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
    // Prints the reason and yields exit code 2, the same code as a script line that cannot be run.
    auto refuse = [&](const std::string& why) {
        std::fprintf(stderr, "%s: cannot read the script: %s\n", shown.c_str(), why.c_str());
        return 2;
    };
    const std::string tooLarge = "larger than " + std::to_string(kMaxScriptBytes >> 20) + " MiB";
    // O_NONBLOCK makes opening a FIFO without a writer return at once instead of hanging; the type
    // check below then refuses it. O_NOCTTY keeps a terminal device from becoming the controlling
    // terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return refuse(std::strerror(errno));
    // Closes the descriptor on each of the many returns below.
    struct FdCloser {
        int fd;
        ~FdCloser() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor, not the path, so the file that is checked is the file that
    // is read even if the path is replaced in between.
    if (::fstat(fd, &info) != 0) return refuse(std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return refuse("not a regular file");
    if (info.st_size > static_cast<off_t>(kMaxScriptBytes)) return refuse(tooLarge);
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal can interrupt a read before it has delivered anything; that is no error, so the
        // read is repeated.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return refuse(std::strerror(errno));
        if (n == 0) break;
        // Tested before appending, so text never exceeds the bound. A file of exactly the maximum
        // size passes.
        if (text.size() + static_cast<size_t>(n) > kMaxScriptBytes) return refuse(tooLarge);
        text.append(buffer, static_cast<size_t>(n));
    }
    return RunText(path, text);
}

// Stops at the first failing line and returns its code, or 0 when all lines ran; what earlier
// lines changed stays changed. Blank and comment lines are counted too, so the number printed
// matches the one in an editor.
int ScenarioRunner::RunText(const std::string& name, const std::string& text) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        const std::string trimmed = Trim(line);
        // Only a # at the start makes a comment; further along the line it can begin a tag path.
        if (trimmed.empty() || trimmed[0] == '#') continue;
        if (auto failure = Execute(trimmed)) {
            std::fprintf(stderr, "%s:%d: %s\n", name.c_str(), number, failure->message.c_str());
            return failure->code;
        }
    }
    return 0;
}

namespace {
// Code 2 marks a line that could not be carried out. Check builds its own result with code 1 for a
// failed comparison, and until relies on that difference to know whether waiting longer makes
// sense.
ScenarioRunner::Result Bad(std::string message) {
    return ScenarioRunner::Result{{2, std::move(message)}};
}
}  // namespace

// Maps a verb to its member function. The table is built on the first call and shared by all
// runners, since it holds no object, only member pointers.
const std::map<std::string, ScenarioRunner::Builtin, std::less<>>& ScenarioRunner::Builtins() {
    static const std::map<std::string, Builtin, std::less<>> table = {
        {"clock", &ScenarioRunner::ClockCmd},
        {"locale", &ScenarioRunner::Locale},
        {"seed", &ScenarioRunner::Seed},
        {"dt", &ScenarioRunner::Dt},
        {"load", &ScenarioRunner::Load},
        {"frames", &ScenarioRunner::Frames},
        {"run", &ScenarioRunner::Run},
        {"click", &ScenarioRunner::Click},
        {"toggle", &ScenarioRunner::ToggleCmd},
        {"press", &ScenarioRunner::Press},
        {"release", &ScenarioRunner::Release},
        {"drag", &ScenarioRunner::Drag},
        {"tap", &ScenarioRunner::Tap},
        {"touch", &ScenarioRunner::TouchCmd},
        {"joystick", &ScenarioRunner::JoystickCmd},
        {"key", &ScenarioRunner::KeyCmd},
        {"back", &ScenarioRunner::BackCmd},
        {"store", &ScenarioRunner::Store},
        {"expect", &ScenarioRunner::Expect},
        {"until", &ScenarioRunner::Until},
        {"place", &ScenarioRunner::Place},
        {"dump", &ScenarioRunner::DumpCmd},
    };
    return table;
}

// Expects a trimmed, non-empty line. Handlers get the arguments twice: words is split at blanks,
// while args keeps the inner spacing that object paths and texts may need.
ScenarioRunner::Result ScenarioRunner::Execute(const std::string& line) {
    const size_t space = line.find_first_of(" \t");
    const std::string verb = line.substr(0, space);
    const std::string args = space == std::string::npos ? "" : Trim(line.substr(space + 1));
    const std::vector<std::string> words = Words(args);
    // Built-ins are looked up first, so a registered command with the same verb is never reached.
    if (auto it = Builtins().find(verb); it != Builtins().end()) return (this->*(it->second))(words, args);
    if (auto it = commands_.find(verb); it != commands_.end()) {
        // A registered command reports success with an empty message; any other text fails the
        // line with code 2.
        const std::string message = it->second(words);
        if (!message.empty()) return Bad(message);
        return std::nullopt;
    }
    return Bad("unknown command \"" + verb + "\"");
}

// ---- Commands: time and set-up ---------------------------------------------------

ScenarioRunner::Result ScenarioRunner::ClockCmd(const std::vector<std::string>& words, const std::string&) {
    auto bad = Bad;
    if (words.size() != 1) return bad("clock takes one time or one +N[s|m|h|d]");
    const std::string& w = words[0];
    // Words never yields an empty word, so the first character exists. "+90m" has unit m, so n is
    // 90 and the step is 90 * 60 = 5400 seconds.
    if (w[0] == '+') {
        const char unit = w.back();
        const long long per = unit == 's'   ? 1
                              : unit == 'm' ? 60
                              : unit == 'h' ? 3600
                              : unit == 'd' ? 86400
                                            : 0;
        // At most 100 years a step, so the step fits the clock's microseconds.
        const auto n = per ? Integer(w.substr(1, w.size() - 2), 0, 100LL * 365 * 86400 / per) : std::nullopt;
        // A known unit means there are at least two characters, so size() - 2 above cannot wrap.
        // "+s" leaves an empty number, which Integer refuses.
        if (!n || w.size() < 3) return bad("bad clock step \"" + w + "\"");
        // However many steps, the clock stays within the years the game can write.
        const auto step =
            std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::seconds(*n * per));
        // Comparing with the limit minus the step avoids ever forming a time beyond the limit.
        if (Clock::UtcNow() > kLatestClock - step)
            return bad("clock step \"" + w + "\" goes past the year 9999");
        // Moves only the clock; no frame runs, so the game sees the jump at its next frame.
        Clock::Advance(step);
        return std::nullopt;
    }
    const auto t = RegionalSettings::ParseIso8601(w);
    if (!t) return bad("bad time \"" + w + "\"");
    if (*t < kEarliestClock || *t > kLatestClock) return bad("clock takes years 1970 to 9999");
    Clock::Set(*t);
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Locale(const std::vector<std::string>& words, const std::string&) {
    if (words.size() != 1) return Bad("locale takes one name");
    if (!RegionalSettings::SetLocale(words[0])) return Bad("locale \"" + words[0] + "\" is not installed");
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Seed(const std::vector<std::string>& words, const std::string&) {
    // The range is exactly that of uint32_t, so the cast below loses nothing.
    const auto n = words.size() == 1 ? Integer(words[0], 0, 0xffffffffLL) : std::nullopt;
    if (!n) return Bad("seed takes a number 0..4294967295");
    Random::Seed(static_cast<uint32_t>(*n));
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Dt(const std::vector<std::string>& words, const std::string&) {
    const auto v = words.size() == 1 ? Number(words[0]) : std::nullopt;
    // Zero is allowed and gives frames in which no time passes. The run and until commands divide
    // by the frame time and refuse it.
    if (!v || *v < 0 || *v > 1) return Bad("dt takes seconds between 0 and 1");
    frameTime = static_cast<float>(*v);
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Load(const std::vector<std::string>& words, const std::string&) {
    if (words.size() != 1) return Bad("load takes a build index or a scene name");
    // A word that reads as an integer in this range is taken as a build index, so a scene with
    // such a name cannot be loaded by that name.
    const auto index = Integer(words[0], -1000000, 1000000);
    const bool known = index ? runtime_.FindScene(static_cast<int>(*index)) != nullptr
                             : runtime_.FindScene(words[0]) != nullptr;
    // Checked before anything changes, so a wrong name leaves the current scene and the joystick
    // pointers as they were.
    if (!known) return Bad("no scene \"" + words[0] + "\"");
    // The table is keyed by object serial, and the loaded scene brings its own joysticks. Emptying
    // it lets them take pointer ids from the top again.
    joystickPointers_.clear();
    if (index) {
        runtime_.LoadSceneNow(static_cast<int>(*index));
    } else {
        runtime_.LoadSceneNow(words[0]);
    }
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Frames(const std::vector<std::string>& words, const std::string&) {
    const auto n = words.size() == 1 ? Integer(words[0], 0, 10'000'000) : std::nullopt;
    if (!n) return Bad("frames takes a count");
    for (long long i = 0; i < *n; ++i) Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Run(const std::vector<std::string>& words, const std::string&) {
    const auto s = words.size() == 1 ? Number(words[0]) : std::nullopt;
    if (!s || *s < 0 || *s > 1e6) return Bad("run takes seconds");
    if (frameTime <= 0) return Bad("run needs a frame time above 0 (see dt)");
    // Part frames round up: 0.025 s at dt 0.01 is 2.5, so 3 frames. The small subtraction absorbs
    // float error: 0.01 is stored as 0.00999999978, so 0.1 s comes to 10.0000002 frames, which
    // would otherwise round up to 11.
    const double frames = std::ceil(*s / frameTime - 1e-6);
    // As many frames as the frames command takes (a float cast beyond long long is undefined).
    if (frames > 10'000'000) return Bad("run takes at most 10000000 frames; use a larger dt");
    const long long n = static_cast<long long>(frames);
    for (long long i = 0; i < n; ++i) Step();
    return std::nullopt;
}

// ---- Commands: input (each delivered in the input phase of one frame it runs) ------------

namespace {
// "PATH [ID]": a last word that is a small integer is the pointer id.
int SplitPointerId(const std::vector<std::string>& words, std::string& path, const std::string& args) {
    // With a single word the whole text stays the path, so an object named "3" can still be
    // pressed. A last number outside the pointer range also stays part of the path.
    path = args;
    if (words.size() >= 2)
        if (auto id = Integer(words.back(), 0, InputSystem::kMaxPointers - 1)) {
            // Cutting args at its last word, not joining words again, keeps the spacing inside the
            // path.
            path = Trim(args.substr(0, args.rfind(words.back())));
            return static_cast<int>(*id);
        }
    return 0;
}
}  // namespace

ScenarioRunner::Result ScenarioRunner::Pointer(const std::vector<std::string>& words, const std::string& args,
                                               const std::string& verb) {
    std::string path;
    // Only press and release read a pointer id; click and toggle use pointer 0 and take the whole
    // argument text as the path.
    const int id = verb == "press" || verb == "release" ? SplitPointerId(words, path, args) : 0;
    if (verb != "press" && verb != "release") path = args;
    if (path.empty()) return Bad(verb + " takes an object path");
    std::string error;
    SceneObject* o = Resolve(path, error);
    if (!o) return Bad(error);
    const auto center = CenterOf(*o, error);
    if (!center) return Bad(error);
    // Apart from this test, toggle acts just like click. All tests come before the event is sent,
    // so a refused line neither touches the input nor runs a frame.
    if (verb == "toggle" && !o->GetComponent<Toggle>()) return Bad("\"" + path + "\" has no toggle");
    if (verb == "press") {
        // The pointer stays down after this line, so drag commands can follow before a release
        // with the same id.
        input_.PointerDown(id, *center);
    } else if (verb == "release") {
        input_.PointerUp(id, *center);
    } else {
        input_.Tap(id, *center);
    }
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Click(const std::vector<std::string>& words, const std::string& args) {
    return Pointer(words, args, "click");
}
ScenarioRunner::Result ScenarioRunner::ToggleCmd(const std::vector<std::string>& words,
                                                 const std::string& args) {
    return Pointer(words, args, "toggle");
}
ScenarioRunner::Result ScenarioRunner::Press(const std::vector<std::string>& words, const std::string& args) {
    return Pointer(words, args, "press");
}
ScenarioRunner::Result ScenarioRunner::Release(const std::vector<std::string>& words,
                                               const std::string& args) {
    return Pointer(words, args, "release");
}

ScenarioRunner::Result ScenarioRunner::Drag(const std::vector<std::string>& words, const std::string&) {
    // The word count is tested before indexing; a wrong count leaves both values empty and ends in
    // the usage message.
    const auto dx = words.size() >= 2 && words.size() <= 3 ? Number(words[0]) : std::nullopt;
    const auto dy = words.size() >= 2 && words.size() <= 3 ? Number(words[1]) : std::nullopt;
    const auto id =
        words.size() == 3 ? Integer(words[2], 0, InputSystem::kMaxPointers - 1) : std::optional<long long>(0);
    if (!dx || !dy || !id) return Bad("drag takes DX DY [ID]");
    const int pointer = static_cast<int>(*id);
    // The movement is relative to where this pointer was last: at (100, 200), "drag 30 -10" moves
    // it to (130, 190).
    input_.PointerMove(pointer, input_.PointerPosition(pointer) +
                                    glm::vec2(static_cast<float>(*dx), static_cast<float>(*dy)));
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Tap(const std::vector<std::string>& words, const std::string&) {
    const bool counted = words.size() >= 2 && words.size() <= 3;
    // NAN stands for a missing or unreadable number, so the one isfinite test below covers both.
    const double x = counted ? Number(words[0]).value_or(NAN) : NAN;
    const double y = counted ? Number(words[1]).value_or(NAN) : NAN;
    const auto id =
        words.size() == 3 ? Integer(words[2], 0, InputSystem::kMaxPointers - 1) : std::optional<long long>(0);
    if (!std::isfinite(x) || !std::isfinite(y) || !id)
        return Bad("tap takes X Y [ID] (canvas pixels, 1080 x 1920, y down)");
    if (std::abs(x) > 1e6 || std::abs(y) > 1e6) return Bad("tap: the point is far off the canvas");
    input_.Tap(static_cast<int>(*id), {static_cast<float>(x), static_cast<float>(y)});
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::TouchCmd(const std::vector<std::string>&, const std::string& args) {
    // The whole argument is the path, so it may contain spaces. Unlike click, this needs no
    // UiRect: the object itself is handed to the input system, not a canvas point.
    if (args.empty()) return Bad("touch takes an object path");
    std::string error;
    SceneObject* o = Resolve(args, error);
    if (!o) return Bad(error);
    if (!o->ActiveInHierarchy()) return Bad("object \"" + args + "\" is not shown");
    input_.TouchObject(*o);
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::JoystickCmd(const std::vector<std::string>& words,
                                                   const std::string&) {
    // The path must be a single word here, because the two numbers are picked by position. The
    // size test guards the indexing.
    const auto h = words.size() == 3 ? Number(words[1]) : std::nullopt;
    const auto v = words.size() == 3 ? Number(words[2]) : std::nullopt;
    if (!h || !v || *h < -1 || *h > 1 || *v < -1 || *v > 1)
        return Bad("joystick takes PATH H V (each -1..1)");
    std::string error;
    SceneObject* o = Resolve(words[0], error);
    if (!o) return Bad(error);
    auto* stick = o->GetComponent<Joystick>();
    if (!stick) return Bad("\"" + words[0] + "\" has no joystick");
    const auto center = CenterOf(*o, error);
    if (!center) return Bad(error);
    // Each joystick is held by a pointer of its own, from the top ids down.
    auto [it, added] = joystickPointers_.try_emplace(
        o->Serial(), InputSystem::kMaxPointers - 1 - static_cast<int>(joystickPointers_.size()));
    // The table's size is read before the new entry goes in, so the first joystick gets
    // kMaxPointers - 1 and the second kMaxPointers - 2. An entry outlives the release, so a
    // joystick keeps its pointer until the next load.
    const int pointer = it->second;
    if (pointer < 0) return Bad("too many joysticks held");
    // V is positive upwards while canvas y grows downwards, hence the minus: with H 0, V 1 and a
    // radius of 100 the target lies 100 pixels above the centre.
    const glm::vec2 target =
        *center + glm::vec2(static_cast<float>(*h), -static_cast<float>(*v)) * stick->radius;
    // Centring the stick means letting go. If it was not held there is nothing to release, but the
    // frame below still runs.
    if (*h == 0 && *v == 0) {
        if (input_.PointerHeld(pointer)) input_.PointerUp(pointer, *center);
    } else {
        // The press lands on the centre first and the move follows in the same frame. While the
        // stick is held, later commands only move the pointer.
        if (!input_.PointerHeld(pointer)) input_.PointerDown(pointer, *center);
        input_.PointerMove(pointer, target);
    }
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::KeyCmd(const std::vector<std::string>& words, const std::string&) {
    if (words.size() != 1 || words[0] != "back") return Bad("key takes back");
    // Down and up are both sent before the one frame, so the key does not stay held after this
    // command.
    input_.KeyDown(Key::Back);
    input_.KeyUp(Key::Back);
    Step();
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::BackCmd(const std::vector<std::string>& words,
                                               const std::string& args) {
    if (!words.empty()) return Bad("back takes nothing");
    // The bare word back is a short form of "key back", so both behave the same.
    return KeyCmd({"back"}, args);
}

// ---- Commands: the store, expectations, objects ---------------------------------------------

ScenarioRunner::Result ScenarioRunner::Store(const std::vector<std::string>& words, const std::string& args) {
    if (words.empty()) return Bad("store takes set, text or del");
    if (!KeyValueStore::HasCurrent()) return Bad("no store");
    KeyValueStore& store = KeyValueStore::Current();
    if (words[0] == "set" && words.size() == 3) {
        std::optional<long long> v;
        // A $ value is computed and then rounded to the nearest integer: with coins at 25,
        // "$store.coins*1.5" gives 37.5 and stores 38. A plain value must already be an integer.
        if (words[2][0] == '$') {
            std::string error;
            const auto value = Value(words[2], error);
            if (!value) return Bad(error);
            const auto n = Number(*value);
            // Tested before rounding. Both limits are whole numbers, so rounding a value between
            // them cannot leave the 32-bit range.
            if (!n || *n < INT32_MIN || *n > INT32_MAX)
                return Bad("store set: \"" + *value + "\" is not a 32-bit number");
            v = std::llround(*n);
        } else {
            v = Integer(words[2], INT32_MIN, INT32_MAX);
        }
        if (!v) return Bad("store set takes a 32-bit integer");
        store.SetInt(words[1], static_cast<int32_t>(*v));
        return std::nullopt;
    }
    if (words[0] == "text" && words.size() >= 2) {
        // The text runs to the end of the line; a time in ISO 8601 is stored
        // in the regional pattern, as the game writes it.
        const size_t keyAt = args.find(words[1], 4);
        std::string value = Trim(args.substr(keyAt + words[1].size()));
        // Quotes preserve blanks at either end and keep a text that looks like a time from being
        // rewritten in the regional pattern.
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
    return Bad("store takes: set KEY INT | text KEY TEXT | del KEY");
}

namespace {
// Check has no branch of its own for "~=": with two numbers, an operator it does not name is
// treated as that one. Callers must therefore pass an operator through KnownOp first, and a new
// operator needs an entry here and a branch there.
const char* const kOps[] = {"==", "!=", "<", "<=", ">", ">=", "~=", "contains"};
bool KnownOp(const std::string& op) {
    for (const char* k : kOps)
        if (op == k) return true;
    return false;
}
// The VALUE after QUERY OP: the rest of the line.
std::string ValueText(const std::string& args, const std::string& query, const std::string& op) {
    // Looks for the operator only after the query, so the same characters inside the query are
    // passed over. Taking the rest from args keeps repeated blanks inside the value.
    const size_t opAt = args.find(op, args.find(query) + query.size());
    return Trim(args.substr(opAt + op.size()));
}
}  // namespace

// Turns the written value into the text to compare. A quoted text loses its quotes and is
// otherwise literal, even with a $ in it; a text without a leading $ comes back unchanged.
std::optional<std::string> ScenarioRunner::Value(const std::string& text, std::string& error) const {
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') return text.substr(1, text.size() - 2);
    if (text.empty() || text[0] != '$') return text;
    // $QUERY then steps: the query ends at its first +, - or *.
    const size_t end = text.find_first_of("+-*", 1);
    const auto base = Evaluate(text.substr(1, end == std::string::npos ? std::string::npos : end - 1), error);
    if (!base) return std::nullopt;
    // Without arithmetic the answer is passed on as text, so it need not be a number.
    if (end == std::string::npos) return base;
    auto v = Number(*base);
    if (!v) {
        error = "\"" + text + "\": \"" + *base + "\" is not a number";
        return std::nullopt;
    }
    // Steps apply strictly from left to right, without precedence: with a at 4, "$store.a+2*3" is
    // (4 + 2) * 3 = 18.
    for (size_t at = end; at < text.size();) {
        const char op = text[at];
        size_t next = text.find_first_of("+-*", at + 1);
        // A sign right after an operator belongs to the number ("*-1").
        if (next == at + 1) next = text.find_first_of("+-*", at + 2);
        const auto n =
            Number(text.substr(at + 1, next == std::string::npos ? std::string::npos : next - at - 1));
        // An operator at the very end leaves an empty number and fails here as well.
        if (!n) {
            error = "bad arithmetic in \"" + text + "\"";
            return std::nullopt;
        }
        *v = op == '+' ? *v + *n : op == '-' ? *v - *n : *v * *n;
        if (next == std::string::npos) break;
        at = next;
    }
    return FormatNumber(*v);
}

// Compares one query with one value. An empty result means that it held, code 1 that it did not,
// and code 2 that one side could not be worked out or the two cannot be compared.
ScenarioRunner::Result ScenarioRunner::Check(const std::string& query, const std::string& op,
                                             const std::string& value) {
    std::string error;
    const auto expectedValue = Value(value, error);
    if (!expectedValue) return Bad(error);
    const std::string& expected = *expectedValue;
    const auto actual = Evaluate(query, error);
    if (!actual) return Bad(error);
    const auto a = Number(*actual);
    const auto e = Number(expected);
    bool held;
    // Tested first because it works on text even when both sides are numbers: 120 contains 2.
    if (op == "contains") {
        held = actual->find(expected) != std::string::npos;
    } else if (a && e) {
        // With numbers on both sides the values are compared, not the spelling, so 3 equals 3.0.
        // The final case, "~=", accepts a difference of up to 0.001.
        held = op == "=="   ? *a == *e
               : op == "!=" ? *a != *e
               : op == "<"  ? *a < *e
               : op == "<=" ? *a <= *e
               : op == ">"  ? *a > *e
               : op == ">=" ? *a >= *e
                            : std::abs(*a - *e) <= 0.001;
    } else if (op == "==" || op == "!=") {
        // Equal texts satisfy "==" and unequal ones "!=": for "a" != "b" both brackets are false,
        // so the check holds.
        held = (*actual == expected) == (op == "==");
    } else {
        // Ordering texts is an error with code 2, so until gives up at once if, say, a query
        // answers "none" to a "<".
        return Bad("\"" + op + "\" compares numbers; got \"" + *actual + "\" and \"" + expected + "\"");
    }
    if (!held) return Result{{1, "expected " + query + " " + op + " " + expected + ", got " + *actual}};
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::Expect(const std::vector<std::string>& words,
                                              const std::string& args) {
    // Two words are enough: with no value, the query is compared with the empty text, which is how
    // to expect an empty label.
    if (words.size() < 2) return Bad("expect takes QUERY OP VALUE");
    if (!KnownOp(words[1])) return Bad("unknown operator \"" + words[1] + "\"");
    return Check(words[0], words[1], ValueText(args, words[0], words[1]));
}

ScenarioRunner::Result ScenarioRunner::Until(const std::vector<std::string>& words, const std::string& args) {
    const auto seconds = words.size() >= 3 ? Number(words[0]) : std::nullopt;
    if (!seconds || *seconds < 0 || *seconds > 1e6) return Bad("until takes SECONDS QUERY OP VALUE");
    if (!KnownOp(words[2])) return Bad("unknown operator \"" + words[2] + "\"");
    if (frameTime <= 0) return Bad("until needs a frame time above 0 (see dt)");
    // The seconds are cut off first, so that the search for the query and operator starts at the
    // query itself.
    const std::string value = ValueText(args.substr(args.find(words[1])), words[1], words[2]);
    // Capped at ten million before the cast, which keeps the value within long long. Half a second
    // at dt 0.25 gives 2 frames.
    const long long limit = static_cast<long long>(std::min(std::ceil(*seconds / frameTime - 1e-6), 1e7));
    for (long long frame = 0;; ++frame) {
        // Checked before any frame, so a condition that already holds costs no time; with a limit
        // of 2 frames there are up to 3 checks, the last after the final frame. A $ value is
        // worked out afresh each time.
        Result r = Check(words[1], words[2], value);
        if (!r || r->code != 1) return r;  // held, or a bad line
        if (frame >= limit) {
            r->message += " after " + FormatNumber(*seconds) + " s";
            return r;
        }
        Step();
    }
}

ScenarioRunner::Result ScenarioRunner::Place(const std::vector<std::string>& words, const std::string&) {
    // The path is one word. A coordinate may be a $ value, so an object can be placed relative to
    // another, as in "$pos.Other.x+1".
    if (words.size() != 4) return Bad("place takes PATH X Y Z");
    std::string error;
    SceneObject* o = Resolve(words[0], error);
    if (!o) return Bad(error);
    glm::vec3 p;
    for (int i = 0; i < 3; ++i) {
        const auto text = Value(words[static_cast<size_t>(i) + 1], error);
        if (!text) return Bad(error);
        const auto n = Number(*text);
        if (!n || std::abs(*n) > 1e6) return Bad("place: \"" + *text + "\" is not a coordinate");
        p[i] = static_cast<float>(*n);
    }
    // Reached only when all three coordinates were good, so a bad one leaves the object where it
    // was. No frame runs here.
    o->transform.SetPosition(p);
    return std::nullopt;
}

ScenarioRunner::Result ScenarioRunner::DumpCmd(const std::vector<std::string>&, const std::string& args) {
    const std::string json = Dump();
    // With no argument the dump goes to standard output; otherwise the whole argument is the file
    // name, blanks included, and an existing file is overwritten.
    if (args.empty()) {
        std::printf("%s\n", json.c_str());
        return std::nullopt;
    }
    std::ofstream out(args, std::ios::binary);
    // A stream that failed to open fails this write too, so one test covers both.
    if (!(out << json << "\n")) return Bad("cannot write \"" + args + "\"");
    return std::nullopt;
}

// ---- The dump ----------------------------------------------------------------

namespace {
// Describes an object and, by recursion, its children. The tag, rect and children keys are left
// out when there is nothing to put in them, so readers must not count on them.
nlohmann::json DumpObject(const SceneObject& o) {
    nlohmann::json j;
    j["name"] = o.Name();
    if (!o.Tag().empty()) j["tag"] = o.Tag();
    j["active"] = o.ActiveSelf();
    const glm::vec3 p = o.transform.localPosition;
    j["position"] = {p.x, p.y, p.z};
    j["scale"] = o.transform.localScale.x;
    if (auto* rect = o.GetComponent<UiRect>()) {
        const Rect r = rect->CanvasRect();  // canvas pixels, for tools that tap by coordinates
        j["rect"] = {r.x, r.y, r.w, r.h};
    }
    nlohmann::json components = nlohmann::json::array();
    for (auto& c : o.Components()) {
        nlohmann::json cj;
        const Component& component = *c;
        // Applied to a reference, typeid gives the component's real type and not Component. How
        // name() spells it is up to the implementation.
        std::string type = typeid(component).name();
        cj["type"] = type;
        cj["enabled"] = c->Enabled();
        // These casts also match derived classes, so a component may contribute several of the
        // extra keys.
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

// Collects the game's state in one JSON text. Inactive objects are included, with active set to
// false, unlike in tag lookups. The library keeps object keys sorted, so two dumps can be compared
// line by line.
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
            // The stored type survives in the JSON: an integer 5 is written as 5 and the text "5"
            // in quotes.
            if (auto* i = std::get_if<int32_t>(&e.value)) {
                store[e.key] = *i;
            } else {
                store[e.key] = std::get<std::string>(e.value);
            }
        }
    j["store"] = store;
    nlohmann::json log = nlohmann::json::array();
    // The "error: " mark is added only here; the log query returns the bare texts.
    for (auto& l : Log::Lines()) log.push_back((l.level == Log::Level::Error ? "error: " : "") + l.text);
    j["log"] = log;
    nlohmann::json events = nlohmann::json::object();
    for (auto& [name, count] : Trace::All()) events[name] = count;
    j["events"] = events;
    // NOTE: texts from the store may hold any bytes; replace what is not UTF-8.
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace Engine
