/*
 * Scales the turn by the frame time, so the speed does not depend on the frame rate: a 0.02 s
 * frame turns 0.6 degrees.
 */
#include "Game/Scripts/Carousel.h"

#include "Engine/Core/FramePacing.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Core/Time.h"

namespace Game {

void Carousel::OnFrame() {
    Engine::FrameActivity::Note(Engine::FrameActivity::Motion::Rest);  // a slow turn, like breathing
    GetTransform().Rotate(glm::vec3(0.0f, DEGREES_PER_SECOND * Engine::Time::FrameDelta(), 0.0f),
                          Engine::Space::Self);
}

}  // namespace Game
