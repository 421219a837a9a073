#pragma once
// Game3Manager: runs a play of the runner game from the menu to the reward.
// Sits on the object named and tagged "Game3Manager"; runs the duck's run
// animation with the play.

#include <string>

#include "Engine/Core/Component.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Routine.h"
#include "Engine/Core/Runtime.h"
#include "Engine/UI/Image.h"
#include "Game/Scripts/GameState.h"

namespace Game {

class AdsGame3;
class Duck;

class Game3Manager : public Engine::Behaviour {
public:
    // Set in the scene.
    Engine::Ref<Engine::SceneObject> menuContainer;
    Engine::Ref<Engine::SceneObject> gameContainer;
    Engine::Ref<Engine::SceneObject> finishContainer;
    Engine::Ref<Engine::Text> gameScoreText;
    Engine::Ref<Engine::Text> finishRewardText;
    // Copied by the spawn loop at (0, 0, 100) with its own rotation.
    Engine::Template obstaclePrefab;

    GameState state = GameState::MENU;

    void OnStart() override;
    bool WantsFrame() const override { return false; }

    void StartGame(int difficulty);
    void FinishGame();
    void AddScore();
    // Bound to the restart control: pays the plain reward unless the doubling
    // ad paid, then reloads the scene.
    void RestartGame();
    // Bound to the doubling button.
    void ShowX2Reward();

private:
    Engine::Routine SpawnObstacle(float interval);

    Engine::Ref<AdsGame3> ads;
    Engine::Ref<Duck> duck;
    int score = 0;
    int reward = 0;
    bool wasShowRewardX2 = false;
};

}  // namespace Game
