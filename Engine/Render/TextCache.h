#pragma once
// Text textures rendered with SDL2_ttf (DejaVu Sans), one per Text component,
// re-rendered only when its text, pixel size or wrap width changes. Entries of
// destroyed or long-unused labels are dropped.

#include <map>
#include <string>
#include <unordered_map>

#include "Engine/Core/Object.h"
#include "Engine/Render/GlApi.h"

typedef struct _TTF_Font TTF_Font;

namespace Engine {

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // Opens the fonts; logs and returns false when they cannot be used (text is then not drawn).
    bool Init();

    struct Entry {
        std::string text;
        int pixelSize = 0;
        bool bold = false;
        int wrapWidth = 0;  // 0: one line
        int maxWidth = 0;
        GLuint texture = 0;
        int width = 0, height = 0;
        uint64_t lastFrame = 0;
        uint64_t serial = 0;  // a new one with every new picture (GL may hand out a freed texture name again)
    };
    // The texture for `owner`'s label (empty entry for an empty text or no fonts).
    const Entry& Get(ObjectId owner, const std::string& text, int pixelSize, bool bold, int maxWidth);
    // The size of `text` drawn on one line at `pixelSize` ({0, 0} without fonts).
    std::pair<int, int> Measure(const std::string& text, int pixelSize, bool bold);
    // Once a frame: drops entries unused for a while.
    void EndFrame();

private:
    TTF_Font* Font(int pixelSize, bool bold);

    bool ready_ = false;
    std::string regularPath_, boldPath_;
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::unordered_map<uint64_t, Entry> entries_;
    uint64_t frame_ = 0;
    uint64_t serial_ = 0;
};

}  // namespace Engine
