#pragma once
// GameState: where a mini-game play stands. A manager is in MENU from the
// scene's load until a difficulty is picked, in GAME while the play runs and
// in FINISH from the end of the play until the scene is left.

#include <cstdint>

namespace Game {

enum class GameState : int32_t { MENU = 0, GAME = 1, FINISH = 2 };

}  // namespace Game
