#pragma once
// The back key (Escape, a phone's back key): closes the open dialog, or in a
// mini-game or the world takes the way home. It taps the same button a player
// would, so hit blocking, click sounds and the banner follow as usual. A
// full-screen ad takes the key before this runs (Engine/Input).

namespace Engine {
class InputSystem;
class Runtime;
}  // namespace Engine

namespace Game {

void GoBack(Engine::Runtime& runtime, Engine::InputSystem& input);

}  // namespace Game
