#include "Game/Scripts/Carousel.h"

#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Game {

void Carousel::OnFrame() {
    GetTransform().Rotate(glm::vec3(0.0f, DEGREES_PER_SECOND * Engine::Time::FrameDelta(), 0.0f),
                          Engine::Space::Self);
}

}  // namespace Game
