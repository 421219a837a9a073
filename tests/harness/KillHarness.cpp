// kill_harness: the headless game buying, feeding, collecting the present and
// changing scenes on one SQLite data folder, killed with SIGKILL at a random
// instant, run after run. After every kill the save must pass
// `PRAGMA integrity_check`, open without being moved aside, hold every write
// the game had acknowledged, and hold no half of a purchase, meal or reward.
//
//   kill_harness --runs N [--seed S] [--max-ms M]     exit 0 when every run held
//
// The game runs in a child process (this binary again, `--child`). Before each
// action it reports on a pipe what it is about to do and what the store must
// hold if the action lands; after the action returns and the store says its
// writes are in the file (Flush: the store commits on a thread of its own, and
// the game waits for it only on its way out) it reports the store's state:
// that state is acknowledged. Between two acknowledgements the writer may
// have committed any part of the action's batches, each one whole.

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Automation/ScenarioRunner.h"
#include "Engine/Clock/RegionalSettings.h"
#include "Engine/Log/Log.h"
#include "Engine/Storage/SqliteStore.h"
#include "Game/Boot.h"
#include "Game/Scripts/Lock/LockCloth.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using State = std::map<std::string, std::string>;
constexpr const char* kAny = "#changed#";  // a key that must differ from before
constexpr int kFoodPrice = 30;             // Food5 in the home scene

bool Watched(const std::string& key) {
    return key == "coin" || key == "diamond" || key == "last_day_daily_reward" || key == "last_food_time" ||
           key == "last_food_time_utc" || (key.rfind("cloth_", 0) == 0 && key.ends_with("_availability"));
}

std::string Encode(const State& state) {
    std::string out;
    for (const auto& [key, value] : state) out += key + "=" + value + "\t";
    return out;
}

State Decode(const std::string& text) {
    State state;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, '\t')) {
        const size_t eq = item.find('=');
        if (eq != std::string::npos) state[item.substr(0, eq)] = item.substr(eq + 1);
    }
    return state;
}

State StoreState(const Engine::KeyValueStore& store) {
    State state;
    for (const auto& entry : store.All()) {
        if (!Watched(entry.key)) continue;
        if (const auto* n = std::get_if<int32_t>(&entry.value))
            state[entry.key] = std::to_string(*n);
        else
            state[entry.key] = std::get<std::string>(entry.value);
    }
    return state;
}

int Number(const State& s, const std::string& key) {
    auto it = s.find(key);
    return it == s.end() ? 0 : std::atoi(it->second.c_str());
}

// ---- The child: plays until it is killed ------------------------------------------

int Child(const fs::path& folder, int run, int fd) {
    Engine::Log::SetEcho(false);
    auto say = [fd](const std::string& line) {
        const std::string text = line + "\n";
        if (::write(fd, text.data(), text.size()) < 0) std::_Exit(9);
    };
    std::string error;
    auto opened = Engine::SqliteStore::Open(folder, &error);
    if (!opened) {
        say("error " + error);
        return 1;
    }
    Engine::ServicesOptions options;
    options.store = std::move(opened);
    options.clock =
        *Engine::RegionalSettings::ParseIso8601("2026-12-23T10:00:00Z") + std::chrono::hours(24 * 30 * run);
    options.ads = std::nullopt;
    auto game = Game::Boot(std::move(options));
    Engine::KeyValueStore& store = game->store;
    Engine::ScenarioRunner runner(game->runtime, game->input);
    auto play = [&](const std::string& lines) { return runner.RunText("kill", lines); };
    auto acknowledge = [&] {
        if (!store.Flush()) std::_Exit(4);
        say("ack " + Encode(StoreState(store)));
    };
    acknowledge();
    if (!store.Has("coin")) {
        say("begin grant " + Encode([&] {
                State e = StoreState(store);
                e["coin"] = "100000";
                return e;
            }()));
        store.SetInt("coin", 100000);
        acknowledge();
    }
    std::mt19937 random(static_cast<unsigned>(run) * 7919u + 1u);
    for (;;) {
        // Loading the home creates the need times it reads (two hours back) if missing.
        State loaded = StoreState(store);
        if (!loaded.count("last_food_time")) loaded["last_food_time"] = loaded["last_food_time_utc"] = kAny;
        say("begin load " + Encode(loaded));
        play("load 0\nframes 1\n");
        acknowledge();
        const State before = StoreState(store);
        State expected = before;
        std::string script;
        switch (random() % 4) {
            case 0: {  // buy a cloth item, coins first, then diamonds
                const int id = 2 + static_cast<int>(random() % 19);
                const std::string key = "cloth_" + std::to_string(id) + "_availability";
                auto* object = game->runtime.FindPath("LockCloth" + std::to_string(id));
                auto* lock = object ? object->GetComponent<Game::LockCloth>() : nullptr;
                if (!lock || Number(before, key) == 1) continue;
                if (lock->isCoin && Number(before, "coin") >= lock->price)
                    expected["coin"] = std::to_string(Number(before, "coin") - lock->price);
                else if (lock->isDiamond && Number(before, "diamond") >= lock->price)
                    expected["diamond"] = std::to_string(Number(before, "diamond") - lock->price);
                else
                    continue;
                expected[key] = "1";
                script = "click Shop\nclick OpenClothDialog\nclick LockCloth" + std::to_string(id) + "\n";
                break;
            }
            case 1:  // feed
                expected["coin"] = std::to_string(Number(before, "coin") - kFoodPrice);
                expected["last_food_time"] = expected["last_food_time_utc"] = kAny;
                script = "clock +1h\nload 0\nframes 1\nclick Food\nclick Food5\nframes 2\n";
                break;
            case 2:  // a day later, collect the present
                expected["diamond"] = std::to_string(Number(before, "diamond") + 1);
                expected["last_day_daily_reward"] = kAny;
                script = "clock +1d\nload 0\nframes 1\ntouch Present\nclick CollectButton\n";
                break;
            default:  // to a mini-game and back
                script = "load 1\nframes 3\nload 0\nframes 1\n";
                break;
        }
        say("begin action " + Encode(expected));
        play(script);
        acknowledge();
    }
}

// ---- The parent -----------------------------------------------------------------

bool Matches(const State& found, const State& want, const State& before) {
    std::map<std::string, bool> keys;
    for (const auto& [k, v] : found) keys[k] = true;
    for (const auto& [k, v] : want) keys[k] = true;
    for (const auto& [key, unused] : keys) {
        auto f = found.find(key);
        auto w = want.find(key);
        if (w != want.end() && w->second == kAny) {
            auto b = before.find(key);
            if (f == found.end() || (b != before.end() && b->second == f->second)) return false;
            continue;
        }
        if ((f == found.end()) != (w == want.end())) return false;
        if (f != found.end() && f->second != w->second) return false;
    }
    return true;
}

// The save as another program finds it after the kill.
bool ReadSave(const fs::path& file, State& state, std::string& problem) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        problem = "cannot open the save";
        sqlite3_close(db);
        return false;
    }
    sqlite3_stmt* s = nullptr;
    std::string check;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        check = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    if (check != "ok") problem = "integrity_check: " + check;
    if (sqlite3_prepare_v2(db, "SELECT key, value FROM kv", -1, &s, nullptr) == SQLITE_OK)
        while (sqlite3_step(s) == SQLITE_ROW) {
            const std::string key = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
            if (Watched(key)) state[key] = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
        }
    sqlite3_finalize(s);
    sqlite3_close(db);
    return problem.empty();
}

int Parent(int runs, unsigned seed, int maxMs) {
    std::mt19937 random(seed);
    std::string pattern = (fs::temp_directory_path() / "duck-kill-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 2;
    const fs::path folder = pattern;
    const std::string self = fs::read_symlink("/proc/self/exe").string();
    int failures = 0, acknowledged = 0, landed = 0;
    for (int run = 0; run < runs; ++run) {
        int fds[2];
        if (pipe(fds) != 0) return 2;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // NOTE: the read end is closed first: it may be fd 3 itself.
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
        // The game's own lines (a script line that did not apply) are not the harness's business.
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const std::string runText = std::to_string(run);
        std::vector<char*> argv = {const_cast<char*>(self.c_str()), const_cast<char*>("--child"),
                                   const_cast<char*>(folder.c_str()), const_cast<char*>(runText.c_str()),
                                   nullptr};
        pid_t child = 0;
        if (posix_spawn(&child, self.c_str(), &actions, nullptr, argv.data(), environ) != 0) {
            std::fprintf(stderr, "kill_harness: cannot start %s\n", self.c_str());
            return 2;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(fds[1]);
        std::this_thread::sleep_for(std::chrono::milliseconds(random() % static_cast<unsigned>(maxMs)));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        std::string text;
        char buffer[4096];
        for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(n));
        ::close(fds[0]);
        if (std::getenv("KILL_HARNESS_DEBUG")) std::fprintf(stderr, "run %d: %zu bytes\n", run, text.size());

        State acked, inFlight;
        bool pending = false, started = false;
        std::istringstream lines(text);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.rfind("ack ", 0) == 0) {
                acked = Decode(line.substr(4));
                pending = false;
                started = true;
                ++acknowledged;
            } else if (line.rfind("begin ", 0) == 0) {
                const size_t space = line.find(' ', 6);
                inFlight = Decode(line.substr(space + 1));
                pending = true;
            } else if (line.rfind("error ", 0) == 0) {
                std::fprintf(stderr, "run %d: the game could not open its save: %s\n", run, line.c_str() + 6);
                ++failures;
            }
        }
        State found;
        std::string problem;
        const fs::path file = folder / Engine::SqliteStore::kFileName;
        if (fs::exists(file) && !ReadSave(file, found, problem)) {
            std::fprintf(stderr, "run %d: %s\n", run, problem.c_str());
            ++failures;
            continue;
        }
        if (started) {
            const bool asAcked = Matches(found, acked, acked);
            const bool asLanded = pending && Matches(found, inFlight, acked);
            landed += asLanded && !asAcked;
            if (!asAcked && !asLanded) {
                std::fprintf(
                    stderr,
                    "run %d: the save holds neither the acknowledged state nor the action in flight\n"
                    "  found:    %s\n  acked:    %s\n  inflight: %s\n",
                    run, Encode(found).c_str(), Encode(acked).c_str(),
                    pending ? Encode(inFlight).c_str() : "-");
                ++failures;
            }
        }
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".corrupt-") != std::string::npos) {
                std::fprintf(stderr, "run %d: the save was moved aside: %s\n", run, entry.path().c_str());
                ++failures;
                fs::remove_all(entry.path());
            }
    }
    std::printf(
        "kill_harness: %d runs, %d acknowledged states, %d actions landed unacknowledged, %d failures\n",
        runs, acknowledged, landed, failures);
    std::error_code ec;
    fs::remove_all(folder, ec);
    return failures == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--child") return Child(argv[2], std::atoi(argv[3]), 3);
    int runs = 50, maxMs = 800;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        if (option == "--runs")
            runs = std::atoi(argv[i + 1]);
        else if (option == "--seed")
            seed = static_cast<unsigned>(std::strtoul(argv[i + 1], nullptr, 10));
        else if (option == "--max-ms")
            maxMs = std::max(1, std::atoi(argv[i + 1]));
        else {
            std::fprintf(stderr, "usage: kill_harness [--runs N] [--seed S] [--max-ms M]\n");
            return 2;
        }
    }
    return Parent(runs, seed, maxMs);
}
