/*
 * Sets the table's size once at start and, on request, shows one dish while switching the
 * animation.
 */
#include "Game/Scripts/Table.h"

#include "Engine/Core/SceneObject.h"
#include "Game/Scripts/Growth.h"

namespace Game {

void Table::OnStart() {
    animator = GetComponent<Engine::AnimationPlayer>();
    // Dishes go in by id order, so SetFood finds dish 3 at foodAll[2].
    foodAll = {food1, food2, food3, food4, food5, food6, food7};
    CalculateTableScale();
}

void Table::CalculateTableScale() {
    GetTransform().SetLocalScale(Growth::ScaleForAge(MIN, MAX, INTERVAL));
}

void Table::SetFood(int foodId) {
    // All dishes are hidden first, so the previous one does not linger and an id outside 1 to 7
    // clears the table.
    for (auto& food : foodAll)
        if (auto* f = food.Get()) f->SetActive(false);
    if (foodId >= 1 && foodId <= 7)
        if (auto* f = foodAll[static_cast<size_t>(foodId - 1)].Get()) f->SetActive(true);
}

void Table::PlayTableAnimation(bool play, int foodId) {
    SetFood(foodId);
    if (auto* a = animator.Get()) a->SetBool("Table", play);
}

}  // namespace Game
