#include "Engine/Graphics/MeshRenderer.h"

#include <algorithm>
#include <vector>

#include "Engine/Core/Runtime.h"

namespace Engine {

namespace {
// Cameras alive, in creation order: a scene has one or two, so no system is needed.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    std::erase(Cameras(), this);
}

Camera* Camera::Main() {
    for (Camera* cam : Cameras())
        if (cam->isMain && cam->Created() && !cam->Destroying() && cam->IsActiveAndEnabled()) return cam;
    return nullptr;
}

}  // namespace Engine
