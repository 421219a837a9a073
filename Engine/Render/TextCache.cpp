/*
 * Turns strings into GL textures with SDL_ttf and keeps one picture per owner id, so an unchanged
 * label costs a lookup and a comparison. Init has to succeed first: until ready_ is set, Get
 * returns an empty entry and Measure {0, 0}. Get opens fonts on demand through Font, rasterises
 * the text and uploads it, stamping the entry with the current frame number. EndFrame advances
 * that number and sweeps out entries whose stamp is old. Get, EndFrame and the destructor make GL
 * calls, so they need the GL context current.
 */
#include "Engine/Render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "Engine/Log/Log.h"
#include "Engine/Render/GlUtil.h"

namespace Engine {
namespace {

const char* kRegular[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                          "/usr/share/fonts/TTF/DejaVuSans.ttf", "/usr/share/fonts/dejavu/DejaVuSans.ttf"};
const char* kBold[] = {"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
                       "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
                       "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf"};

// Opening the file is the test, so a path that exists but cannot be read is passed over. Empty
// when none opens.
std::string FirstReadable(const char* const* paths, size_t count) {
    for (size_t i = 0; i < count; ++i)
        if (SDL_RWops* f = SDL_RWFromFile(paths[i], "rb")) {
            SDL_RWclose(f);
            return paths[i];
        }
    return {};
}

// Index in the high half, generation in the low: {2, 5} gives 0x0000000200000005. Ids that share
// an index but differ in generation get separate entries.
uint64_t Key(ObjectId id) {
    return (uint64_t(id.index) << 32) | id.generation;
}

}  // namespace

TextCache::~TextCache() {
    for (auto& [key, e] : entries_)
        if (e.texture) glDeleteTextures(1, &e.texture);
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    // Init calls TTF_Quit itself when it finds no font, so ready_ keeps the calls paired. Fonts
    // are closed above, while SDL_ttf is still up.
    if (ready_) TTF_Quit();
}

bool TextCache::Init() {
    if (TTF_Init() != 0) {
        Log::Error(std::string("RENDER: cannot start SDL_ttf: ") + TTF_GetError());
        return false;
    }
    regularPath_ = FirstReadable(kRegular, std::size(kRegular));
    boldPath_ = FirstReadable(kBold, std::size(kBold));
    // Either face stands in for the other; after these two lines regularPath_ is empty only when
    // neither was found.
    if (boldPath_.empty()) boldPath_ = regularPath_;
    if (regularPath_.empty()) regularPath_ = boldPath_;
    if (regularPath_.empty()) {
        Log::Error("RENDER: DejaVu Sans not found (install fonts-dejavu-core); text is not drawn");
        TTF_Quit();
        return false;
    }
    ready_ = true;
    return true;
}

TTF_Font* TextCache::Font(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), pixelSize);
    if (!font) Log::Error(std::string("RENDER: cannot open the font: ") + TTF_GetError());
    // A failed open is stored as null too, so it is logged once per size and weight, not at every
    // call.
    fonts_[key] = font;
    return font;
}

const TextCache::Entry& TextCache::Get(ObjectId owner, const std::string& text, int pixelSize, bool bold,
                                       int maxWidth) {
    static const Entry kEmpty;
    if (!ready_ || text.empty() || pixelSize <= 0) return kEmpty;
    // Clamped before the comparison below: a request for 1000 is stored and matched as 400.
    pixelSize = std::clamp(pixelSize, 4, 400);
    Entry& e = entries_[Key(owner)];
    // Stamped before the hit test, so a label that never changes still counts as used.
    e.lastFrame = frame_;
    TTF_Font* font = Font(pixelSize, bold);
    if (!font) return kEmpty;
    if (e.texture && e.pixelSize == pixelSize && e.bold == bold && e.maxWidth == maxWidth && e.text == text)
        return e;
    // One line when it fits (or cannot break); wrapped at the rect's width otherwise.
    int wrap = 0;
    if (text.find('\n') != std::string::npos) wrap = std::max(maxWidth, 1);
    if (wrap == 0 && text.find(' ') != std::string::npos) {
        int w = 0, h = 0;
        // A 500 pixel text with spaces wraps in a 300 pixel rect; a single word that long stays on
        // one line.
        if (TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 && w > maxWidth) wrap = std::max(maxWidth, 1);
    }
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface =
        wrap ? TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrap))
             : TTF_RenderUTF8_Blended(font, text.c_str(), white);
    if (e.texture) glDeleteTextures(1, &e.texture);
    e.texture = 0;
    e.serial = ++serial_;
    e.text = text;
    e.pixelSize = pixelSize;
    e.bold = bold;
    e.wrapWidth = wrap;
    e.maxWidth = maxWidth;
    if (!surface) {
        Log::Error(std::string("RENDER: cannot render text: ") + TTF_GetError());
        e.width = e.height = 0;
        return e;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(surface);
    if (!rgba) return e;
    // Surface rows may be padded (pitch above w * 4), so they are copied into a tight buffer for
    // the upload.
    std::vector<uint8_t> pixels(size_t(rgba->w) * rgba->h * 4);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&pixels[size_t(y) * rgba->w * 4], static_cast<uint8_t*>(rgba->pixels) + y * rgba->pitch,
                    size_t(rgba->w) * 4);
    e.width = rgba->w;
    e.height = rgba->h;
    SDL_FreeSurface(rgba);
    e.texture = Gl::UploadPixels(e.width, e.height, pixels.data());
    return e;
}

std::pair<int, int> TextCache::Measure(const std::string& text, int pixelSize, bool bold) {
    int w = 0, h = 0;
    if (!ready_ || text.empty() || pixelSize <= 0) return {0, 0};
    TTF_Font* font = Font(std::clamp(pixelSize, 4, 400), bold);
    if (!font || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return {0, 0};
    return {w, h};
}

void TextCache::EndFrame() {
    ++frame_;
    if (frame_ % 300 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // With a sweep every 300 frames, an entry goes 601 to 900 frames after its last use.
        if (frame_ - it->second.lastFrame > 600) {
            if (it->second.texture) glDeleteTextures(1, &it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace Engine
