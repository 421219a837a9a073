#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

int ContextVersion() {
    return epoxy_gl_version();
}
bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}
bool ClearWindowBeforeCopy() {
    return false;
}

}  // namespace Engine::Gl
