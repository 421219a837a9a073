#include "Engine/UI/IconsAhead.h"

#include <functional>

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Graphics/IconSource.h"
#include "Engine/UI/Image.h"

namespace Engine {

void PaintIconsAhead(const Runtime& runtime) {
    if (!IconSource()) return;
    std::function<void(const SceneObject&)> walk = [&](const SceneObject& object) {
        // Inactive ones too: a dialog's icons show at its first opening.
        if (const auto* image = object.GetComponent<Image>(); image && !image->icon.empty())
            IconSource()(image->icon);
        for (const auto& child : object.Children()) walk(*child);
    };
    for (const auto& root : runtime.Roots()) walk(*root);
}

}  // namespace Engine
