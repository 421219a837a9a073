#pragma once
// A SQLite VFS over the default one whose writes can be made to fail (a full
// disk, an I/O error, a read-only file) and whose writes can be held (a disk
// that stalls), installed as the default for the life of the object. Works as
// root too, where file modes stop nothing.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

namespace Engine::Testing {

class FaultyVfs {
public:
    // The code every write (and sync) answers with while set; SQLITE_OK: none.
    static inline std::atomic<int> failWith{SQLITE_OK};

    // While held, every write waits (on whatever thread makes it) until released.
    // NOTE: but for one made on the thread that holds them, which could never be
    // released: that one fails the test and goes on (a store that commits on the
    // calling thread, as in the browser, would hang there).
    static void HoldWrites() {
        std::lock_guard lock(gate_);
        held_ = true;
        holder_ = std::this_thread::get_id();
        heldOnHolder_ = false;
    }
    static void ReleaseWrites() {
        {
            std::lock_guard lock(gate_);
            held_ = false;
        }
        gateChanged_.notify_all();
    }
    // Waits until some write is being held (or one on the holding thread went by).
    static void WaitForAHeldWrite() {
        std::unique_lock lock(gate_);
        gateChanged_.wait(lock, [] { return waiting_ > 0 || heldOnHolder_; });
    }

    FaultyVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "duck-faulty";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &Open;
        failWith = SQLITE_OK;
        sqlite3_vfs_register(&vfs_, 1);
    }
    ~FaultyVfs() {
        ReleaseWrites();
        sqlite3_vfs_unregister(&vfs_);
        failWith = SQLITE_OK;
    }
    FaultyVfs(const FaultyVfs&) = delete;
    FaultyVfs& operator=(const FaultyVfs&) = delete;

private:
    struct File {
        sqlite3_file base;  // our methods
        sqlite3_file* real;
    };
    static File* Cast(sqlite3_file* file) { return reinterpret_cast<File*>(file); }
    static sqlite3_file* Real(sqlite3_file* file) { return Cast(file)->real; }

    static int Close(sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); }
    static int Read(sqlite3_file* f, void* out, int n, sqlite3_int64 at) {
        return Real(f)->pMethods->xRead(Real(f), out, n, at);
    }
    static int Write(sqlite3_file* f, const void* in, int n, sqlite3_int64 at) {
        {
            std::unique_lock lock(gate_);
            if (held_ && std::this_thread::get_id() == holder_) {
                if (!heldOnHolder_) ADD_FAILURE() << "a write held on the thread that holds the writes";
                heldOnHolder_ = true;
                held_ = false;
            }
            ++waiting_;
            gateChanged_.notify_all();
            gateChanged_.wait(lock, [] { return !held_; });
            --waiting_;
        }
        if (const int rc = failWith.load(); rc != SQLITE_OK) return rc;
        return Real(f)->pMethods->xWrite(Real(f), in, n, at);
    }
    static int Truncate(sqlite3_file* f, sqlite3_int64 size) {
        if (const int rc = failWith.load(); rc != SQLITE_OK) return rc;
        return Real(f)->pMethods->xTruncate(Real(f), size);
    }
    static int Sync(sqlite3_file* f, int flags) {
        if (const int rc = failWith.load(); rc != SQLITE_OK) return rc;
        return Real(f)->pMethods->xSync(Real(f), flags);
    }
    static int FileSize(sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
    }
    static int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
    static int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
    static int CheckReservedLock(sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
    }
    static int FileControl(sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
    }
    static int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
    static int DeviceCharacteristics(sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
    }
    static int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
    }
    static int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
    }
    static void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
    static int ShmUnmap(sqlite3_file* f, int deleteFlag) {
        return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
    }

    static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
        static const sqlite3_io_methods methods = {2,
                                                   &Close,
                                                   &Read,
                                                   &Write,
                                                   &Truncate,
                                                   &Sync,
                                                   &FileSize,
                                                   &Lock,
                                                   &Unlock,
                                                   &CheckReservedLock,
                                                   &FileControl,
                                                   &SectorSize,
                                                   &DeviceCharacteristics,
                                                   &ShmMap,
                                                   &ShmLock,
                                                   &ShmBarrier,
                                                   &ShmUnmap,
                                                   nullptr,
                                                   nullptr};
        auto* self = static_cast<FaultyVfs*>(vfs->pAppData);
        File* ours = Cast(file);
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        std::memset(ours->real, 0, static_cast<size_t>(self->base_->szOsFile));
        const int rc = self->base_->xOpen(self->base_, name, ours->real, flags, outFlags);
        ours->base.pMethods = ours->real->pMethods ? &methods : nullptr;
        return rc;
    }

    static inline std::mutex gate_;
    static inline std::condition_variable gateChanged_;
    static inline bool held_ = false;
    static inline int waiting_ = 0;
    static inline std::thread::id holder_;
    static inline bool heldOnHolder_ = false;

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
};

}  // namespace Engine::Testing
