#include "Game/Scripts/Game1/Game1Manager.h"

#include "Engine/Random/Random.h"
#include "Game/Scripts/Ads/AdsGame1.h"
#include "Game/Scripts/Balance.h"

namespace Game {

void Game1Manager::OnStart() {
    if (auto* o = Engine::Scene::Find("Ads")) ads = o->GetComponent<AdsGame1>();
}

void Game1Manager::StartGame(int difficulty) {
    state = GameState::GAME;
    if (auto* o = menuContainer.Get()) o->SetActive(false);
    if (auto* o = gameContainer.Get()) o->SetActive(true);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
    const float spawnInterval = 2.0f / static_cast<float>(difficulty);
    StartRoutine(SpawnTarget(spawnInterval));
}

Engine::Routine Game1Manager::SpawnTarget(float spawnInterval) {
    while (state == GameState::GAME) {
        co_await Engine::WaitSeconds{spawnInterval};
        if (targets.empty()) continue;
        const int index = Engine::Random::Range(0, static_cast<int>(targets.size()));
        // The copy stands where its template does and places itself.
        Engine::Scene::Spawn(targets[static_cast<size_t>(index)], glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
    }
}

void Game1Manager::AddScore(int targetScore) {
    score = Balance::SaturatingAdd(score, targetScore);
    if (auto* t = gameScoreText.Get()) t->SetText(std::to_string(score));
}

void Game1Manager::FinishGame() {
    state = GameState::FINISH;
    if (auto* o = gameContainer.Get()) o->SetActive(false);
    if (auto* o = finishContainer.Get()) o->SetActive(true);
    reward = score / 5;
    if (auto* t = finishRewardText.Get()) t->SetText("Reward: " + std::to_string(reward));
}

void Game1Manager::ShowX2Reward() {
    AdsGame1* a = ads.Get();
    if (!a) return;
    a->gameCoins = score / 5;
    a->ShowRewardedX2Coins();
}

void Game1Manager::RestartGame() {
    // NOTE: asking for the doubling ad is not enough to drop the plain reward:
    // only an ad that opened pays (twice the reward, when it closes; the ad
    // covers the screen until then). One that never opened leaves it to us.
    if (AdsGame1* a = ads.Get(); a && a->adShowCount > 0) wasShowRewardX2 = true;
    if (!wasShowRewardX2) Balance::AddCoins(reward);
    Engine::Scene::Load(Engine::Scene::ActiveName());
}

}  // namespace Game
