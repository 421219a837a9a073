#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

int ContextVersion() {
    return epoxy_gl_version();
}
bool StillLayerPays() {
    return true;
}
bool IsDesktopGl() {
    return epoxy_is_desktop_gl();
}

}  // namespace Engine::Gl
