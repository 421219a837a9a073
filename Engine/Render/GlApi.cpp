#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

int ContextVersion() {
    return epoxy_gl_version();
}
bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}
WindowCopy WindowCopyRules() {
    return {};
}

}  // namespace Engine::Gl
