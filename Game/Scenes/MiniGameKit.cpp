/*
 * Builds what a mini-game scene needs around its own play: camera, light, particle burst templates
 * and one canvas with menu, play and finish views. BuildViews creates three full-size containers,
 * fills them through BuildMenu, BuildPlay and BuildFinish, and records in Views the objects that
 * Wire later binds to a manager and its ads component. Of the three views it leaves just the menu
 * active, so switching between them is up to whoever holds the containers. The home button hangs
 * on the canvas itself, which keeps it independent of those switches.
 */
#include "Game/Scenes/MiniGameKit.h"

#include "Engine/Graphics/MeshRenderer.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Game/Assets/Icons.h"
#include "Game/Scenes/SoundObject.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/ParticleDestroyer.h"

namespace Game::MiniGameKit {

using Engine::SceneObject;
using namespace UiKit;

namespace {

// A container without an image, sized to the whole canvas so that children can anchor to the
// screen's edges: the score badge's anchor {0.5, 0} means the top centre.
SceneObject& View(SceneObject& canvas, const std::string& name) {
    SceneObject& o = Engine::Scene::Create(name, &canvas);
    o.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    return o;
}

// A wide button with a caption and, at its left, an icon drawn `icons` times.
SceneObject& WideButton(SceneObject& parent, const std::string& name, glm::vec2 at, glm::vec4 color,
                        const std::string& icon, const std::string& caption, int icons = 1) {
    SceneObject& b = ButtonObject(parent, name, {at, {640, 170}}, color, "");
    const float size = icons == 1 ? 110.0f : 64.0f;
    // Icons sit 58 apart, centred on x = -215: three land at -273, -215 and -157, a single one
    // exactly at -215. At size 64 neighbours overlap by 6.
    for (int i = 0; i < icons; ++i)
        Panel(b, name + "Icon", {{-215.0f + (i - (icons - 1) * 0.5f) * 58.0f, 0}, {size, size}}, {1, 1, 1, 0},
              false, 0.0f)
            .GetComponent<Engine::Image>()
            ->icon = icon;
    Label(b, name + "Caption", caption, {{70, 0}, {440, 120}}, 66.0f);
    b.AddComponent<Click>();
    return b;
}

void BuildMenu(Views& v, const Look& look) {
    SceneObject& panel = Panel(*v.menu, "MenuPanel", {{0, 90}, {880, 1120}}, Palette::kCream, true, 56.0f);
    // Half the panel's height is 560 and half the band's is 40, so their top edges meet; changing
    // either height means changing this offset.
    Panel(panel, "MenuBand", {{0, -560 + 40}, {880, 80}}, look.color, false, 40.0f);
    Label(panel, "MenuTitle", look.title, {{0, -400}, {800, 130}}, 110.0f);
    Label(panel, "MenuHint", look.hint, {{0, -275}, {820, 70}}, 42.0f);
    const char* captions[] = {"Easy", "Medium", "Hard"};
    const glm::vec4 colors[] = {Palette::kMint, Palette::kLemon, Palette::kRose};
    // Rows fall at y = -110, 105 and 320, leaving 45 between the 170-high buttons. Wire gives slot
    // i the difficulty i + 1, so this order is what makes "Easy" level 1.
    for (int i = 0; i < 3; ++i) {
        // One to three stars tell the levels apart at a glance.
        SceneObject& b = WideButton(panel, "Difficulty" + std::to_string(i + 1), {0.0f, -110.0f + 215.0f * i},
                                    colors[i], "star", captions[i], i + 1);
        v.difficulties[static_cast<size_t>(i)] = &b;
    }
    Label(panel, "MenuFooter", "Every 5 points earn a coin", {{0, 480}, {800, 60}}, 38.0f);
}

void BuildPlay(Views& v) {
    SceneObject& badge =
        Panel(*v.game, "ScoreBadge", {{0, 130}, {400, 160}, {0.5f, 0.0f}}, Palette::kCream, false, 60.0f);
    Panel(badge, "ScoreIcon", {{-130, 0}, {90, 90}}, {1, 1, 1, 0}, false, 0.0f)
        .GetComponent<Engine::Image>()
        ->icon = "star";
    // Wire hands this text to the manager as gameScoreText; the "0" stands until something writes
    // to it.
    v.score = &Label(badge, "GameScoreText", "0", {{40, 0}, {260, 130}}, 104.0f);
}

void BuildFinish(Views& v) {
    SceneObject& panel =
        Panel(*v.finish, "FinishPanel", {{0, 90}, {880, 1120}}, Palette::kCream, true, 56.0f);
    Label(panel, "FinishTitle", "Well played!", {{0, -430}, {800, 120}}, 96.0f);
    Panel(panel, "FinishCoin", {{0, -270}, {170, 170}}, {1, 1, 1, 0}, false, 0.0f)
        .GetComponent<Engine::Image>()
        ->icon = "coin";
    v.reward = &Label(panel, "FinishRewardText", "Reward: 0", {{0, -120}, {800, 110}}, 84.0f);
    // The doubled reward shows in the doubling button's place once its ad has closed.
    v.textRewardCoins =
        &Label(panel, "TextRewardCoins", "", {{0, 90}, {800, 110}}, 70.0f, {0.85f, 0.55f, 0.1f, 1.0f})
             .Owner();
    v.x2 = &WideButton(panel, "X2RewardButton", {0, 90}, Palette::kLemon, "video", "Double it!");
    v.x2->SetActive(false);  // the ad component shows it once its ad can be shown
    v.restart = &WideButton(panel, "RestartButton", {0, 330}, Palette::kMint, "restart", "Play again");
}

}  // namespace

SceneObject& CameraAt(glm::vec3 position, float pitch, float fieldOfView, glm::vec4 sky) {
    SceneObject& camera = Engine::Scene::Create("MainCamera");
    camera.transform.localPosition = position;
    camera.transform.SetLocalEulerAngles({pitch, 0.0f, 0.0f});
    auto& c = camera.AddComponent<Engine::Camera>();
    c.fieldOfView = fieldOfView;
    c.clearColor = sky;
    // Geometry more than 200 units away is clipped, so a deeper scene has to raise this on the
    // returned camera.
    c.farPlane = 200.0f;
    return camera;
}

void Sun(glm::vec3 euler, float shadowStrength) {
    SceneObject& sun = Engine::Scene::Create("Sun");
    sun.transform.SetLocalEulerAngles(euler);
    sun.AddComponent<Engine::Light>().shadowStrength = shadowStrength;
}

Views BuildViews(const Look& look) {
    Art::InstallIcons();  // a scenario or --scene may start here
    BuildSoundObject();
    Views v;
    v.canvas = &Canvas(look.scene + "Canvas");
    // The containers come before the Build calls, which dereference v.menu, v.game and v.finish as
    // parents.
    v.menu = &View(*v.canvas, "MenuContainer");
    v.game = &View(*v.canvas, "GameContainer");
    v.finish = &View(*v.canvas, "FinishContainer");
    BuildMenu(v, look);
    BuildPlay(v);
    BuildFinish(v);
    v.game->SetActive(false);
    v.finish->SetActive(false);
    // The way home shows in every view.
    v.home = &ButtonObject(*v.canvas, "HomeButton", {{110, 130}, {170, 170}, {0.0f, 0.0f}}, Palette::kMint,
                           "home");
    v.home->AddComponent<Click>();
    return v;
}

// An object without a Button is passed over silently and its handler dropped.
void OnClick(SceneObject& button, std::function<void()> fn) {
    if (auto* b = button.GetComponent<Engine::Button>()) b->onClick.Add(std::move(fn));
}

Engine::Template Burst(const std::string& name, glm::vec4 color, int count, float speed, float size) {
    // The values are captured by copy because the lambda can run after Burst has returned and its
    // parameters are gone.
    return {name, [color, count, speed, size](SceneObject& o) {
                auto& p = o.AddComponent<Engine::ParticleSystem>();
                // NOTE: the cap makes a burst: the first frames emit `count`, then
                // none dies before the effect itself is gone.
                p.rate = 2000.0f;
                // With a count of 20, the rate of 2000 per second reaches this cap in about 0.01
                // s. The count must not be negative, since the cast would turn it into a huge cap.
                p.maxParticles = static_cast<size_t>(count);
                p.lifetime = 0.7f;
                p.velocity = {0.0f, speed * 0.3f, 0.0f};
                p.velocityJitter = glm::vec3(speed);
                p.emitBox = glm::vec3(0.15f);
                p.gravity = {0.0f, -7.0f, 0.0f};
                p.color = color;
                p.size = size;
                p.stretch = false;
                p.playOnStart = true;
                // Must stay below the 0.7 particle lifetime: if the object outlived its particles,
                // the freed places under the cap would be filled again.
                o.AddComponent<ParticleDestroyer>().lifeTime = 0.6f;
            }};
}

}  // namespace Game::MiniGameKit
