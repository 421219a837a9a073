/*
 * A no-op here, so callers need no platform check after committing.
 */
#include "Engine/Storage/FileSync.h"

namespace Engine::FileSync {

void Committed() {}

}  // namespace Engine::FileSync
