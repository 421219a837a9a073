#pragma once
// Where the UI renderer gets the picture of an Image's icon name from.
// The game installs a source (its procedural icons) at start-up; without one,
// icons are not drawn. Header-only and display-free.

#include <functional>
#include <string_view>

#include "Engine/Graphics/Texture.h"

namespace Engine {

struct IconPicture {
    TextureRef texture;       // nullptr: unknown name, nothing drawn
    bool fullColour = false;  // keeps its own colours: the icon colour's alpha applies, not its rgb
};

using IconSourceFn = std::function<IconPicture(std::string_view name)>;

inline IconSourceFn& IconSource() {
    static IconSourceFn source;
    return source;
}

}  // namespace Engine
