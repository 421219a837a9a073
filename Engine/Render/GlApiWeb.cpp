#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

// NOTE: the page only ever asks for a WebGL 2 context, which is GLES 3.0.
int ContextVersion() {
    return 30;
}
bool StillLayerPays() {
    return false;
}
bool IsDesktopGl() {
    return false;
}

}  // namespace Engine::Gl
