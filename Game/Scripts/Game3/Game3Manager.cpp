#include "Game/Scripts/Game3/Game3Manager.h"

#include "Game/Scripts/Ads/AdsGame3.h"
#include "Game/Scripts/Balance.h"
#include "Game/Scripts/Duck.h"

namespace Game {

void Game3Manager::OnStart() {
    if (auto* o = Engine::Scene::Find("Ads")) ads = o->GetComponent<AdsGame3>();
    if (auto* o = Engine::Scene::FindWithTag("Duck")) duck = o->GetComponent<Duck>();
    if (Duck* d = duck.Get()) d->blockHit = true;
}

void Game3Manager::StartGame(int difficulty) {
    state = GameState::GAME;
    if (auto* o = menuContainer.Get()) o->SetActive(false);
    if (auto* o = gameContainer.Get()) o->SetActive(true);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
    if (Duck* d = duck.Get()) d->PlayRunAnimation(true);
    const float interval = 3.0f / static_cast<float>(difficulty);
    StartRoutine(SpawnObstacle(interval));
}

Engine::Routine Game3Manager::SpawnObstacle(float interval) {
    while (state == GameState::GAME) {
        co_await Engine::WaitSeconds{interval};
        Engine::Scene::Spawn(obstaclePrefab, glm::vec3(0.0f, 0.0f, 100.0f), glm::quat(1, 0, 0, 0));
    }
}

void Game3Manager::AddScore() {
    score = Balance::SaturatingAdd(score, 1);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
}

void Game3Manager::FinishGame() {
    state = GameState::FINISH;
    if (Duck* d = duck.Get()) d->PlayRunAnimation(false);
    if (auto* o = gameContainer.Get()) o->SetActive(false);
    if (auto* o = finishContainer.Get()) o->SetActive(true);
    reward = score / 5;
    if (auto* t = finishRewardText.Get()) t->SetText("Reward: " + std::to_string(reward));
}

void Game3Manager::ShowX2Reward() {
    AdsGame3* a = ads.Get();
    if (!a) return;
    a->gameCoins = score / 5;
    a->ShowRewardedX2Coins();
}

void Game3Manager::RestartGame() {
    // NOTE: asking for the doubling ad is not enough to drop the plain reward:
    // only an ad that opened pays (twice the reward, when it closes; the ad
    // covers the screen until then). One that never opened leaves it to us.
    if (AdsGame3* a = ads.Get(); a && a->adShowCount > 0) wasShowRewardX2 = true;
    if (!wasShowRewardX2) Balance::AddCoins(reward);
    Engine::Scene::Load(Engine::Scene::ActiveName());
}

}  // namespace Game
