#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Services/Services.h"

namespace Engine {
namespace {

// A store that counts the waits for its commits.
class CountingStore final : public KeyValueStore {
public:
    explicit CountingStore(int& flushes) : flushes_(flushes) {}

protected:
    bool Commit(const std::vector<Change>&, std::string&) override { return true; }
    bool WaitCommitted(std::string&) override {
        ++flushes_;
        return true;
    }

private:
    int& flushes_;
};

// A window hidden or minimised (a phone's app sent to the background) makes sure the save is on disk.
TEST(ServicesTest, SentToBackgroundFlushesTheStore) {
    Log::SetEcho(false);
    Services::SentToBackground();  // no game running: nothing to do
    int flushes = 0;
    {
        ServicesOptions options;
        options.store = std::make_unique<CountingStore>(flushes);
        Services services(std::move(options));
        services.store.SetInt("coin", 5);
        EXPECT_EQ(flushes, 0);
        Services::SentToBackground();
        EXPECT_EQ(flushes, 1);
    }
    const int atClose = flushes;
    Services::SentToBackground();
    EXPECT_EQ(flushes, atClose);
}

}  // namespace
}  // namespace Engine
