/*
 * Switches glasses by hiding everything in one flat list and then activating the group the id
 * selects from a table of member pointers. Startup builds the flat list from that same table, so a
 * group added there is also hidden.
 */
#include "Game/Scripts/Changer/GlassesChanger.h"

#include "Game/Scripts/Prefs.h"

namespace Game {

namespace {
using List = std::vector<Engine::Ref<Engine::SceneObject>>;
// The table starts at glasses2, hence the offset of 2: glassesId 5 reads kGlasses[3], which is
// glasses5.
constexpr List GlassesChanger::*kGlasses[7] = {&GlassesChanger::glasses2, &GlassesChanger::glasses3,
                                               &GlassesChanger::glasses4, &GlassesChanger::glasses5,
                                               &GlassesChanger::glasses6, &GlassesChanger::glasses7,
                                               &GlassesChanger::glasses8};
}  // namespace

void GlassesChanger::OnStart() {
    for (auto list : kGlasses)
        for (const auto& object : this->*list) glassesAll.push_back(object);
    SetGlasses(Prefs::GetGlassesId());
}

void GlassesChanger::SetGlasses(int glassesId) {
    ShowGlasses(glassesId);
    Prefs::SetGlassesId(glassesId);
}

void GlassesChanger::ShowGlasses(int glassesId) {
    for (const auto& object : glassesAll)
        if (auto* o = object.Get()) o->SetActive(false);
    if (glassesId >= 2 && glassesId <= 8)
        for (const auto& object : this->*kGlasses[glassesId - 2])
            if (auto* o = object.Get()) o->SetActive(true);
}

}  // namespace Game
