#pragma once
// The game's procedural UI icons, painted at start-up (cached, 128 x 128 RGBA).
//
// Glyph icons are white shapes the UI tints with the image's icon colour:
//   food game wash sleep shop close world home lock music play check back
//   restart jump fire game1 game2 game3 cloth glasses hat bag wallpaper video none
// Full-colour icons keep their own colours (the icon colour's alpha applies):
//   coin diamond present star heart dish1 .. dish7

#include <string_view>

#include "Engine/Graphics/IconSource.h"

namespace Game::Art {

// The icon of that name; an empty picture for an unknown name.
Engine::IconPicture Icon(std::string_view name);
// Makes these the icons the UI renderer draws (done by the Build functions too).
void InstallIcons();

}  // namespace Game::Art
