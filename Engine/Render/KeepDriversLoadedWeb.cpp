#include "Engine/Render/KeepDriversLoaded.h"

namespace Engine {

// The browser's WebGL has no driver libraries to keep loaded.
void KeepDriversLoaded() {}

}  // namespace Engine
