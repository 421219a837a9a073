/*
 * Counts frame time from zero on entry, and on each update past TABLE_TIME tells the Table
 * component of the tagged object to stop its animation; a missing object or component is ignored.
 */
#include "Game/Scripts/Behavior/TableBehavior.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/Time.h"
#include "Game/Scripts/Table.h"

namespace Game {

void TableBehavior::OnStateEnter(Engine::AnimationPlayer&) {
    time = 0.0f;
    table = Engine::Scene::FindWithTag("Table");
}

void TableBehavior::OnStateUpdate(Engine::AnimationPlayer&) {
    time += Engine::Time::FrameDelta();
    if (time > TABLE_TIME)
        if (auto* t = table.Get())
            if (auto* component = t->GetComponent<Table>()) component->PlayTableAnimation(false, 0);
}

}  // namespace Game
