#pragma once
// CrashStartup: asks the crash-reporting service to check (and fix) its
// dependencies when the game starts. Placed in the home scene; the check runs
// once per run of the program, not on every return home.

#include "Engine/Core/Component.h"

namespace Game {

class CrashStartup : public Engine::Behaviour {
public:
    void OnStart() override;
    bool WantsFrame() const override { return false; }

    // Whether this run has checked already (tests reset it).
    static bool Checked() { return checked_; }
    static void ResetForTests() { checked_ = false; }

private:
    static inline bool checked_ = false;  // main thread only
};

}  // namespace Game
