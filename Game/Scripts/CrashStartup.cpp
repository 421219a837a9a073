#include "Game/Scripts/CrashStartup.h"

#include "Engine/Crash/CrashReporting.h"

namespace Game {

void CrashStartup::OnStart() {
    if (checked_) return;
    checked_ = true;
    // Logs the dependency status itself when reporting cannot be switched on.
    Engine::CrashReporting::CheckDependencies();
}

}  // namespace Game
