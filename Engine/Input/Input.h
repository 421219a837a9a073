#pragma once
// TEMPORARY stand-in for the input facade (replaced by the real one on merge).
#include <glm/glm.hpp>
#include <vector>

namespace Engine {

enum class Key { Back, Up, Down, Left, Right, W, A, S, D, Space, F };

struct Touch {
    int pointerId = 0;
    glm::vec2 position{0.0f};
};

class Input {
public:
    static const std::vector<Touch>& Touches() { return touches(); }
    static glm::vec2 MousePosition() { return mouse(); }
    static bool Held(Key) { return false; }
    static bool Pressed(Key) { return false; }
    static void SetPointerLocked(bool locked) { lockedRef() = locked; }
    static bool PointerLocked() { return lockedRef(); }

    static std::vector<Touch>& touches() {
        static std::vector<Touch> t;
        return t;
    }
    static glm::vec2& mouse() {
        static glm::vec2 m{0.0f};
        return m;
    }

private:
    static bool& lockedRef() {
        static bool l = false;
        return l;
    }
};

}  // namespace Engine
