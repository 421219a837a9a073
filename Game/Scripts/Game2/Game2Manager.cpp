#include "Game/Scripts/Game2/Game2Manager.h"

#include "Game/Scripts/Ads/AdsGame2.h"
#include "Game/Scripts/Balance.h"

namespace Game {

void Game2Manager::OnStart() {
    if (auto* o = Engine::Scene::Find("Ads")) ads = o->GetComponent<AdsGame2>();
}

void Game2Manager::StartGame(int difficulty) {
    state = GameState::GAME;
    if (auto* o = menuContainer.Get()) o->SetActive(false);
    if (auto* o = gameContainer.Get()) o->SetActive(true);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
    const float interval = 1.5f / static_cast<float>(difficulty);
    StartRoutine(SpawnEnemy(interval));
}

Engine::Routine Game2Manager::SpawnEnemy(float interval) {
    while (state == GameState::GAME) {
        co_await Engine::WaitSeconds{interval};
        // The copy stands where its template does and places itself.
        Engine::Scene::Spawn(enemyPrefab, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
}

void Game2Manager::AddScore() {
    score = Balance::SaturatingAdd(score, 1);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
}

void Game2Manager::FinishGame() {
    state = GameState::FINISH;
    if (auto* o = gameContainer.Get()) o->SetActive(false);
    if (auto* o = finishContainer.Get()) o->SetActive(true);
    reward = score / 5;
    if (auto* t = finishRewardText.Get()) t->SetText("Reward: " + std::to_string(reward));
}

void Game2Manager::ShowX2Reward() {
    AdsGame2* a = ads.Get();
    if (!a) return;
    a->gameCoins = score / 5;
    a->ShowRewardedX2Coins();
}

void Game2Manager::RestartGame() {
    // NOTE: asking for the doubling ad is not enough to drop the plain reward:
    // only an ad that opened pays (twice the reward, when it closes; the ad
    // covers the screen until then). One that never opened leaves it to us.
    if (AdsGame2* a = ads.Get(); a && a->adShowCount > 0) wasShowRewardX2 = true;
    if (!wasShowRewardX2) Balance::AddCoins(reward);
    Engine::Scene::Load(Engine::Scene::ActiveName());
}

}  // namespace Game
