// Scene 1 "Game1", the target game: balls thrown up in front of a striped
// booth; touch them before they fall back, leave the spiky bombs alone.

#include "Engine/Physics/Collider.h"
#include "Engine/Physics/RigidBody.h"
#include "Game/Assets/ArtGames.h"
#include "Game/Assets/ArtKit.h"
#include "Game/Scenes/MiniGameKit.h"
#include "Game/Scenes/Scenes.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Ads/AdsGame1.h"
#include "Game/Scripts/Game1/Game1Difficulty.h"
#include "Game/Scripts/Game1/Game1Manager.h"
#include "Game/Scripts/Game1/Target.h"

namespace Game {

using Art::Kit::Rgb;
using Engine::SceneObject;

namespace {

struct TargetKind {
    const char* name;
    uint32_t color;
    uint32_t band;
    int score;
    bool bad;
};

// Good balls score 1 to 3; the bomb costs 2 points when touched.
constexpr TargetKind kTargets[] = {
    {"PinkBall", 0xFF8FB1, 0xFFFFFF, 1, false}, {"MintBall", 0x7ED9A8, 0xFFFFFF, 1, false},
    {"SkyBall", 0x6FB7FF, 0xFFF1A8, 2, false},  {"GoldBall", 0xFFC93C, 0xFF8FB1, 3, false},
    {"Bomb", 0x3B3350, 0xFFB238, -2, true},
};

Engine::Template TargetTemplate(const TargetKind& kind) {
    return {kind.name, [kind](SceneObject& o) {
                o.SetTag(kind.bad ? "BadTarget" : "Target");
                // Templates stand below the view; each copy then picks its own start.
                o.transform.localPosition = {0.0f, static_cast<float>(Target::Y_SPAWN_POSITION), 0.0f};
                SceneObject& look = Engine::Scene::Create("Look", &o);
                if (kind.bad)
                    Art::BuildBomb(look);
                else
                    Art::BuildBall(look, Rgb(kind.color), Rgb(kind.band));
                // A touch counts a little beyond the ball's edge: they move fast.
                o.AddComponent<Engine::SphereCollider>().radius = Art::kBallRadius + 0.1f;
                auto& body = o.AddComponent<Engine::RigidBody>();
                body.mass = 1.25f;  // rises 4.7 to 8.4 m: the peaks stay in view
                body.angularDrag = 2.0f;
                auto& target = o.AddComponent<Target>();
                target.targetScore = kind.score;
                target.isBadTarget = kind.bad;
                target.explosionParticle =
                    MiniGameKit::Burst(std::string(kind.name) + "Burst", Rgb(kind.color), 40, 3.5f, 0.11f);
            }};
}

}  // namespace

void BuildGame1Scene() {
    MiniGameKit::CameraAt({-0.5f, 3.2f, -10.0f}, 0.0f, 50.0f, Rgb(Art::kBoothPink));
    MiniGameKit::Sun({40.0f, -20.0f, 0.0f}, 0.0f);
    SceneObject& booth = Engine::Scene::Create("Booth");
    Art::BuildBooth(booth);
    booth.SetStatic(true);  // the window may keep it in a cached layer; the balls move
    // Whatever falls back below the view drops into this trigger.
    SceneObject& fall = Engine::Scene::Create("FallZone");
    fall.transform.localPosition = {-0.5f, -5.5f, 0.0f};
    auto& zone = fall.AddComponent<Engine::BoxCollider>();
    zone.size = {16.0f, 1.0f, 8.0f};
    zone.isTrigger = true;

    const MiniGameKit::Views views = MiniGameKit::BuildViews(
        {"Game1", "Catch", "Tap the balls, leave the bombs!", UiKit::Palette::kLilac});
    auto& manager = MiniGameKit::Wire<Game1Manager, AdsGame1, Game1Difficulty>(views, "Game1Manager");
    for (const TargetKind& kind : kTargets) manager.targets.push_back(TargetTemplate(kind));
}

}  // namespace Game
