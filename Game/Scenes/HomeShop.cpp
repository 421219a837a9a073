// The home scene's shop and item dialogs, the present, the developer panel,
// and the wiring of every dialog's open and close buttons.

#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Game/Scenes/HomeParts.h"
#include "Game/Scenes/UiKit.h"
#include "Game/Scripts/Apply/ApplyBag.h"
#include "Game/Scripts/Apply/ApplyCloth.h"
#include "Game/Scripts/Apply/ApplyCoin.h"
#include "Game/Scripts/Apply/ApplyDailyReward.h"
#include "Game/Scripts/Apply/ApplyDiamond.h"
#include "Game/Scripts/Apply/ApplyGlasses.h"
#include "Game/Scripts/Apply/ApplyHat.h"
#include "Game/Scripts/Apply/ApplyRoom1Wall.h"
#include "Game/Scripts/Carousel.h"
#include "Game/Scripts/Changer/BagChanger.h"
#include "Game/Scripts/Changer/ClothChanger.h"
#include "Game/Scripts/Changer/GlassesChanger.h"
#include "Game/Scripts/Changer/HatChanger.h"
#include "Game/Scripts/Changer/Room1WallChanger.h"
#include "Game/Scripts/Click.h"
#include "Game/Scripts/Coin.h"
#include "Game/Scripts/Diamond.h"
#include "Game/Scripts/HitBlocker.h"
#include "Game/Scripts/Lock/LockBag.h"
#include "Game/Scripts/Lock/LockCloth.h"
#include "Game/Scripts/Lock/LockFood.h"
#include "Game/Scripts/Lock/LockGlasses.h"
#include "Game/Scripts/Lock/LockHat.h"
#include "Game/Scripts/Lock/LockRoom1Wall.h"
#include "Game/Scripts/Main/Present.h"
#include "Game/Scripts/Main/PresentController.h"
#include "Game/Scripts/Shop.h"

namespace Game {

using Engine::SceneObject;
using namespace UiKit;

namespace {

// Shows or hides `target` when `button` is clicked.
void ShowOnClick(SceneObject& button, SceneObject& target, bool show) {
    Engine::Ref<SceneObject> ref(target);
    button.GetComponent<Engine::Button>()->onClick.Add([ref, show] {
        if (SceneObject* t = ref.Get()) t->SetActive(show);
    });
}

// A button that opens or closes a dialog: it sets the hit blocking and clicks.
void BlockHits(SceneObject& button, bool block) {
    button.AddComponent<HitBlocker>().blockHit = block;
    button.AddComponent<Click>();
}

// A lock over an item button: shows the price while the item is not owned.
template <typename Lock>
Lock& AddLock(SceneObject& itemButton, const std::string& name, const ItemPrice& price) {
    const glm::vec2 size = itemButton.GetComponent<Engine::UiRect>()->size;
    SceneObject& lock = Panel(itemButton, name, {{0, 0}, size}, Palette::kLock, true, size.x * 0.28f);
    lock.GetComponent<Engine::Image>()->icon = "lock";
    lock.GetComponent<Engine::Image>()->iconColor = {1, 1, 1, 0.9f};
    // The price sits on a solid tag along the bottom, over whatever caption lies beneath.
    SceneObject& tag = Panel(lock, name + "Tag", {{0, size.y * 0.5f - 34}, {size.x - 16, 60}},
                             {0.30f, 0.26f, 0.38f, 1.0f}, false, 26.0f);
    Label(tag, name + "Price", std::to_string(price.amount), {{16, 0}, {size.x - 60, 56}}, 44.0f,
          {1, 1, 1, 1});
    Panel(tag, name + "Currency", {{-size.x * 0.5f + 44, 0}, {48, 48}}, {1, 1, 1, 0}, false, 0)
        .GetComponent<Engine::Image>()
        ->icon = price.currency == Currency::Diamond ? "diamond" : "coin";
    if constexpr (!std::is_same_v<Lock, LockFood>) lock.AddComponent<Engine::Button>();  // tapped to buy
    auto& l = lock.AddComponent<Lock>();
    l.price = price.amount;
    l.isCoin = price.currency == Currency::Coin;
    l.isDiamond = price.currency == Currency::Diamond;
    return l;
}

struct ItemDialog {
    SceneObject* dialog;
    SceneObject* grid;
    SceneObject* open;
    SceneObject* close;
};

ItemDialog MakeItemDialog(SceneObject& canvas, SceneObject& shopPanel, const std::string& family,
                          const std::string& title, const std::string& icon, int index) {
    const std::string dialogName = family + "Dialog";
    SceneObject& open =
        ButtonObject(shopPanel, "Open" + dialogName,
                     {{-330.0f + 330.0f * (index % 3), -60.0f + 300.0f * (index / 3)}, {280, 260}},
                     Palette::kSky, icon, title);
    SceneObject& dialog = Engine::Scene::Create(dialogName, &canvas);
    dialog.SetTag(dialogName);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, family + "Shade");
    SceneObject& panel =
        Panel(dialog, family + "Panel", {{0, 60}, {1000, 1360}}, Palette::kCream, true, 48.0f);
    Label(panel, family + "Title", title, {{0, -600}, {800, 90}}, 64.0f);
    SceneObject& close = ButtonObject(panel, "Close" + dialogName, {{-60, 60}, {110, 110}, {1.0f, 0.0f}},
                                      Palette::kRose, "close");
    dialog.SetActive(false);
    return {&dialog, &panel, &open, &close};
}

// Item button `id` of a grid of `columns`.
SceneObject& ItemButton(SceneObject& grid, const std::string& name, int id, int columns,
                        const std::string& icon, Engine::TextureRef swatch) {
    const float cell = columns >= 4 ? 220.0f : 280.0f;
    const int col = (id - 1) % columns, row = (id - 1) / columns;
    const float x = (col - (columns - 1) * 0.5f) * cell;
    const float y = -460.0f + row * cell;
    SceneObject& b = ButtonObject(grid, name, {{x, y}, {cell - 20, cell - 20}}, {1, 1, 1, 1}, icon);
    b.GetComponent<Engine::Image>()->texture = std::move(swatch);
    return b;
}

}  // namespace

void BuildHomeShop(SceneObject& canvas, HomeObjects& home) {
    const HomePrices& prices = Prices();

    // Counters and the changers that put the stored items on.
    home.coinCounter->AddComponent<Coin>();
    home.diamondCounter->AddComponent<Diamond>();

    SceneObject& duck = *home.duck;
    auto& cloth = duck.AddComponent<ClothChanger>();
    cloth.body = home.duckParts.body;
    Engine::TextureRef* clothTextures[] = {
        &cloth.cloth1Texture,  &cloth.cloth2Texture,  &cloth.cloth3Texture,  &cloth.cloth4Texture,
        &cloth.cloth5Texture,  &cloth.cloth6Texture,  &cloth.cloth7Texture,  &cloth.cloth8Texture,
        &cloth.cloth9Texture,  &cloth.cloth10Texture, &cloth.cloth11Texture, &cloth.cloth12Texture,
        &cloth.cloth13Texture, &cloth.cloth14Texture, &cloth.cloth15Texture, &cloth.cloth16Texture,
        &cloth.cloth17Texture, &cloth.cloth18Texture, &cloth.cloth19Texture, &cloth.cloth20Texture};
    for (int i = 1; i <= 20; ++i) *clothTextures[i - 1] = Art::ClothTexture(i);

    auto& glasses = duck.AddComponent<GlassesChanger>();
    std::vector<Engine::Ref<SceneObject>>* glassesLists[] = {
        &glasses.glasses2, &glasses.glasses3, &glasses.glasses4, &glasses.glasses5,
        &glasses.glasses6, &glasses.glasses7, &glasses.glasses8};
    for (int i = 2; i <= 8; ++i) {
        SceneObject& g = Engine::Scene::Create("DuckGlasses" + std::to_string(i), home.duckParts.head);
        Art::BuildGlasses(g, i);
        g.SetActive(false);
        glassesLists[i - 2]->push_back(&g);
    }
    auto& hat = duck.AddComponent<HatChanger>();
    Engine::Ref<SceneObject>* hats[] = {&hat.hat2, &hat.hat3, &hat.hat4, &hat.hat5};
    for (int i = 2; i <= 5; ++i) {
        SceneObject& h = Engine::Scene::Create("DuckHat" + std::to_string(i), home.duckParts.head);
        Art::BuildHat(h, i);
        h.SetActive(false);
        *hats[i - 2] = &h;
    }
    auto& bag = duck.AddComponent<BagChanger>();
    Engine::Ref<SceneObject>* bags[] = {&bag.bag2, &bag.bag3, &bag.bag4, &bag.bag5, &bag.bag6};
    for (int i = 2; i <= 6; ++i) {
        SceneObject& b = Engine::Scene::Create("DuckBag" + std::to_string(i), home.duckParts.body);
        Art::BuildBag(b, i);
        b.SetActive(false);
        *bags[i - 2] = &b;
    }
    auto& walls = home.house->AddComponent<Room1WallChanger>();
    walls.room1 = home.walls;
    Engine::TextureRef* wallTextures[] = {
        &walls.room1Wall1Texture,  &walls.room1Wall2Texture,  &walls.room1Wall3Texture,
        &walls.room1Wall4Texture,  &walls.room1Wall5Texture,  &walls.room1Wall6Texture,
        &walls.room1Wall7Texture,  &walls.room1Wall8Texture,  &walls.room1Wall9Texture,
        &walls.room1Wall10Texture, &walls.room1Wall11Texture, &walls.room1Wall12Texture,
        &walls.room1Wall13Texture, &walls.room1Wall14Texture, &walls.room1Wall15Texture,
        &walls.room1Wall16Texture, &walls.room1Wall17Texture, &walls.room1Wall18Texture,
        &walls.room1Wall19Texture, &walls.room1Wall20Texture};
    for (int i = 1; i <= 20; ++i) *wallTextures[i - 1] = Art::WallpaperTexture(i);

    // Food locks cover the dishes the player cannot afford.
    for (int i = 2; i <= 7; ++i)
        AddLock<LockFood>(*home.foodButtons[static_cast<size_t>(i - 1)], "LockFood" + std::to_string(i),
                          prices.food[static_cast<size_t>(i - 1)]);

    // The shop dialog opens the five item dialogs.
    SceneObject& shopDialog = Engine::Scene::Create("ShopDialog", &canvas);
    shopDialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    SceneObject& shopPanel =
        Panel(shopDialog, "ShopPanel", {{0, 230}, {1000, 760}}, Palette::kCream, true, 48.0f);
    Label(shopPanel, "ShopTitle", "Boutique", {{0, -300}, {800, 90}}, 64.0f);
    home.shopDialog = &shopDialog;
    SceneObject& shopButton = *home.mainButtons[0];
    auto& shop = shopButton.AddComponent<Shop>();
    shop.shopDialog = &shopDialog;
    shopButton.AddComponent<Click>();
    Engine::Ref<Shop> shopRef(shop);
    shopButton.GetComponent<Engine::Button>()->onClick.Add([shopRef] {
        if (Shop* s = shopRef.Get()) s->OnShopClick();
    });

    const ItemDialog clothD = MakeItemDialog(canvas, shopPanel, "Cloth", "Clothes", "cloth", 0);
    const ItemDialog glassesD = MakeItemDialog(canvas, shopPanel, "Glasses", "Glasses", "glasses", 1);
    const ItemDialog hatD = MakeItemDialog(canvas, shopPanel, "Hat", "Hats", "hat", 2);
    const ItemDialog bagD = MakeItemDialog(canvas, shopPanel, "Bag", "Bags", "bag", 3);
    const ItemDialog wallD = MakeItemDialog(canvas, shopPanel, "Room1Wall", "Wallpaper", "wallpaper", 4);
    home.dialogs.push_back(&shopDialog);
    for (const ItemDialog* d : {&clothD, &glassesD, &hatD, &bagD, &wallD}) {
        home.dialogs.push_back(d->dialog);
        ShowOnClick(*d->open, *d->dialog, true);
        BlockHits(*d->open, true);
        ShowOnClick(*d->close, *d->dialog, false);
        BlockHits(*d->close, false);
    }

    for (int i = 1; i <= 20; ++i) {
        SceneObject& b =
            ItemButton(*clothD.grid, "Cloth" + std::to_string(i), i, 4, "", Art::ClothTexture(i));
        b.AddComponent<ApplyCloth>().clothId = i;
        if (i > 1) AddLock<LockCloth>(b, "LockCloth" + std::to_string(i), prices.cloth[i - 1]).clothId = i;
    }
    for (int i = 1; i <= 8; ++i) {
        SceneObject& b = ItemButton(*glassesD.grid, "Glasses" + std::to_string(i), i, 4,
                                    i == 1 ? "none" : "glasses" + std::to_string(i), nullptr);
        b.AddComponent<ApplyGlasses>().glassesId = i;
        if (i > 1)
            AddLock<LockGlasses>(b, "LockGlasses" + std::to_string(i), prices.glasses[i - 1]).glassesId = i;
    }
    for (int i = 1; i <= 5; ++i) {
        SceneObject& b = ItemButton(*hatD.grid, "Hat" + std::to_string(i), i, 3,
                                    i == 1 ? "none" : "hat" + std::to_string(i), nullptr);
        b.AddComponent<ApplyHat>().hatId = i;
        if (i > 1) AddLock<LockHat>(b, "LockHat" + std::to_string(i), prices.hat[i - 1]).hatId = i;
    }
    for (int i = 1; i <= 6; ++i) {
        SceneObject& b = ItemButton(*bagD.grid, "Bag" + std::to_string(i), i, 3,
                                    i == 1 ? "none" : "bag" + std::to_string(i), nullptr);
        b.AddComponent<ApplyBag>().bagId = i;
        if (i > 1) AddLock<LockBag>(b, "LockBag" + std::to_string(i), prices.bag[i - 1]).bagId = i;
    }
    for (int i = 1; i <= 20; ++i) {
        SceneObject& b =
            ItemButton(*wallD.grid, "Room1Wall" + std::to_string(i), i, 4, "", Art::WallpaperTexture(i));
        b.AddComponent<ApplyRoom1Wall>().room1WallId = i;
        if (i > 1)
            AddLock<LockRoom1Wall>(b, "LockRoom1Wall" + std::to_string(i), prices.wall[i - 1]).room1WallId =
                i;
    }
    shopDialog.SetActive(false);
}

void BuildHomePresent(SceneObject& canvas, HomeObjects& home) {
    SceneObject& dialog = Engine::Scene::Create("DailyRewardDialog", &canvas);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, "RewardShade");
    SceneObject& panel = Panel(dialog, "RewardPanel", {{0, 0}, {860, 760}}, Palette::kCream, true, 48.0f);
    Label(panel, "RewardTitle", "A present for you!", {{0, -270}, {780, 90}}, 64.0f);
    Panel(panel, "RewardIcon", {{0, -40}, {240, 240}}, {1, 1, 1, 0}, false, 0)
        .GetComponent<Engine::Image>()
        ->icon = "diamond";
    SceneObject& collect =
        ButtonObject(panel, "CollectButton", {{0, 240}, {480, 170}}, Palette::kMint, "", "Collect +1");
    collect.AddComponent<ApplyDailyReward>().dailyRewardDialog = &dialog;
    home.dialogs.push_back(&dialog);
    dialog.SetActive(false);

    SceneObject& present = Engine::Scene::Create("Present");
    present.SetTag("Present");
    present.transform.localPosition = {1.05f, 0.0f, -0.7f};
    Art::BuildPresent(present);
    auto& box = present.AddComponent<Engine::BoxCollider>();
    box.center = {0.0f, 0.3f, 0.0f};
    box.size = {0.7f, 0.7f, 0.7f};
    present.AddComponent<Present>().presentDialog = &dialog;
    present.AddComponent<Carousel>();
    present.SetActive(false);

    SceneObject& controller = Engine::Scene::Create("PresentController");
    controller.AddComponent<PresentController>().present = &present;
}

void BuildDevPanel(SceneObject& canvas, HomeObjects&) {
    SceneObject& panel =
        Panel(canvas, "DevPanel", {{-90, 900}, {160, 340}, {1.0f, 0.0f}}, Palette::kCream, true);
    ButtonObject(panel, "GrantCoins", {{0, -80}, {130, 130}}, Palette::kLemon, "coin", "+100")
        .AddComponent<ApplyCoin>()
        .coinCount = 100;
    ButtonObject(panel, "GrantDiamonds", {{0, 80}, {130, 130}}, Palette::kSky, "diamond", "+5")
        .AddComponent<ApplyDiamond>()
        .diamondCount = 5;
}

void WireHomeDialogs(HomeObjects& home) {
    SceneObject& food = *home.mainButtons[2];
    SceneObject& game = *home.mainButtons[1];
    ShowOnClick(food, *home.foodDialog, true);
    BlockHits(food, true);
    ShowOnClick(*home.closeFoodDialog, *home.foodDialog, false);
    BlockHits(*home.closeFoodDialog, false);
    ShowOnClick(game, *home.gameDialog, true);
    BlockHits(game, true);
    ShowOnClick(*home.closeGameDialog, *home.gameDialog, false);
    BlockHits(*home.closeGameDialog, false);
}

}  // namespace Game
