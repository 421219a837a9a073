#pragma once
// The back key (Escape): closes the open dialog, or in a mini-game or the
// world takes the way home. It taps the same button a player would, so hit
// blocking, click sounds and the banner follow as usual.

namespace Engine {
class Runtime;
class UiSystem;
}  // namespace Engine

namespace App {

void GoBack(Engine::Runtime& runtime, Engine::UiSystem& ui);

}  // namespace App
