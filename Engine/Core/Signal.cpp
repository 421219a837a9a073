/*
 * Tells Signal::Emit whether to call a receiver; an object of neither type below passes merely by
 * being found.
 */
#include "Engine/Core/Signal.h"

#include "Engine/Core/SceneObject.h"

namespace Engine {

bool Receives(ObjectId receiver) {
    Object* o = ObjectDb::Lookup(receiver);
    if (!o) return false;
    if (auto* c = dynamic_cast<Component*>(o)) return !c->Destroying();
    if (auto* s = dynamic_cast<SceneObject*>(o)) return !s->Destroying();
    return true;
}

}  // namespace Engine
