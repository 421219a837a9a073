/*
 * Checks the icon pictures made by Icon and how the renderer gets hold of them. The first test
 * draws each glyph and coloured icon at least once and judges the raw RGBA bytes: how much is
 * covered, whether a glyph is white, and whether two icons share the same pixels. The others cover
 * unknown names, caching, and InstallIcons handing the same pictures to Engine::IconSource.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Game/Assets/Icons.h"

namespace Game::Art {
namespace {

const char* kGlyphs[] = {"food",  "game",  "wash",    "sleep", "shop", "close",     "world", "home",  "lock",
                         "music", "play",  "check",   "back",  "jump", "restart",   "fire",  "game1", "game2",
                         "game3", "cloth", "glasses", "hat",   "bag",  "wallpaper", "video"};
const char* kColoured[] = {"coin",  "diamond", "present", "star",  "heart", "dish1",
                           "dish2", "dish3",   "dish4",   "dish5", "dish6", "dish7"};

// Starts at byte 3, the alpha of the first RGBA pixel, and counts pixels more than half opaque.
size_t Covered(const Engine::Texture& t) {
    size_t n = 0;
    for (size_t i = 3; i < t.rgba.size(); i += 4) n += t.rgba[i] > 128;
    return n;
}

TEST(ArtIcons, EveryNamedIconIsDrawnAndDistinct) {
    std::set<std::vector<uint8_t>> seen;
    for (const char* name : kGlyphs) {
        Engine::IconPicture p = Icon(name);
        ASSERT_TRUE(p.texture) << name;
        EXPECT_FALSE(p.fullColour) << name;
        EXPECT_EQ(p.texture->width, 128);
        // A shape, not a blank or a full square.
        size_t covered = Covered(*p.texture);
        // Of 16384 pixels, more than 819 and fewer than 14745 must be covered.
        EXPECT_GT(covered, 128u * 128u / 20) << name;
        EXPECT_LT(covered, 128u * 128u * 9 / 10) << name;
        // Glyphs are white: the UI tints them.
        for (size_t i = 0; i < p.texture->rgba.size(); i += 4)
            if (p.texture->rgba[i + 3] > 200) {
                ASSERT_GE(p.texture->rgba[i], 250) << name;
            }
        // The set is shared with the coloured loop below, so a coloured icon that repeats a glyph
        // fails too.
        EXPECT_TRUE(seen.insert(p.texture->rgba).second) << name << " looks like another icon";
    }
    for (const char* name : kColoured) {
        Engine::IconPicture p = Icon(name);
        ASSERT_TRUE(p.texture) << name;
        EXPECT_TRUE(p.fullColour) << name;
        EXPECT_GT(Covered(*p.texture), 128u * 128u / 20) << name;
        EXPECT_TRUE(seen.insert(p.texture->rgba).second) << name << " looks like another icon";
    }
}

TEST(ArtIcons, UnknownNamesHaveNoPictureAndIconsAreCached) {
    // Names are case-sensitive, and dish0 and dish8 lie just outside dish1 to dish7.
    for (const char* name : {"", "dish0", "dish8", "Food", "no such icon"})
        EXPECT_FALSE(Icon(name).texture) << name;
    // Compares the texture handles, not the pixels, so an equal redrawn copy would fail.
    EXPECT_EQ(Icon("coin").texture, Icon("coin").texture);
}

TEST(ArtIcons, InstallMakesThemTheRenderersIcons) {
    InstallIcons();
    // Stops here if no source is set, since the next line calls it.
    ASSERT_TRUE(Engine::IconSource());
    EXPECT_EQ(Engine::IconSource()("diamond").texture, Icon("diamond").texture);
    EXPECT_FALSE(Engine::IconSource()("unknown").texture);
}

}  // namespace
}  // namespace Game::Art
