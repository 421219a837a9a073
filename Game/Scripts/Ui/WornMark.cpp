/*
 * Activates the mark whose one-based position equals the id; an id of 0 or beyond the list clears
 * them all.
 */
#include "Game/Scripts/Ui/WornMark.h"

namespace Game {

void WornMark::OnFrame() {
    const int id = wornId ? wornId() : 0;
    for (size_t i = 0; i < marks.size(); ++i)
        if (auto* m = marks[i].Get(); m && m->ActiveSelf() != (static_cast<int>(i) + 1 == id))
            m->SetActive(static_cast<int>(i) + 1 == id);
}

}  // namespace Game
