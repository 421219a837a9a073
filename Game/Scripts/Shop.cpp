/*
 * Keeps one flag and pushes it to the dialog at start and after each click.
 */
#include "Game/Scripts/Shop.h"

namespace Game {

void Shop::OnStart() {
    if (auto* dialog = shopDialog.Get()) dialog->SetActive(active);
}

void Shop::OnShopClick() {
    active = !active;
    if (auto* dialog = shopDialog.Get()) dialog->SetActive(active);
}

}  // namespace Game
