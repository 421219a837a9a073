#include "Game/Scripts/Ui/LockLook.h"

#include <string>

#include "Engine/UI/Button.h"
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Ui/PurchasePop.h"
#include "Game/Scripts/Ui/Shake.h"

namespace Game {

bool LockLook::Affordable() const {
    return (isCoin && Prefs::GetCoin() >= price) || (isDiamond && Prefs::GetDiamond() >= price);
}

void LockLook::OnStart() {
    // NOTE: added after the lock's own component, so this listener runs after the purchase.
    if (auto* b = GetComponent<Engine::Button>()) b->onClick.Add(*this, [this] { AfterClick(); });
    OnFrame();
}

void LockLook::OnFrame() {
    const glm::vec4 c = Affordable() ? kAffordable : kTooDear;
    if (auto* t = tag.Get()) t->color = c;
    if (auto* b = badge.Get()) b->color = c;
}

void LockLook::AfterClick() {
    if (Owner().ActiveSelf()) {  // still locked: nothing was bought
        if (auto* s = shake.Get()) s->Play();
    } else if (auto* p = pop.Get()) {
        p->Play("\u2212" + std::to_string(price));
    }
}

}  // namespace Game
