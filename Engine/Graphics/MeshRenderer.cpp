#include "Engine/Graphics/MeshRenderer.h"

#include "Engine/Core/Runtime.h"

namespace Engine {

Camera* Camera::Main() {
    for (Component* c : Runtime::Current().AllComponents())
        if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isMain && cam->IsActiveAndEnabled()) return cam;
    return nullptr;
}

}  // namespace Engine
