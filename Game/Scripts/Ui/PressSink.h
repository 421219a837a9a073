#pragma once
// PressSink: a pressed button sinks a little until the press ends (drawing only).

#include "Engine/Core/Component.h"
#include "Engine/UI/PointerHandler.h"

namespace Game {

class PressSink : public Engine::Behaviour, public Engine::PointerHandler {
public:
    static constexpr float kDepth = 9.0f;   // reference pixels down
    static constexpr float kScale = 0.96f;  // and a little smaller

    void OnPointerDown(const Engine::PointerEvent& event) override;
    void OnPointerUp(const Engine::PointerEvent& event) override;
    void OnDeactivate() override;
    bool WantsFrame() const override { return false; }

private:
    void Sink(bool down);
};

}  // namespace Game
