/*
 * A click fires through the duck's controller, disables the button and starts a timer that OnFrame
 * advances until the button is enabled again.
 */
#include "Game/Scripts/Game2/Shot.h"

#include "Engine/Core/Runtime.h"
#include "Game/Scripts/Game2/Game2PlayerController.h"

namespace Game {

void Shot::OnStart() {
    if (auto* o = Engine::Scene::FindWithTag("Duck"))
        game2PlayerController = o->GetComponent<Game2PlayerController>();
    progress = GetComponent<Engine::Image>();
    button = GetComponent<Engine::Button>();
    if (auto* b = button.Get()) b->onClick.Add(*this, [this] { ButtonClick(); });
}

void Shot::ButtonClick() {
    if (auto* controller = game2PlayerController.Get()) controller->Shot();
    if (auto* b = button.Get()) b->SetEnabled(false);
    startTimer = true;
}

// The fill is time over 0.5, so 0.25 seconds shows half. Time returns to zero at the end, so the
// next recharge starts from empty.
void Shot::OnFrame() {
    if (!startTimer) return;
    time += Engine::Time::FrameDelta();
    if (auto* image = progress.Get()) image->SetFillAmount(time / RECHARGE_TIME);
    if (time > RECHARGE_TIME) {
        if (auto* b = button.Get()) b->SetEnabled(true);
        startTimer = false;
        time = 0.0f;
    }
}

}  // namespace Game
