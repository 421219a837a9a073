/*
 * Assembles one object that carries the looping music source and a Sound component, whose effect
 * clips are looked up by name in SoundClips.
 */
#include "Game/Scenes/SoundObject.h"

#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Runtime.h"
#include "Game/Assets/SoundClips.h"
#include "Game/Scripts/Sound.h"

namespace Game {

// Each call creates a new object without checking for an earlier one; BuildViews calls it so that
// a mini-game shown first has sound too.
Engine::SceneObject& BuildSoundObject() {
    Engine::SceneObject& o = Engine::Scene::Create("Sound");
    auto& source = o.AddComponent<Engine::AudioSource>();
    source.clip = SoundClips::Get(SoundClips::kMusic);
    source.loop = true;
    source.volume = 0.45f;
    auto& sound = o.AddComponent<Sound>();
    sound.ball = SoundClips::Get("ball");
    sound.chicken = SoundClips::Get("chicken");
    sound.click = SoundClips::Get("click");
    sound.cloth = SoundClips::Get("cloth");
    sound.crash = SoundClips::Get("crash");
    sound.food = SoundClips::Get("food");
    sound.hit = SoundClips::Get("hit");
    sound.jump = SoundClips::Get("jump");
    sound.sleep = SoundClips::Get("sleep");
    sound.wash = SoundClips::Get("wash");
    sound.win = SoundClips::Get("win");
    return o;
}

}  // namespace Game
