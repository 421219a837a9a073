#include "tests/Game/GameFixture.h"

#include "Engine/UI/UiRect.h"

namespace GameTest {

void GameFixture::Tap(Engine::SceneObject& object) {
    auto* rect = object.GetComponent<Engine::UiRect>();
    ASSERT_NE(rect, nullptr) << object.Name() << " has no UiRect";
    ui.QueueTap(rect->CanvasRect().Center());
    Frames(1);
}

}  // namespace GameTest
