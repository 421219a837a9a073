// Crash reporting: the dependency check, reports written by a crashing child
// process, and the next start logging them once.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/Crash/CrashReporting.h"
#include "Engine/Log/Log.h"

namespace {

using Engine::CrashReporting;
using Engine::Log;
namespace fs = std::filesystem;

// Gives each test an empty data folder and a cleared log. The process id and test name in the path
// keep test processes that run side by side apart.
class CrashReportingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEcho(false);
        Log::Clear();
        dir = fs::temp_directory_path() / ("duck-crash-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The name of a parameterised test holds a slash, as in ".../Segv", so more than one level
        // may have to be created.
        fs::create_directories(dir);
    }
    void TearDown() override {
        // The installation belongs to the process, not to the test. Without this the next test
        // would start with it in place, and the one for unavailable folders expects to find
        // nothing installed.
        CrashReporting::Uninstall();
        fs::remove_all(dir);
        Log::SetEcho(true);
    }
    // Leaves out the ".txt.seen" markers, whose extension is ".seen". The order is whatever the
    // file system gives, so sort before indexing. It throws when the crashes folder does not
    // exist.
    std::vector<fs::path> Reports() const {
        std::vector<fs::path> out;
        for (auto& entry : fs::directory_iterator(dir / "crashes"))
            if (entry.path().extension() == ".txt") out.push_back(entry.path());
        return out;
    }
    // Counts lines, not occurrences: a line that holds the text twice adds one.
    int CountLog(const std::string& part) const {
        int n = 0;
        for (auto& line : Log::Lines()) n += line.text.find(part) != std::string::npos;
        return n;
    }
    fs::path dir;
};

TEST_F(CrashReportingTest, CreatesAWritableReportFolderAndInstalls) {
    const CrashReporting::Result result = CrashReporting::CheckDependencies(dir);
    EXPECT_TRUE(result.Ok()) << result.detail;
    EXPECT_TRUE(fs::is_directory(dir / "crashes"));
    EXPECT_TRUE(CrashReporting::Installed());
    EXPECT_EQ(CrashReporting::ReportFolder(), dir / "crashes");
    EXPECT_TRUE(fs::is_empty(dir / "crashes")) << "the write test leaves nothing behind";
    EXPECT_TRUE(CrashReporting::CheckDependencies(dir).Ok()) << "a second check is harmless";
    EXPECT_EQ(CountLog("CRASH"), 0);
}

// Before: every report was kept and logged, one line each (20,000 lines and a slow start).
TEST_F(CrashReportingTest, KeepsTheNewestTwentyReportsAndLogsOneLine) {
    fs::create_directories(dir / "crashes");
    // Padding to four digits makes the order by name the order by number: 0009 comes before 0010.
    auto name = [](int i) {
        char text[64];
        std::snprintf(text, sizeof text, "crash-20261223T10%04dZ.txt", i);
        return std::string(text);
    };
    // Each stream is a temporary, closed at the end of its statement, so the contents are on file
    // before the check runs.
    for (int i = 0; i < 30; ++i) std::ofstream(dir / "crashes" / name(i)) << "report " << i;
    // Report 3 is among the ten that have to go, so its marker must go too.
    std::ofstream(dir / "crashes" / (name(3) + ".seen"));
    std::ofstream(dir / "crashes" / "notes.txt") << "not ours";
    ASSERT_TRUE(CrashReporting::CheckDependencies(dir).Ok());
    std::vector<fs::path> kept = Reports();
    std::sort(kept.begin(), kept.end());
    // Of reports 0 to 29, the first ten are deleted and 10 to 29 stay. "notes.txt" sorts after
    // every "crash-" name, so it is last, at index 20, and index 19 is the newest report.
    ASSERT_EQ(kept.size(), 21u);  // the 20 newest and notes.txt
    EXPECT_EQ(kept.front().filename(), name(10));
    EXPECT_EQ(kept[19].filename(), name(29));
    EXPECT_FALSE(fs::exists(dir / "crashes" / (name(3) + ".seen"))) << "markers go with their reports";
    EXPECT_EQ(CountLog("CRASH"), 1);
    // The count above allows one CRASH line in all; this one shows that it is the summary, with
    // the right number and path.
    EXPECT_EQ(CountLog("CRASH: 20 reports from earlier runs; the newest is at " +
                       (dir / "crashes" / name(29)).string()),
              1);
    Log::Clear();
    // The same 20 reports are still there, but they have been announced, so a second check stays
    // silent.
    ASSERT_TRUE(CrashReporting::CheckDependencies(dir).Ok());
    EXPECT_EQ(CountLog("CRASH"), 0);
}

TEST_F(CrashReportingTest, UnavailableFolderLogsTheStatusAndInstallsNothing) {
    std::ofstream(dir / "file") << "x";
    std::ofstream(dir / "crashes") << "x";  // the folder's name taken by a file
    struct Case {
        fs::path dataDir;
        CrashReporting::Status status;
    };
    // In order: no path at all, a folder below a plain file, a plain file as the data folder, and
    // a good data folder whose "crashes" is a file.
    for (const Case& c : {Case{"", CrashReporting::Status::NoDataDir},
                          Case{dir / "file" / "sub", CrashReporting::Status::FolderUnavailable},
                          Case{dir / "file", CrashReporting::Status::FolderUnavailable},
                          Case{dir, CrashReporting::Status::FolderUnavailable}}) {
        Log::Clear();
        const CrashReporting::Result result = CrashReporting::CheckDependencies(c.dataDir);
        EXPECT_EQ(result.status, c.status) << c.dataDir;
        EXPECT_FALSE(CrashReporting::Installed());
        ASSERT_EQ(Log::Lines().size(), 1u);
        EXPECT_EQ(Log::Lines()[0].level, Log::Level::Error);
        // Finding the prefix at position 0 means the line starts with it. The detail after the
        // colon is left free, as it may differ from case to case.
        EXPECT_EQ(Log::Lines()[0].text.rfind(std::string("CRASH: crash reporting is off (") +
                                                 CrashReporting::StatusName(c.status) + "): ",
                                             0),
                  0u)
            << Log::Lines()[0].text;
    }
}

TEST_F(CrashReportingTest, NoArgumentCheckUsesTheConfiguredDataDir) {
    CrashReporting::SetDataDir(dir);
    EXPECT_TRUE(CrashReporting::CheckDependencies().Ok());
    // The setting outlasts the test, while TearDown deletes the folder it names.
    CrashReporting::SetDataDir({});
}

void Throw() {
    throw std::runtime_error("the duck fell over");
}
// Being volatile, the pointer is read at run time, so the compiler cannot tell that the noexcept
// function below will always throw.
void (*volatile gThrow)() = Throw;
// The exception cannot leave a noexcept function: std::terminate with it active.
void ThrowThroughNoexcept() noexcept {
    gThrow();
}

// One way to die. The crash function must not return, or the child exits with code 4; the name
// becomes the end of the test's name.
struct CrashCase {
    const char* name;
    int signal;  // how the child must die
    void (*crash)();
    const char* reason;
};

class CrashChildTest : public CrashReportingTest, public ::testing::WithParamInterface<CrashCase> {};

TEST_P(CrashChildTest, ACrashingRunWritesAReportAndTheNextStartLogsItOnce) {
    const CrashCase& c = GetParam();
    // The child gets a copy of dir and so writes to the folder the parent reads afterwards. Its
    // own memory, log included, is lost when it dies.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Leaves at once, without the exit handlers or the buffered output inherited from the test
        // runner. Code 3 means the check failed, 4 that the crash did not kill the child.
        if (!CrashReporting::CheckDependencies(dir).Ok()) ::_exit(3);
        c.crash();
        ::_exit(4);  // survived: fails below
    }
    int status = 0;
    // Waiting also makes sure that the report is finished before it is read.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Writing a report must not swallow the signal: the child still has to die of it, not exit
    // normally.
    ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), c.signal);

    const std::vector<fs::path> reports = Reports();
    ASSERT_EQ(reports.size(), 1u) << "one report, also when abort() follows an exception";
    EXPECT_EQ(reports[0].filename().string().rfind("crash-", 0), 0u);
    std::ifstream in(reports[0]);
    std::stringstream text;
    text << in.rdbuf();
    const std::string report = text.str();
    EXPECT_NE(report.find("Time (UTC): "), std::string::npos);
    EXPECT_NE(report.find(std::string("Reason: ") + c.reason), std::string::npos) << report;
    // The line break and two spaces ask for at least one entry, so a bare heading fails.
    EXPECT_NE(report.find("Backtrace:\n  "), std::string::npos) << report;
    EXPECT_EQ(report.find(dir.string()), std::string::npos) << "no paths in the report";
    EXPECT_EQ(report.find("/work"), std::string::npos) << "modules by file name only: " << report;

    // The next start.
    EXPECT_TRUE(CrashReporting::CheckDependencies(dir).Ok());
    EXPECT_EQ(CountLog("CRASH: a report from the last run is at " + reports[0].string()), 1);
    Log::Clear();
    EXPECT_TRUE(CrashReporting::CheckDependencies(dir).Ok());
    EXPECT_EQ(CountLog("CRASH: a report"), 0) << "logged once per report";
}

// Raising the signals gives the same result on every run, which a real bad access or division need
// not. The exception case expects SIGABRT because std::terminate ends in abort().
INSTANTIATE_TEST_SUITE_P(
    Crashes, CrashChildTest,
    ::testing::Values(CrashCase{"Abort", SIGABRT, [] { std::abort(); }, "fatal signal SIGABRT"},
                      CrashCase{"Segv", SIGSEGV, [] { ::raise(SIGSEGV); }, "fatal signal SIGSEGV"},
                      CrashCase{"Fpe", SIGFPE, [] { ::raise(SIGFPE); }, "fatal signal SIGFPE"},
                      CrashCase{"Exception", SIGABRT, [] { ThrowThroughNoexcept(); },
                                "uncaught exception of type std::runtime_error: the duck fell over"}),
    [](const ::testing::TestParamInfo<CrashCase>& info) { return std::string(info.param.name); });

}  // namespace
