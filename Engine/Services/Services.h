#pragma once
// Services: the one context that owns every engine service of a running game
// (runtime, store, physics, UI, input, animation, audio, ads) and sets up the process
// state they share (clock, regional settings, random seed, event counts).
// main, the benchmarks and every test fixture build it the same way, through
// Game::Boot (the game adds its scenes and handlers) or, in engine tests,
// directly; each test gets a fresh one instead of resetting globals by hand.
//
// Owning handles are named `…Ptr`; members are destroyed in reverse order,
// so the systems go before the runtime they are registered with.

#include <memory>
#include <optional>
#include <string>

#include "Engine/Animation/AnimationSystem.h"
#include "Engine/Audio/AudioSystem.h"
#include "Engine/Clock/Clock.h"
#include "Engine/Core/Runtime.h"
#include "Engine/Input/Input.h"
#include "Engine/Physics/PhysicsSystem.h"
#include "Engine/Storage/KeyValueStore.h"
#include "Engine/UI/UiSystem.h"

namespace Engine {

class AudioDevice;
namespace Advertising {
class AdService;
enum class FillMode;
}  // namespace Advertising

using KeyValueStorePtr = std::unique_ptr<KeyValueStore>;

struct ServicesOptions {
    KeyValueStorePtr store;                    // null: a fresh in-memory store
    std::optional<Advertising::FillMode> ads;  // null: no ad service
    std::optional<std::string> locale = "C";   // null: from the environment
    uint32_t seed = 1;
    std::optional<UtcTime> clock;              // a settable clock starting there; null: the system clock
    std::unique_ptr<AudioDevice> audioDevice;  // null: the null device (bookkeeping only)
    bool mute = false;
};

class Services {
public:
    explicit Services(ServicesOptions options);
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    static Services& Current();
    // The app was hidden, minimised or sent to the background (the window says so): a
    // phone may end it from here on unasked, so the save is made sure on disk (a failed
    // write stops the game as usual). Main thread; nothing without a current Services.
    static void SentToBackground();

    Runtime runtime;
    KeyValueStorePtr storePtr;
    KeyValueStore& store;
    PhysicsSystem physics;
    UiSystem ui;
    InputSystem input{ui};
    AnimationSystem animation;
    AudioSystem audio;
    std::unique_ptr<Advertising::AdService> adsPtr;  // may be null

    Advertising::AdService* Ads() const { return adsPtr.get(); }

private:
    static Services* current_;
};

}  // namespace Engine
