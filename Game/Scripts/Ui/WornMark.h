#pragma once
// WornMark: in an item dialog, marks the tile of the item that is worn (or
// the wallpaper on the walls), read from the store while the dialog is shown.

#include <vector>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/SceneObject.h"

namespace Game {

class WornMark : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::SceneObject>> marks;  // mark of item 1, 2, ...
    int (*wornId)() = nullptr;                            // the family's id getter

    void OnActivate() override { OnFrame(); }
    void OnFrame() override;
};

}  // namespace Game
