#include "Engine/Render/GlApi.h"

namespace Engine::Gl {

// NOTE: the page only ever asks for a WebGL 2 context, which is GLES 3.0.
int ContextVersion() {
    return 30;
}
bool IsDesktopGl() {
    return false;
}
WindowCopy WindowCopyRules() {
    return {.clearFirst = true, .flipped = false, .stillLayer = false};
}

}  // namespace Engine::Gl
