#include "Engine/Render/WindowFrontEnd.h"

#include <cstdio>

namespace Engine {

int RunWindow(Runtime&, const WindowOptions&) {
    std::fprintf(stderr, "duckhouse: the window front end is not built yet; use --headless\n");
    return 3;
}

}  // namespace Engine
