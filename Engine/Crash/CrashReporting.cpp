/*
 * Turns a fatal signal or an uncaught exception into one text report on disk, then lets the
 * process die. CheckDependencies drives the set-up: Check proves the folder can be written,
 * PublishFolder copies its path into a fixed buffer, Install hooks the handlers, and
 * LogEarlierReports tidies up after earlier runs. At a crash, OnFatalSignal or OnTerminate claims
 * the report through BeginReport, and WriteReport writes it from the global buffers prepared
 * beforehand. Those are char arrays and atomics because a signal handler must not allocate or take
 * gMutex.
 */
#include "Engine/Crash/CrashReporting.h"

// Sections: the report writer (async-signal-safe) · handlers · dependency
// check and earlier reports · install.

#include <cxxabi.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fstream>
#include <mutex>
#include <system_error>
#include <vector>

#include "Engine/Crash/Backtrace.h"
#include "Engine/Log/Log.h"

namespace Engine {

namespace {

// gPrevious is indexed in step with this list, so Install and Uninstall pair each signal with its
// own old action.
constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr size_t kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kPathMax = 4096;
// Covers the 29 characters of the longest file name and the ending zero.
constexpr size_t kNameRoom = 64;  // "/crash-20261223T100000Z-9.txt"
// Reports kept in crashes/; older ones are removed at start-up.
constexpr size_t kKeptReports = 20;

// The report folder, preformatted for the signal path. Two buffers so a change
// of folder never writes the one a crashing thread may be reading.
char gFolders[2][kPathMax];
// -1 means no folder is published, and WriteReport then writes nothing; 0 or 1 picks the buffer in
// gFolders.
std::atomic<int> gActiveFolder{-1};
char gHome[kPathMax];  // masked in exception messages
std::atomic<bool> gReporting{false};
char gSymbols[32768];  // backtrace text, read back from a pipe
// The handler runs on this stack, so the installing thread can report even a stack overflow, which
// leaves no room on its normal one. It must hold WriteReport's path buffer of over 4 KB and the
// calls below it.
alignas(16) char gAltStack[64 * 1024];

std::mutex gMutex;           // the main-thread state below
char gAppName[64] = "Game";  // the report's first line (SetAppName)
bool gInstalled = false;
struct sigaction gPrevious[kSignalCount];
stack_t gPreviousStack;
std::terminate_handler gPreviousTerminate = nullptr;
std::filesystem::path gDataDir;
std::filesystem::path gReportFolder;

// ---- The report writer (async-signal-safe: no allocation, open/write only) ------------

void WriteAll(int fd, const char* text, size_t size) {
    // write may take only part of the text, so the loop goes on from where it stopped. An
    // interrupted call is repeated; on another error the rest is dropped.
    while (size > 0) {
        const ssize_t n = ::write(fd, text, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        text += n;
        size -= static_cast<size_t>(n);
    }
}

void WriteText(int fd, const char* text) {
    WriteAll(fd, text, std::strlen(text));
}

// Returns the new length, which the next append takes as `at`. Text that does not fit is cut, with
// the last byte kept for the ending zero, so `at` must be below `cap`.
size_t AppendText(char* out, size_t at, size_t cap, const char* text) {
    while (*text && at + 1 < cap) out[at++] = *text++;
    out[at] = '\0';
    return at;
}

// Digits are produced lowest first, padded with zeros and copied out in reverse: 7 with width 2 is
// held as 7, 0 and written as 07. Negative values are written as zero. A 64-bit value has at most
// 20 digits, so 24 places are enough.
size_t AppendNumber(char* out, size_t at, size_t cap, long long value, int width) {
    char digits[24];
    int n = 0;
    unsigned long long v = value < 0 ? 0ULL : static_cast<unsigned long long>(value);
    do {
        digits[n++] = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v && n < 24);
    while (n < width && n < 24) digits[n++] = '0';
    while (n > 0 && at + 1 < cap) out[at++] = digits[--n];
    out[at] = '\0';
    return at;
}

struct UtcParts {
    long long year;
    int month, day, hour, minute, second;
};

// Days since 1970-01-01 to a civil date (proleptic Gregorian); plain arithmetic.
UtcParts ToUtc(long long seconds) {
    long long days = seconds / 86400;
    long long rest = seconds % 86400;
    // Division truncates towards zero, so times before 1970 need a correction: -1 gives day 0 and
    // rest -1, which becomes day -1 and 86399 seconds, or 23:59:59.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of a counted year. An
    // era is 400 years, or 146097 days. For 1970-01-01 the count is 719468: era 4, doe 135080, yoe
    // 369, doy 306, mp 10, which gives day 1, month 1, year 1970.
    days += 719468;
    const long long era = (days >= 0 ? days : days - 146096) / 146097;
    const long long doe = days - era * 146097;
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const long long mp = (5 * doy + 2) / 153;
    UtcParts p{};
    p.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // Months count from March as 0, so 10 and 11 are January and February; they belong to the next
    // calendar year, hence the 1 added to the year.
    p.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    p.year = yoe + era * 400 + (p.month <= 2 ? 1 : 0);
    p.hour = static_cast<int>(rest / 3600);
    p.minute = static_cast<int>(rest / 60 % 60);
    p.second = static_cast<int>(rest % 60);
    return p;
}

// "20261223T100000Z" (compact, for file names) or "2026-12-23T10:00:00Z".
size_t AppendUtc(char* out, size_t at, size_t cap, const UtcParts& p, bool compact) {
    at = AppendNumber(out, at, cap, p.year, 4);
    if (!compact) at = AppendText(out, at, cap, "-");
    at = AppendNumber(out, at, cap, p.month, 2);
    if (!compact) at = AppendText(out, at, cap, "-");
    at = AppendNumber(out, at, cap, p.day, 2);
    at = AppendText(out, at, cap, "T");
    at = AppendNumber(out, at, cap, p.hour, 2);
    if (!compact) at = AppendText(out, at, cap, ":");
    at = AppendNumber(out, at, cap, p.minute, 2);
    if (!compact) at = AppendText(out, at, cap, ":");
    at = AppendNumber(out, at, cap, p.second, 2);
    return AppendText(out, at, cap, "Z");
}

// Writes backtrace lines with module paths cut to their file names.
void WriteBacktrace(int fd) {
    void* frames[48];
    const int count = Backtrace::Capture(frames, 48);
    int pipeFds[2];
    // The symbol call can only write to a descriptor, so its text goes through a pipe into
    // gSymbols to be trimmed there. The same thread writes first and reads afterwards, so a
    // blocking pipe could hang it once full.
    if (count <= 0 || ::pipe2(pipeFds, O_NONBLOCK | O_CLOEXEC) != 0) {
        WriteText(fd, "  (no backtrace)\n");
        return;
    }
    Backtrace::WriteSymbols(frames, count, pipeFds[1]);  // NOTE: a full pipe drops the tail, never blocks
    ::close(pipeFds[1]);
    size_t size = 0;
    for (;;) {
        // The write end must be closed by now: read then returns 0 when the pipe is empty, which
        // ends the loop.
        const ssize_t n = ::read(pipeFds[0], gSymbols + size, sizeof(gSymbols) - 1 - size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        size += static_cast<size_t>(n);
        if (size >= sizeof(gSymbols) - 1) break;
    }
    ::close(pipeFds[0]);
    size_t start = 0;
    while (start < size) {
        size_t end = start;
        while (end < size && gSymbols[end] != '\n') ++end;
        // Only slashes before the first bracket count as path separators:
        // "/usr/lib/libx.so(run+0x1f) [0x7f]" is written as "libx.so(run+0x1f) [0x7f]".
        size_t open = start;
        while (open < end && gSymbols[open] != '(' && gSymbols[open] != '[') ++open;
        size_t from = start;
        for (size_t i = start; i < open; ++i)
            if (gSymbols[i] == '/') from = i + 1;
        WriteText(fd, "  ");
        WriteAll(fd, gSymbols + from, end - from);
        WriteText(fd, "\n");
        start = end + 1;
    }
}

// The one report of this process; false if another is being written (a crash
// inside the handler, or abort() after an uncaught exception).
bool BeginReport() {
    // exchange hands back the old value, so when two threads crash at once exactly one gets true.
    // Nothing clears the flag again, not even Uninstall.
    return !gReporting.exchange(true);
}

void WriteReport(const char* reason, const char* detail) {
    const int active = gActiveFolder.load();
    if (active < 0) return;
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    const UtcParts utc = ToUtc(static_cast<long long>(now.tv_sec));

    char path[kPathMax + kNameRoom];
    int fd = -1;
    // O_EXCL makes open fail on an existing file, so no earlier report is overwritten. A taken
    // name is tried again with -1 to -9 after the time; an error other than EEXIST gives up at
    // once.
    for (int attempt = 0; attempt < 10 && fd < 0; ++attempt) {
        size_t at = AppendText(path, 0, sizeof(path), gFolders[active]);
        at = AppendText(path, at, sizeof(path), "/crash-");
        at = AppendUtc(path, at, sizeof(path), utc, true);
        if (attempt > 0) {
            at = AppendText(path, at, sizeof(path), "-");
            at = AppendNumber(path, at, sizeof(path), attempt, 1);
        }
        AppendText(path, at, sizeof(path), ".txt");
        fd = ::open(path, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) return;
    }
    if (fd < 0) return;

    char line[128];
    size_t at = AppendText(line, 0, sizeof(line), "Time (UTC): ");
    at = AppendUtc(line, at, sizeof(line), utc, false);
    AppendText(line, at, sizeof(line), "\n");
    WriteText(fd, gAppName);
    WriteText(fd, " crash report\n");
    WriteText(fd, line);
    WriteText(fd, "Reason: ");
    WriteText(fd, reason);
    WriteText(fd, detail);
    WriteText(fd, "\nBacktrace:\n");
    // Comes last because walking a damaged stack may fault again; the time and reason are then
    // already in the file.
    WriteBacktrace(fd);
    ::fsync(fd);
    ::close(fd);
}

// Called inside the signal handler, so it returns fixed literals and allocates nothing.
const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV (invalid memory access)";
        case SIGABRT:
            return "SIGABRT (abort)";
        case SIGFPE:
            return "SIGFPE (arithmetic error)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
        default:
            return "(unknown)";
    }
}

// ---- Handlers ------------------------------------------------------------------

void OnFatalSignal(int signal) {
    const int saved = errno;
    if (BeginReport()) WriteReport("fatal signal ", SignalName(signal));
    errno = saved;
    // SA_RESETHAND has put the default action back; SA_NODEFER lets it act now.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

// Exception text with the home folder masked, cut to a sane length.
std::string Scrub(std::string text) {
    const size_t homeLen = std::strlen(gHome);
    // An empty HOME would match everywhere and "/" would match each slash, so neither is masked.
    if (homeLen > 1)
        for (size_t at = text.find(gHome); at != std::string::npos; at = text.find(gHome, at + 1))
            text.replace(at, homeLen, "~");
    // Cut only after masking, or the cut could split the home path and leave part of it readable.
    if (text.size() > 300) text.resize(300);
    // Line breaks become spaces to keep the reason on one line of the report.
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

[[noreturn]] void OnTerminate() {
    if (BeginReport()) {
        std::string detail = "without an active exception";
        // The type is null when terminate was called with no exception in flight, for example by
        // destroying a joinable std::thread; the default text then stays.
        if (std::type_info* type = abi::__cxa_current_exception_type()) {
            int status = 0;
            char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
            // A status other than 0 means the name could not be demangled, and the raw one is
            // used. The demangled name comes from malloc, hence the free, which accepts null.
            detail = std::string("of type ") + (status == 0 && name ? name : type->name());
            std::free(name);
            try {
                // Rethrowing gives access to what(), as in "of type std::runtime_error: disk
                // full". A type not derived from std::exception lands in the empty catch and is
                // reported by its type alone.
                std::rethrow_exception(std::current_exception());
            } catch (const std::exception& e) {
                detail += ": " + Scrub(e.what());
            } catch (...) {
            }
        }
        WriteReport("uncaught exception ", detail.c_str());
    }
    std::abort();  // the SIGABRT handler sees the report is done and dies at once
}

// ---- Dependency check and earlier reports -------------------------------------------

CrashReporting::Result Check(const std::filesystem::path& dataDir, std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    using Status = CrashReporting::Status;
    // The conditions are tested in order and the first that fails is returned.
    if (dataDir.empty()) return {Status::NoDataDir, "no data directory is set"};
    folder = dataDir / "crashes";
    std::error_code ec;
    // A folder that already exists is no error here, so this can run at each start.
    fs::create_directories(folder, ec);
    if (ec) return {Status::FolderUnavailable, "cannot create " + folder.string() + ": " + ec.message()};
    if (!fs::is_directory(folder, ec))
        return {Status::FolderUnavailable, folder.string() + " is not a folder"};
    // Keeps WriteReport from cutting a path: folder paths of up to 4031 bytes pass.
    if (folder.string().size() + kNameRoom >= kPathMax)
        return {Status::FolderUnavailable, "the path of " + folder.string() + " is too long"};
    // Really writes a byte, since permission bits alone would not show a full or read-only disk.
    // The probe is removed before the result is judged, so a failed write leaves no file behind
    // either.
    const fs::path probe = folder / ".write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return {Status::FolderNotWritable, folder.string() + " is not writable: " + std::strerror(errno)};
    const bool wrote = ::write(fd, "x", 1) == 1;
    ::close(fd);
    ::unlink(probe.c_str());
    if (!wrote) return {Status::FolderNotWritable, folder.string() + " is not writable"};
    return {Status::Available, {}};
}

// Keeps the newest kKeptReports reports (names carry the UTC time, so they
// sort by age) and logs at most one line about those not seen before.
void LogEarlierReports(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::vector<fs::path> reports, markers;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("crash-", 0) != 0 || !it->is_regular_file(ec)) continue;
        if (name.ends_with(".txt"))
            reports.push_back(it->path());
        else if (name.ends_with(".txt.seen"))
            markers.push_back(it->path());
    }
    std::sort(reports.begin(), reports.end());
    // With 23 reports the first 3, the oldest, go. They leave the vector too, so the next loop
    // finds their markers without a report and removes those.
    const size_t drop = reports.size() > kKeptReports ? reports.size() - kKeptReports : 0;
    for (size_t i = 0; i < drop; ++i) fs::remove(reports[i], ec);
    reports.erase(reports.begin(), reports.begin() + static_cast<std::ptrdiff_t>(drop));
    // Markers whose report is gone.
    for (const fs::path& marker : markers) {
        fs::path report = marker;
        // Strips only the last extension: crash-X.txt.seen becomes crash-X.txt. The search after
        // it relies on the sort above.
        report.replace_extension();
        if (!std::binary_search(reports.begin(), reports.end(), report)) fs::remove(marker, ec);
    }
    std::vector<fs::path> unseen;
    for (const fs::path& report : reports) {
        fs::path marker = report;
        marker += ".seen";
        if (fs::exists(marker, ec)) continue;
        unseen.push_back(report);
        // Opening the stream creates an empty marker; its existence is all that is tested.
        std::ofstream touch(marker);
    }
    if (unseen.size() == 1)
        Log::Info("CRASH: a report from the last run is at " + unseen[0].string());
    else if (unseen.size() > 1)
        Log::Info("CRASH: " + std::to_string(unseen.size()) +
                  " reports from earlier runs; the newest is at " + unseen.back().string());
}

void PublishFolder(const std::filesystem::path& folder) {
    // Fills the buffer not in use and only then switches the index, so a handler running meanwhile
    // reads a complete path. The index goes from -1 to 0, then 1, then 0 again. The caller holds
    // gMutex.
    const int next = gActiveFolder.load() == 0 ? 1 : 0;
    const std::string text = folder.string();
    std::memcpy(gFolders[next], text.c_str(), std::min(text.size() + 1, kPathMax));
    gFolders[next][kPathMax - 1] = '\0';
    gActiveFolder.store(next);
}

void Install() {
    // Read now because the value is copied into a fixed buffer. strncpy writes no ending zero when
    // it cuts, so one is added.
    if (const char* home = std::getenv("HOME")) {
        std::strncpy(gHome, home, kPathMax - 1);
        gHome[kPathMax - 1] = '\0';
    }
    // NOTE: the first backtrace() loads the unwinder; do it now, not in a signal handler.
    void* warmup[4];
    Backtrace::Capture(warmup, 4);

    stack_t stack{};
    stack.ss_sp = gAltStack;
    stack.ss_size = sizeof(gAltStack);
    ::sigaltstack(&stack, &gPreviousStack);

    struct sigaction action {};
    action.sa_handler = OnFatalSignal;
    // The empty mask lets a different fatal signal in during a report; it finds the report claimed
    // and ends the process.
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &action, &gPrevious[i]);
    gPreviousTerminate = std::set_terminate(OnTerminate);
    gInstalled = true;
}

}  // namespace

void CrashReporting::SetAppName(std::string_view name) {
    // A fixed buffer: the report is written from a signal handler.
    const size_t n = std::min(name.size(), sizeof(gAppName) - 1);
    std::copy_n(name.data(), n, gAppName);
    gAppName[n] = '\0';
}

// Only stores the path; it takes effect at the next CheckDependencies().
void CrashReporting::SetDataDir(std::filesystem::path dataDir) {
    std::lock_guard lock(gMutex);
    gDataDir = std::move(dataDir);
}

CrashReporting::Result CrashReporting::CheckDependencies() {
    std::filesystem::path dir;
    {
        // The lock is released before the overload is called, as that one locks gMutex again and a
        // std::mutex cannot be locked twice by one thread.
        std::lock_guard lock(gMutex);
        dir = gDataDir;
    }
    return CheckDependencies(dir);
}

CrashReporting::Result CrashReporting::CheckDependencies(const std::filesystem::path& dataDir) {
    std::filesystem::path folder;
    Result result = Check(dataDir, folder);
    if (!result.Ok()) {
        Log::Error(std::string("CRASH: crash reporting is off (") + StatusName(result.status) +
                   "): " + result.detail);
        return result;
    }
    {
        std::lock_guard lock(gMutex);
        // Published before Install, so the first signal caught already has a folder. Later calls
        // change only the folder: installing twice would save our own handlers as the previous
        // ones.
        PublishFolder(folder);
        gReportFolder = folder;
        if (!gInstalled) Install();
    }
    LogEarlierReports(folder);
    return result;
}

bool CrashReporting::Installed() {
    std::lock_guard lock(gMutex);
    return gInstalled;
}

std::filesystem::path CrashReporting::ReportFolder() {
    std::lock_guard lock(gMutex);
    return gReportFolder;
}

const char* CrashReporting::StatusName(Status status) {
    switch (status) {
        case Status::Available:
            return "available";
        case Status::NoDataDir:
            return "no data directory";
        case Status::FolderUnavailable:
            return "report folder unavailable";
        case Status::FolderNotWritable:
            return "report folder not writable";
    }
    return "unknown";
}

void CrashReporting::Uninstall() {
    std::lock_guard lock(gMutex);
    // The saved handlers and stack hold real values only after Install.
    if (!gInstalled) return;
    for (size_t i = 0; i < kSignalCount; ++i) ::sigaction(kSignals[i], &gPrevious[i], nullptr);
    std::set_terminate(gPreviousTerminate);
    stack_t previous = gPreviousStack;
    // Keeps only the disable bit of the saved flags. If there was no alternate stack before, that
    // bit is set and the call switches ours off.
    previous.ss_flags &= SS_DISABLE;
    ::sigaltstack(&previous, nullptr);
    // Stops WriteReport as well; with gInstalled cleared, the next successful CheckDependencies
    // installs everything again.
    gActiveFolder.store(-1);
    gReportFolder.clear();
    gInstalled = false;
}

}  // namespace Engine
