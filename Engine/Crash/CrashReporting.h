#pragma once
// CrashReporting: the crash-reporting service.
//
//   CrashReporting::SetDataDir(dir);          // front end, once (the store's data folder)
//   CrashReporting::CheckDependencies();      // start-up component; or CheckDependencies(dir)
//
// CheckDependencies checks and fixes its one dependency: a writable report
// folder `crashes/` under the data directory (created if missing). When it is
// available, uncaught exceptions (std::terminate) and fatal signals (SIGSEGV,
// SIGABRT, SIGFPE, SIGILL, SIGBUS) are reported as fatal: a report with the UTC
// time, the reason and a backtrace is written to crashes/crash-<UTC time>.txt,
// then the default action runs (the process dies as it would have). The newest
// 20 reports are kept; older ones are removed at start-up. Reports not seen
// before are logged in at most one line:
//   "CRASH: a report from the last run is at <path>"
//   "CRASH: <n> reports from earlier runs; the newest is at <path>"
// (a "<report>.seen" marker beside each keeps it from being logged again).
// Otherwise an error with the dependency status goes to the log and nothing is
// installed. Calling it again is harmless (the handlers are installed once).
//
// Reports hold no personal data: no environment, no command line, no store
// contents; backtrace lines name modules by file name only, and the home
// folder in an exception message is written as "~".

#include <filesystem>
#include <string>
#include <string_view>

namespace Engine {

class CrashReporting {
public:
    enum class Status { Available, NoDataDir, FolderUnavailable, FolderNotWritable };
    struct Result {
        Status status = Status::NoDataDir;
        std::string detail;  // what went wrong, for the log
        bool Ok() const { return status == Status::Available; }
    };

    static void SetDataDir(std::filesystem::path dataDir);
    // The first line of every report names the program ("<name> crash report").
    static void SetAppName(std::string_view name);
    static Result CheckDependencies();
    static Result CheckDependencies(const std::filesystem::path& dataDir);

    static bool Installed();
    static std::filesystem::path ReportFolder();  // empty until available
    static const char* StatusName(Status status);

    // Tests: puts the previous handlers back.
    static void Uninstall();
};

}  // namespace Engine
