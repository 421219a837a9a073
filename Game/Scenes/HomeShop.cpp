// The home scene's shop and item dialogs, the present, the developer panel,
// and the wiring of every dialog's open and close buttons.

#include <string>
#include <type_traits>
#include <vector>

#include "Engine/Core/Runtime.h"
#include "Engine/Physics/Collider.h"
#include "Game/Assets/Thumbnail.h"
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
#include "Game/Scripts/Prefs.h"
#include "Game/Scripts/Shop.h"
#include "Game/Scripts/Ui/LockLook.h"
#include "Game/Scripts/Ui/PurchasePop.h"
#include "Game/Scripts/Ui/Shake.h"
#include "Game/Scripts/Ui/WornMark.h"

namespace Game {

using Engine::SceneObject;
using namespace UiKit;

namespace {

// Shows or hides `target` when `button` is clicked.
void ShowOnClick(SceneObject& button, SceneObject& target, bool show) {
    // The click handler outlives this build step, so it keeps a Ref and asks for the object at
    // click time; when Get() gives null the click does nothing.
    Engine::Ref<SceneObject> ref(target);
    button.GetComponent<Engine::Button>()->onClick.Add([ref, show] {
        if (SceneObject* t = ref.Get()) t->SetActive(show);
    });
}

// A button that opens or closes a dialog: it sets the hit blocking and clicks.
void BlockHits(SceneObject& button, bool block) {
    // Openers pass true and closers pass false. The two components belong together on a dialog
    // button; controls that need the hit blocking without Click, such as the item and food
    // buttons, add HitBlocker directly instead.
    button.AddComponent<HitBlocker>().blockHit = block;
    button.AddComponent<Click>();
}

// A lock over an item button: a light veil that takes the touch, a small
// padlock in the corner and the price along the bottom, so the item's picture
// stays in view. Food locks are only shown while the dish is too dear.
template <typename Lock>
Lock& AddLock(SceneObject& itemButton, const std::string& name, const ItemPrice& price) {
    // Food is the special case: its lock gets neither a Button nor a LockLook. The test is made at
    // compile time, so LockFood passes through the same template without those steps.
    constexpr bool isFood = std::is_same_v<Lock, LockFood>;
    // The lock copies the button's size, so the button must already have its UiRect. All the
    // measures below follow from it: a 260 unit food button and a 201 unit cloth tile get the same
    // layout in proportion.
    const glm::vec2 size = itemButton.GetComponent<Engine::UiRect>()->size;
    SceneObject& lock = Panel(itemButton, name, {{0, 0}, size}, Palette::kLock, true, size.x * 0.28f);
    // The padlock's side is 0.3 of the shorter edge and it is anchored to the top right corner,
    // with half its side plus 6 as the offset, which leaves a 6 unit margin. On a 260 unit button
    // that is a 78 unit badge centred 45 units in from both edges.
    const float side = std::min(size.x, size.y) * 0.3f;
    SceneObject& badge =
        Panel(lock, name + "Badge", {{-side * 0.5f - 6, side * 0.5f + 6}, {side, side}, {1, 0}},
              LockLook::kTooDear, false, side * 0.5f);
    badge.GetComponent<Engine::Image>()->icon = "lock";
    // The price sits on a solid tag along the bottom, over whatever caption lies beneath.
    SceneObject& tag = Panel(lock, name + "Tag", {{0, size.y * 0.5f - 34}, {size.x - 16, 60}},
                             LockLook::kTooDear, false, 26.0f);
    Label(tag, name + "Price", std::to_string(price.amount), {{16, 0}, {size.x - 76, 56}}, 44.0f,
          {1, 1, 1, 1});
    // Everything but Diamond gets the coin picture, so a Free price would look like a coin price.
    // The callers start at item 2, and from there on the price table holds just coins and
    // diamonds.
    Panel(tag, name + "Currency", {{-size.x * 0.5f + 44, 0}, {48, 48}}, {1, 1, 1, 0}, false, 0)
        .GetComponent<Engine::Image>()
        ->icon = price.currency == Currency::Diamond ? "diamond" : "coin";
    if constexpr (!isFood) lock.AddComponent<Engine::Button>();  // tapped to buy
    auto& l = lock.AddComponent<Lock>();
    // The lock takes the currency as two flags. At most one of them is true; a Free price would
    // leave both false.
    l.price = price.amount;
    l.isCoin = price.currency == Currency::Coin;
    l.isDiamond = price.currency == Currency::Diamond;
    // LockLook works on parts of both objects: the tag and badge of the lock, and the Shake and
    // PurchasePop of the item button beneath. ItemButton adds those two, so it has to run before
    // AddLock or the lookups here find nothing to link.
    if constexpr (!isFood) {
        auto& look = lock.AddComponent<LockLook>();
        look.price = price.amount;
        look.isCoin = l.isCoin;
        look.isDiamond = l.isDiamond;
        look.tag = tag.GetComponent<Engine::Image>();
        look.badge = badge.GetComponent<Engine::Image>();
        look.shake = itemButton.GetComponent<Shake>();
        look.pop = itemButton.GetComponent<PurchasePop>();
    }
    // The lock goes back to the caller because the item's id lives in a differently named field
    // for each family (clothId, hatId and so on) and is set there.
    return l;
}

// What MakeItemDialog hands to ItemButton, MarkWorn and the wiring loop. The pointers are borrowed
// from the scene and used during the build; `grid` is the dialog's panel itself, so tile positions
// are relative to the panel's centre.
struct ItemDialog {
    SceneObject* dialog;
    SceneObject* grid;
    SceneObject* open;
    SceneObject* close;
    int columns;
    float cell;
    float gridTop;  // panel-local y of the first row's top edge
};

// The dialog of one family: a title band over a grid of `count` tiles, the
// panel as tall as its rows.
ItemDialog MakeItemDialog(SceneObject& canvas, SceneObject& shopPanel, const std::string& family,
                          const std::string& title, const std::string& icon, int index, int count) {
    const std::string dialogName = family + "Dialog";
    // Openers fill the shop panel three to a row by `index`. Index 3 (bags) gives column 0 and row
    // 1, so x = -310 and y = -90 + 290 = 200. Two families with the same index would lie on top of
    // each other.
    SceneObject& open =
        ButtonObject(shopPanel, "Open" + dialogName,
                     {{-310.0f + 310.0f * (index % 3), -90.0f + 290.0f * (index / 3)}, {270, 260}},
                     Palette::kSky, icon, title);
    // Up to 6 items use 3 wide columns (3 * 290 = 870) and more use 4 narrower ones (4 * 225 =
    // 900); both fit the 1000 unit panel.
    const int columns = count > 9 ? 4 : count > 6 ? 4 : 3;
    const float cell = columns >= 4 ? 225.0f : 290.0f;
    // Division rounded up, so a part-filled last row still gets its height. 5 hats in 3 columns
    // make (5 + 2) / 3 = 2 rows, and 20 clothes in 4 columns make 23 / 4 = 5 rows, which gives a
    // height of 190 + 1125 + 50 = 1365.
    const int rows = (count + columns - 1) / columns;
    constexpr float kTitleBand = 190.0f, kBottom = 50.0f;
    const float height = kTitleBand + rows * cell + kBottom;
    SceneObject& dialog = Engine::Scene::Create(dialogName, &canvas);
    dialog.SetTag(dialogName);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, family + "Shade");
    SceneObject& panel = DialogPanel(dialog, family + "Panel", {{0, 40}, {1000, height}});
    Label(panel, family + "Title", title, {{0, -height * 0.5f + 95.0f}, {680, 90}}, 64.0f);
    // BuildHomeAds finds this button by the name "Close" plus the dialog's name. With another name
    // the search returns null and closing this dialog would no longer be bound to bring the banner
    // back.
    SceneObject& close = ButtonObject(panel, "Close" + dialogName, {{-70, 70}, {110, 110}, {1.0f, 0.0f}},
                                      Palette::kRose, "close");
    dialog.SetActive(false);
    return {&dialog, &panel, &open, &close, columns, cell, -height * 0.5f + kTitleBand};
}

// Item button `id` of a dialog's grid: its picture, a mark shown while it is
// worn, and the motions of buying (a shake, a pop).
SceneObject& ItemButton(const ItemDialog& d, const std::string& name, int id, const std::string& icon,
                        Engine::TextureRef picture, WornMark& worn) {
    // Ids start at 1 and fill the grid row by row, with the columns centred on the panel. In the
    // clothes dialog (4 columns, cell 225, gridTop -492.5) id 6 lands in column 1, row 1: x = (1 -
    // 1.5) * 225 = -112.5 and y = -492.5 + 1.5 * 225 = -155.
    const int col = (id - 1) % d.columns, row = (id - 1) / d.columns;
    const float x = (col - (d.columns - 1) * 0.5f) * d.cell;
    const float y = d.gridTop + (row + 0.5f) * d.cell;
    // The tile is 24 units smaller than its cell, which is the gap between neighbours.
    const float side = d.cell - 24.0f;
    SceneObject& b = ButtonObject(*d.grid, name, {{x, y}, {side, side}}, {1, 1, 1, 1}, icon);
    auto& image = *b.GetComponent<Engine::Image>();
    // The picture may be empty: item 1 of glasses, hats and bags has no model to show and relies
    // on the "none" icon instead.
    image.texture = std::move(picture);
    image.iconColor = {0.62f, 0.58f, 0.68f, 1.0f};  // "none" reads as an empty choice
    b.AddComponent<Shake>();
    // The mark starts hidden and is registered with the dialog's WornMark. Marks are appended in
    // call order, so building the tiles from id 1 upwards puts the mark of item `id` at index id -
    // 1; skipping or reordering ids would shift them.
    SceneObject& mark = Panel(b, name + "Worn", {{26, 26}, {64, 64}, {0, 0}}, Palette::kMint, false, 32.0f);
    mark.GetComponent<Engine::Image>()->icon = "check";
    mark.GetComponent<Engine::Image>()->iconColor = Palette::kInk;
    mark.SetActive(false);
    worn.marks.emplace_back(&mark);
    // The purchase pop: the price rising from the tile, and a burst of sparks.
    auto& pop = b.AddComponent<PurchasePop>();
    // The six sparks share one name, so they can't be told apart by a lookup; PurchasePop reaches
    // them through its list. They and the price label stay inactive until the pop needs them.
    for (int i = 0; i < 6; ++i) {
        SceneObject& spark = Panel(b, name + "Spark", {{0, 0}, {46, 46}}, {1, 1, 1, 0}, false, 0.0f);
        spark.GetComponent<Engine::Image>()->icon = "star";
        spark.SetActive(false);
        pop.sparks.emplace_back(&spark);
    }
    Engine::Text& price =
        Label(b, name + "Pop", "", {{0, -side * 0.25f}, {side + 60, 80}}, 60.0f, {0.86f, 0.25f, 0.35f, 1.0f});
    price.Owner().SetActive(false);
    pop.label = &price.Owner();
    return b;
}

// Takes a function instead of an id, so the stored choice can be read again whenever it is needed
// and not just as it was during the build. It must run before the family's tiles are made, since
// ItemButton adds their marks to the component returned here.
WornMark& MarkWorn(const ItemDialog& d, int (*wornId)()) {
    auto& worn = d.dialog->AddComponent<WornMark>();
    worn.wornId = wornId;
    return worn;
}

// Runs the shop's own click, so its `active` record follows what is shown.
void ShopClickOn(SceneObject& button, Shop& shop) {
    // Shared by the Shop button, the shop's close button and the five item dialog openers, so they
    // go through one handler and none of them sets the shop dialog's visibility behind the Shop's
    // back.
    Engine::Ref<Shop> ref(shop);
    button.GetComponent<Engine::Button>()->onClick.Add([ref] {
        if (Shop* s = ref.Get()) s->OnShopClick();
    });
}

}  // namespace

// Runs after BuildRoom, BuildHud and BuildFoodDialog, because it uses the duck and its parts, the
// house and walls, the counters, the main buttons and the food buttons without null checks. It
// leaves home.shopDialog set and six dialogs appended to home.dialogs, which BuildHomeAds reads
// later.
void BuildHomeShop(SceneObject& canvas, HomeObjects& home) {
    const HomePrices& prices = Prices();

    // Counters and the changers that put the stored items on.
    home.coinCounter->AddComponent<Coin>();
    home.diamondCounter->AddComponent<Diamond>();

    SceneObject& duck = *home.duck;
    auto& cloth = duck.AddComponent<ClothChanger>();
    cloth.body = home.duckParts.body;
    // The changer has one named field per texture, so this table gives them an index: slot i - 1
    // belongs to cloth i. The order must follow the ids, and the table's length must match the
    // loop's limit of 20, or a tile would show one cloth and the duck would wear another.
    Engine::TextureRef* clothTextures[] = {
        &cloth.cloth1Texture,  &cloth.cloth2Texture,  &cloth.cloth3Texture,  &cloth.cloth4Texture,
        &cloth.cloth5Texture,  &cloth.cloth6Texture,  &cloth.cloth7Texture,  &cloth.cloth8Texture,
        &cloth.cloth9Texture,  &cloth.cloth10Texture, &cloth.cloth11Texture, &cloth.cloth12Texture,
        &cloth.cloth13Texture, &cloth.cloth14Texture, &cloth.cloth15Texture, &cloth.cloth16Texture,
        &cloth.cloth17Texture, &cloth.cloth18Texture, &cloth.cloth19Texture, &cloth.cloth20Texture};
    for (int i = 1; i <= 20; ++i) *clothTextures[i - 1] = Art::ClothTexture(i);

    auto& glasses = duck.AddComponent<GlassesChanger>();
    // Item 1 means no glasses and has no model, so the table starts at item 2 and is indexed with
    // i - 2: glasses 2 goes to slot 0 and glasses 8 to slot 6. Unlike a hat or bag, a pair of
    // glasses is held as a list of objects.
    std::vector<Engine::Ref<SceneObject>>* glassesLists[] = {
        &glasses.glasses2, &glasses.glasses3, &glasses.glasses4, &glasses.glasses5,
        &glasses.glasses6, &glasses.glasses7, &glasses.glasses8};
    for (int i = 2; i <= 8; ++i) {
        // Parented to the head so that the glasses move with it. The name matters too: the item
        // dialog below looks the model up by it to make the tile's thumbnail, and a mismatch would
        // leave the tile without a picture.
        SceneObject& g = Engine::Scene::Create("DuckGlasses" + std::to_string(i), home.duckParts.head);
        Art::BuildGlasses(g, i);
        g.SetActive(false);
        glassesLists[i - 2]->push_back(&g);
    }
    auto& hat = duck.AddComponent<HatChanger>();
    // Same offset as the glasses, with a single object for each hat: hat 2 is slot 0 and hat 5 is
    // slot 3.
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
        // Bags hang from the body, not the head, and the thumbnail lookup for the bag tiles
        // searches under the body to match.
        SceneObject& b = Engine::Scene::Create("DuckBag" + std::to_string(i), home.duckParts.body);
        Art::BuildBag(b, i);
        b.SetActive(false);
        *bags[i - 2] = &b;
    }
    auto& walls = home.house->AddComponent<Room1WallChanger>();
    walls.room1 = home.walls;
    // As with the clothes, slot i - 1 belongs to wallpaper i and item 1 has a texture of its own.
    // This changer sits on the house, since it is the room that changes and not the duck.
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

    // The shop dialog opens the five item dialogs. Its shade leaves the main
    // buttons free: the Shop button closes it again (so does its own close button).
    SceneObject& shopDialog = Engine::Scene::Create("ShopDialog", &canvas);
    shopDialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    // Between the counters' row (left free: music, counters) and the main buttons' row.
    constexpr float kShadeTop = 320.0f, kShadeBottom = 1650.0f;
    // Here the shade is a strip measured from the top of the canvas instead of a full Shade:
    // centre (320 + 1650) / 2 = 985 and height 1650 - 320 = 1330. Moving the counters or the main
    // buttons means adjusting these limits.
    Panel(shopDialog, "ShopShade",
          {{0, (kShadeTop + kShadeBottom) * 0.5f},
           {Engine::Canvas::kWidth, kShadeBottom - kShadeTop},
           {0.5f, 0.0f}},
          Palette::kShade, true, 0.0f);
    SceneObject& shopPanel = DialogPanel(shopDialog, "ShopPanel", {{0, 200}, {1000, 800}});
    Label(shopPanel, "ShopTitle", "Boutique", {{0, -310}, {680, 90}}, 64.0f);
    SceneObject& closeShop = ButtonObject(shopPanel, "CloseShopDialog", {{-70, 70}, {110, 110}, {1.0f, 0.0f}},
                                          Palette::kRose, "close");
    home.shopDialog = &shopDialog;
    SceneObject& shopButton = *home.mainButtons[0];
    auto& shop = shopButton.AddComponent<Shop>();
    shop.shopDialog = &shopDialog;
    shopButton.AddComponent<Click>();
    ShopClickOn(shopButton, shop);
    // The Shop button both opens and closes: its blocker takes the shop's new state.
    auto& shopBlocker = shopButton.AddComponent<HitBlocker>();
    {
        Engine::Ref<Shop> shopRef(shop);
        Engine::Ref<HitBlocker> blockerRef(shopBlocker);
        // Added after ShopClickOn on purpose: handlers that run in the order they were added let
        // the shop update `active` first, and this one then copies the result. Put before it, the
        // blocker would get the state from before the click.
        shopButton.GetComponent<Engine::Button>()->onClick.Add([shopRef, blockerRef] {
            if (Shop* s = shopRef.Get())
                if (HitBlocker* b = blockerRef.Get()) b->blockHit = s->active;
        });
    }
    // This button lies inside the shop dialog, so it can be clicked only while the shop is open,
    // when the shop's click is a closing one. That is why its blocker can have a fixed value where
    // the Shop button's must follow the state.
    ShopClickOn(closeShop, shop);
    BlockHits(closeShop, false);

    // The fifth argument is the opener's place in the shop panel and the last is the number of
    // tiles to make room for. That count has to agree with the family's loop below and with its
    // array in HomePrices; a larger loop would run past the panel and the prices.
    const ItemDialog clothD = MakeItemDialog(canvas, shopPanel, "Cloth", "Clothes", "cloth", 0, 20);
    const ItemDialog glassesD = MakeItemDialog(canvas, shopPanel, "Glasses", "Glasses", "glasses", 1, 8);
    const ItemDialog hatD = MakeItemDialog(canvas, shopPanel, "Hat", "Hats", "hat", 2, 5);
    const ItemDialog bagD = MakeItemDialog(canvas, shopPanel, "Bag", "Bags", "bag", 3, 6);
    const ItemDialog wallD = MakeItemDialog(canvas, shopPanel, "Room1Wall", "Wallpaper", "wallpaper", 4, 20);
    home.dialogs.push_back(&shopDialog);
    for (const ItemDialog* d : {&clothD, &glassesD, &hatD, &bagD, &wallD}) {
        home.dialogs.push_back(d->dialog);
        // An item dialog opened from the shop takes the shop's place.
        ShowOnClick(*d->open, *d->dialog, true);
        ShopClickOn(*d->open, shop);
        BlockHits(*d->open, true);
        ShowOnClick(*d->close, *d->dialog, false);
        BlockHits(*d->close, false);
    }

    // Choosing an item closes its dialog: touches reach the duck and the present again.
    const auto chosen = [](SceneObject& b) { b.AddComponent<HitBlocker>().blockHit = false; };
    // The three families with models share everything but the turn: 18 for glasses, 20 for hats
    // and 90 for bags.
    const auto view = [](float yaw) { return Art::ThumbnailView{yaw, 12.0f, 128}; };
    WornMark& clothWorn = MarkWorn(clothD, &Prefs::GetClothId);
    for (int i = 1; i <= 20; ++i) {
        SceneObject& b =
            ItemButton(clothD, "Cloth" + std::to_string(i), i, "", Art::ClothTexture(i), clothWorn);
        b.AddComponent<ApplyCloth>().clothId = i;
        chosen(b);
        // The lock comes last, when the tile has its picture, mark and motions to link to. Prices
        // are stored at id - 1, so cloth 2 reads index 1 (20 coins), cloth 17 reads index 16 (20 +
        // 10 * 15 = 170 coins) and cloth 18 reads index 17 (3 diamonds). Item 1 is owned and gets
        // no lock.
        if (i > 1) AddLock<LockCloth>(b, "LockCloth" + std::to_string(i), prices.cloth[i - 1]).clothId = i;
    }
    WornMark& glassesWorn = MarkWorn(glassesD, &Prefs::GetGlassesId);
    for (int i = 1; i <= 8; ++i) {
        // Declared inside the loop so that each tile starts with an empty picture. The thumbnail
        // is taken from the model made for the duck above, so the models must exist before this
        // dialog is filled.
        Engine::TextureRef picture;
        if (i > 1)
            if (SceneObject* worn = home.duckParts.head->Child("DuckGlasses" + std::to_string(i)))
                picture = Art::Thumbnail(*worn, "glasses" + std::to_string(i), view(18.0f));
        SceneObject& b = ItemButton(glassesD, "Glasses" + std::to_string(i), i, i == 1 ? "none" : "",
                                    std::move(picture), glassesWorn);
        b.AddComponent<ApplyGlasses>().glassesId = i;
        chosen(b);
        if (i > 1)
            AddLock<LockGlasses>(b, "LockGlasses" + std::to_string(i), prices.glasses[i - 1]).glassesId = i;
    }
    WornMark& hatWorn = MarkWorn(hatD, &Prefs::GetHatId);
    for (int i = 1; i <= 5; ++i) {
        Engine::TextureRef picture;
        if (i > 1)
            if (SceneObject* worn = home.duckParts.head->Child("DuckHat" + std::to_string(i)))
                picture = Art::Thumbnail(*worn, "hat" + std::to_string(i), view(20.0f));
        SceneObject& b =
            ItemButton(hatD, "Hat" + std::to_string(i), i, i == 1 ? "none" : "", std::move(picture), hatWorn);
        b.AddComponent<ApplyHat>().hatId = i;
        chosen(b);
        if (i > 1) AddLock<LockHat>(b, "LockHat" + std::to_string(i), prices.hat[i - 1]).hatId = i;
    }
    WornMark& bagWorn = MarkWorn(bagD, &Prefs::GetBagId);
    for (int i = 1; i <= 6; ++i) {
        Engine::TextureRef picture;
        if (i > 1)
            if (SceneObject* worn = home.duckParts.body->Child("DuckBag" + std::to_string(i)))
                picture = Art::Thumbnail(*worn, "bag" + std::to_string(i), view(90.0f));
        SceneObject& b =
            ItemButton(bagD, "Bag" + std::to_string(i), i, i == 1 ? "none" : "", std::move(picture), bagWorn);
        b.AddComponent<ApplyBag>().bagId = i;
        chosen(b);
        if (i > 1) AddLock<LockBag>(b, "LockBag" + std::to_string(i), prices.bag[i - 1]).bagId = i;
    }
    WornMark& wallWorn = MarkWorn(wallD, &Prefs::GetRoom1WallId);
    for (int i = 1; i <= 20; ++i) {
        SceneObject& b =
            ItemButton(wallD, "Room1Wall" + std::to_string(i), i, "", Art::WallpaperTexture(i), wallWorn);
        b.AddComponent<ApplyRoom1Wall>().room1WallId = i;
        chosen(b);
        if (i > 1)
            AddLock<LockRoom1Wall>(b, "LockRoom1Wall" + std::to_string(i), prices.wall[i - 1]).room1WallId =
                i;
    }
    shopDialog.SetActive(false);
}

// Needs home.presentController to exist already. The reward dialog has no close button of its own;
// Collect is the control here that ends it.
void BuildHomePresent(SceneObject& canvas, HomeObjects& home) {
    SceneObject& dialog = Engine::Scene::Create("DailyRewardDialog", &canvas);
    dialog.AddComponent<Engine::UiRect>().size = {Engine::Canvas::kWidth, Engine::Canvas::kHeight};
    Shade(dialog, "RewardShade");
    SceneObject& panel = DialogPanel(dialog, "RewardPanel", {{0, 0}, {860, 760}});
    Label(panel, "RewardTitle", "A present for you!", {{0, -270}, {780, 90}}, 64.0f);
    Panel(panel, "RewardIcon", {{0, -40}, {240, 240}}, {1, 1, 1, 0}, false, 0)
        .GetComponent<Engine::Image>()
        ->icon = "diamond";
    // BuildHomeAds searches the dialogs for the name "CollectButton" to bring the banner back
    // after collecting, so the name has to stay the same in both places.
    SceneObject& collect =
        ButtonObject(panel, "CollectButton", {{0, 240}, {480, 170}}, Palette::kMint, "", "Collect +1");
    collect.AddComponent<ApplyDailyReward>().dailyRewardDialog = &dialog;
    // Closing the reward dialog lets touches reach the duck again.
    collect.AddComponent<HitBlocker>().blockHit = false;
    home.dialogs.push_back(&dialog);
    dialog.SetActive(false);

    SceneObject& present = Engine::Scene::Create("Present");
    present.SetTag("Present");
    present.transform.localPosition = {0.95f, 0.0f, -1.05f};
    Art::BuildPresent(present);
    // The box reaches slightly below the floor and above the middle of the present: centre 0.3 and
    // height 0.7 cover y from -0.05 to 0.65.
    auto& box = present.AddComponent<Engine::BoxCollider>();
    box.center = {0.0f, 0.3f, 0.0f};
    box.size = {0.7f, 0.7f, 0.7f};
    present.AddComponent<Present>().presentDialog = &dialog;
    present.AddComponent<Carousel>();
    present.SetActive(false);

    // NOTE: the controller object is made first of all (see BuildHomeScene), so the
    // present is shown before any hit blocker starts and looks it up.
    home.presentController->AddComponent<PresentController>().present = &present;
}

void BuildDevPanel(SceneObject& canvas, HomeObjects&) {
    // Anchored to the right edge of the canvas: 160 wide and centred 90 units in, it spans from
    // 170 to 10 units off the edge. BuildHomeScene calls this only when settings.dev is set.
    SceneObject& panel =
        Panel(canvas, "DevPanel", {{-90, 900}, {160, 340}, {1.0f, 0.0f}}, Palette::kCream, true);
    ButtonObject(panel, "GrantCoins", {{0, -80}, {130, 130}}, Palette::kLemon, "coin", "+100")
        .AddComponent<ApplyCoin>()
        .coinCount = 100;
    ButtonObject(panel, "GrantDiamonds", {{0, 80}, {130, 130}}, Palette::kSky, "diamond", "+5")
        .AddComponent<ApplyDiamond>()
        .diamondCount = 5;
}

// Handles the food and game dialogs, so both must have been built. The shop and item dialogs are
// wired in BuildHomeShop, and the buttons at index 3 and 4 (Wash and Sleep) open no dialog.
void WireHomeDialogs(HomeObjects& home) {
    SceneObject& food = *home.mainButtons[2];
    SceneObject& game = *home.mainButtons[1];
    ShowOnClick(food, *home.foodDialog, true);
    BlockHits(food, true);
    for (SceneObject* dish : home.foodButtons)  // feeding closes the dialog
        if (dish) dish->AddComponent<HitBlocker>().blockHit = false;
    // Closing undoes both halves of opening: the dialog is hidden and the blocker is set back to
    // false. Leaving out the second half would keep hits blocked with no dialog on screen.
    ShowOnClick(*home.closeFoodDialog, *home.foodDialog, false);
    BlockHits(*home.closeFoodDialog, false);
    ShowOnClick(game, *home.gameDialog, true);
    BlockHits(game, true);
    ShowOnClick(*home.closeGameDialog, *home.gameDialog, false);
    BlockHits(*home.closeGameDialog, false);
}

}  // namespace Game
