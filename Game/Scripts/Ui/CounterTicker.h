#pragma once
// CounterTicker: shows a counter's number, ticking to each new value over a
// moment instead of jumping (drawing only). The counter's own label keeps the
// exact balance and is not drawn.

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/Image.h"

namespace Game {

class CounterTicker : public Engine::Behaviour {
public:
    static constexpr float kDuration = 0.5f;  // seconds from the old value to the new
    Engine::Ref<Engine::Text> source;

    void OnStart() override;
    void OnFrame() override;

private:
    bool Read(long long& value) const;
    long long from_ = 0, to_ = 0;
    float time_ = kDuration;
    bool settled_ = false;  // NOTE: the counter may get its first value after this starts
};

}  // namespace Game
