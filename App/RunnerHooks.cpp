/*
 * Registers named queries and commands on the scenario runner, so that a script can read audio and
 * ad state and steer the simulated ads. The hooks look up the sound object and the ad service each
 * time they run and keep no pointer to either. A query that needs a missing ad service returns
 * nullopt with an error text.
 */
#include "App/RunnerHooks.h"

#include "Engine/Ads/AdService.h"
#include "Engine/Ads/AdTypes.h"
#include "Engine/Audio/Audio.h"
#include "Engine/Automation/ScenarioRunner.h"
#include "Game/Scripts/Sound.h"

namespace App {

using Engine::Advertising::AdService;

void AddRunnerHooks(Engine::ScenarioRunner& runner) {
    // main boots the game before adding these hooks, so this makes the counts start with the
    // scenario.
    Engine::Audio::ResetCounts();
    runner.AddQuery("sounds.", [](const std::string& clip, std::string&) -> std::optional<std::string> {
        return std::to_string(Engine::Audio::OneShotCount(clip));
    });
    runner.AddQuery("music", [](const std::string&, std::string&) -> std::optional<std::string> {
        // A missing Sound object, a missing source and a silent source all answer "false"; none of
        // them is an error.
        Game::Sound* sound = Game::Sound::instance.Get();
        Engine::AudioSource* source = sound ? sound->audioSource.Get() : nullptr;
        return source && source->IsPlaying() ? "true" : "false";
    });
    // The queries below hold this helper by copy, because they are called after this function has
    // returned and its locals are gone.
    auto ads = [](std::string& error) -> AdService* {
        AdService* service = AdService::Current();
        if (!service) error = "no ad service";
        return service;
    };
    runner.AddQuery("ad", [ads](const std::string&, std::string& error) -> std::optional<std::string> {
        AdService* s = ads(error);
        if (!s) return std::nullopt;
        return Engine::Advertising::ShownAdName(s->Shown());
    });
    runner.AddQuery("banner", [ads](const std::string&, std::string& error) -> std::optional<std::string> {
        AdService* s = ads(error);
        if (!s) return std::nullopt;
        return Engine::Advertising::BannerStateName(s->NewestBannerState());
    });
    runner.AddQuery("banners", [ads](const std::string&, std::string& error) -> std::optional<std::string> {
        AdService* s = ads(error);
        if (!s) return std::nullopt;
        return std::to_string(s->BannerCount());
    });
    runner.AddCommand("ads", [](const std::vector<std::string>& words) -> std::string {
        const auto mode = words.size() == 1 ? Engine::Advertising::ParseFillMode(words[0]) : std::nullopt;
        if (!mode) return "ads takes fill, nofill, error or fail-open";
        if (AdService* s = AdService::Current()) s->SetFillMode(*mode);
        return "";
    });
    runner.AddCommand("ad", [&runner](const std::vector<std::string>& words) -> std::string {
        AdService* s = AdService::Current();
        if (!s) return "no ad service";
        // One word is required, and it is checked before any ad is touched, so a mistyped command
        // leaves the shown ad as it was.
        if (words.size() != 1 || (words[0] != "close" && words[0] != "fail")) return "ad takes close or fail";
        const bool done = words[0] == "close" ? s->CloseShownAd() : s->FailShownAd();
        if (!done) return "no full-screen ad is being shown";
        // Runs one frame after the ad ends, so the game has a chance to react before the script
        // goes on.
        runner.Step();
        return "";
    });
}

}  // namespace App
