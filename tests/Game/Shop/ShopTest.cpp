/*
 * Tests the button script that shows and hides the shop dialog. A small home scene wires a
 * button's click to the script, and the tests tap it and read the dialog's own active state. They
 * show that the script flips a record of its own and applies that to the dialog, whatever the
 * dialog's state was.
 */
#include <gtest/gtest.h>

#include "Game/Scripts/Shop.h"
#include "tests/Game/Apply/SceneKit.h"
#include "tests/Game/GameFixture.h"

namespace GameTest {
namespace {

using Engine::SceneObject;

class ShopTest : public GameFixture {
protected:
    void LoadHome() {
        // Replaces the game's own home scene for this test.
        runtime.RegisterScene(0, "Home", [this] {
            auto& canvas = Kit::Canvas(runtime);
            dialog = &Kit::UiObject(runtime, canvas, "ShopDialog", {0, 300}, {600, 600}, false);
            button = &Kit::UiObject(runtime, canvas, "Shop", {0, -700});
            auto& shop = button->AddComponent<Game::Shop>();
            shop.shopDialog = dialog;
            button->GetComponent<Engine::Button>()->onClick.Add(shop, [&shop] { shop.OnShopClick(); });
        });
        runtime.LoadSceneNow(0);
        Frames(1);
    }
    // Both pointers are set by the scene builder, so they are valid only after LoadHome and point
    // to new objects after a second call.
    SceneObject* dialog = nullptr;
    SceneObject* button = nullptr;
};

TEST_F(ShopTest, ClicksShowAndHideTheDialogWhichIsHiddenAfterEveryLoad) {
    LoadHome();
    EXPECT_FALSE(dialog->ActiveSelf());
    Tap(*button);
    EXPECT_TRUE(dialog->ActiveSelf());
    Tap(*button);
    EXPECT_FALSE(dialog->ActiveSelf());
    Tap(*button);
    ASSERT_TRUE(dialog->ActiveSelf());
    // The third tap left the dialog shown, so this load would reveal a state carried over from the
    // old scene.
    LoadHome();
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(ShopTest, ItsOwnRecordDecidesNotTheDialog) {
    LoadHome();
    dialog->SetActive(true);  // shown by something else
    Tap(*button);             // `active` was false: now true
    EXPECT_TRUE(dialog->ActiveSelf());
    dialog->SetActive(false);
    Tap(*button);  // `active` was true: now false
    EXPECT_FALSE(dialog->ActiveSelf());
}

TEST_F(ShopTest, NoDialogSetIsHarmless) {
    Game::Shop* shop;
    {
        Engine::BuildScope scope;
        shop = &runtime.CreateObject("Shop").AddComponent<Game::Shop>();
    }
    Frames(1);
    // The record still flips to true when there is no dialog to apply it to.
    shop->OnShopClick();
    EXPECT_TRUE(shop->active);
}

}  // namespace
}  // namespace GameTest
