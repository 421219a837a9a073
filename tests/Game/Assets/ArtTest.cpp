#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>
#include <string>

#include "Engine/Core/Runtime.h"
#include "Game/Assets/Art.h"
#include "Game/Assets/ArtDuckFace.h"
#include "Game/Assets/ArtKit.h"
#include "Game/Assets/Textures.h"

namespace Game::Art {
namespace {

using Engine::SceneObject;

// A part seen from one side keeps only the faces turned that way, and only their vertices.
TEST(ArtKit, FacesTowardKeepsTheFacesTurnedThatWay) {
    namespace MB = Engine::MeshBuilder;
    struct Case {
        const char* what;
        Engine::MeshRef mesh;
        glm::vec3 toward;
        float minCos;
        size_t triangles, vertices;
    };
    const Case cases[] = {
        {"a box's front", MB::RoundedBox({1, 2, 3}), {0, 0, -1}, 0.5f, 2, 4},
        {"a box's top, the way not normalised", MB::RoundedBox({1, 2, 3}), {0, 5, 0}, 0.5f, 2, 4},
        {"a box's front three faces", MB::RoundedBox({1, 1, 1}), {1, 1, 1}, 0.3f, 6, 12},
        {"nothing of a box past every face", MB::RoundedBox({1, 1, 1}), {0, 0, -1}, 1.5f, 0, 0},
        {"a whole box", MB::RoundedBox({1, 1, 1}), {0, 0, -1}, -1.5f, 12, 24},
    };
    for (const Case& c : cases) {
        const Engine::MeshRef part = Kit::FacesToward(c.mesh, c.toward, c.minCos);
        EXPECT_EQ(part->indices.size(), c.triangles * 3) << c.what;
        EXPECT_EQ(part->vertices.size(), c.vertices) << c.what;
        for (size_t i = 0; i + 2 < part->indices.size(); i += 3) {
            ASSERT_LT(std::max({part->indices[i], part->indices[i + 1], part->indices[i + 2]}),
                      part->vertices.size())
                << c.what;
            const glm::vec3 a = part->vertices[part->indices[i]].position;
            const glm::vec3 b = part->vertices[part->indices[i + 1]].position;
            const glm::vec3 d = part->vertices[part->indices[i + 2]].position;
            EXPECT_GT(glm::dot(glm::normalize(glm::cross(b - a, d - a)), glm::normalize(c.toward)), c.minCos)
                << c.what;
        }
    }
    // A sphere's front half: about half its triangles, all with the winding kept.
    const Engine::MeshRef ball = MB::Sphere(1.0f, 8, 6);
    const Engine::MeshRef front = Kit::FacesToward(ball, {0, 0, -1}, 0.0f);
    EXPECT_GT(front->indices.size(), ball->indices.size() / 3);
    EXPECT_LT(front->indices.size(), ball->indices.size() * 2 / 3);
    EXPECT_LT(front->vertices.size(), ball->vertices.size());
}

TEST(ArtTextures, ClothsArePairwiseDistinct) {
    std::set<std::vector<uint8_t>> seen;
    for (int id = 1; id <= kClothCount; ++id) {
        auto tex = ClothTexture(id);
        ASSERT_TRUE(tex) << id;
        EXPECT_EQ(tex->width, 256);
        EXPECT_EQ(tex->height, 128);
        EXPECT_EQ(tex->Pixels().size(), size_t(tex->width) * tex->height * 4);
        // insert reports false when an identical pixel array is already there, which is how a
        // repeat is found.
        EXPECT_TRUE(seen.insert(tex->Pixels()).second) << "cloth " << id << " repeats another";
    }
}

TEST(ArtTextures, WallpapersArePairwiseDistinct) {
    std::set<std::vector<uint8_t>> seen;
    for (int id = 1; id <= kWallpaperCount; ++id) {
        auto tex = WallpaperTexture(id);
        ASSERT_TRUE(tex) << id;
        EXPECT_EQ(tex->width, 256);
        EXPECT_EQ(tex->Pixels().size(), size_t(tex->width) * tex->height * 4);
        EXPECT_TRUE(seen.insert(tex->Pixels()).second) << "wallpaper " << id << " repeats another";
    }
}

// A pattern is more than a flat colour: every texture but the plain duck shows several colours.
TEST(ArtTextures, PatternsHaveSeveralColours) {
    // Keeps the top four bits of red, green and blue and packs them into one 12-bit number: (255,
    // 128, 16) becomes 0xF81. Near shades fall together, so 200 and 207 both give 12 and count
    // once. Slight shading alone therefore hardly raises the count.
    auto colours = [](const Engine::TextureRef& t) {
        std::set<uint32_t> c;
        for (size_t i = 0; i < t->Pixels().size(); i += 4)
            c.insert((uint32_t(t->Pixels()[i]) >> 4) << 8 | (uint32_t(t->Pixels()[i + 1]) >> 4) << 4 |
                     (t->Pixels()[i + 2] >> 4));
        return c.size();
    };
    for (int id = 2; id <= kClothCount; ++id) EXPECT_GE(colours(ClothTexture(id)), 3u) << "cloth " << id;
    for (int id = 1; id <= kWallpaperCount; ++id)
        EXPECT_GE(colours(WallpaperTexture(id)), 2u) << "wall " << id;
}

// Wallpapers repeat across the walls and cloths wrap around the body: the seam
// where a texture meets its own other edge must look like any other column.
double ColumnStep(const Engine::Texture& t, int a, int b) {
    // Adds up the red, green and blue differences between columns a and b and averages them per
    // row, so the result runs from 0 for equal columns to 765 for black against white. Alpha is
    // left out.
    double sum = 0;
    for (int y = 0; y < t.height; ++y)
        for (int k = 0; k < 3; ++k)
            sum += std::abs(int(t.Pixels()[(size_t(y) * t.width + a) * 4 + k]) -
                            int(t.Pixels()[(size_t(y) * t.width + b) * 4 + k]));
    return sum / t.height;
}
// The same measure for two rows, averaged over the width.
double RowStep(const Engine::Texture& t, int a, int b) {
    double sum = 0;
    for (int x = 0; x < t.width; ++x)
        for (int k = 0; k < 3; ++k)
            sum += std::abs(int(t.Pixels()[(size_t(a) * t.width + x) * 4 + k]) -
                            int(t.Pixels()[(size_t(b) * t.width + x) * 4 + k]));
    return sum / t.width;
}

TEST(ArtTextures, TexturesTileWithoutSeams) {
    // Returns the largest step between neighbours inside the texture, not an average. The pair
    // formed by the last and first index is left out, as that is the seam under test.
    auto typical = [](auto step, int size) {
        double worst = 0;
        for (int i = 0; i + 1 < size; ++i) worst = std::max(worst, step(i, i + 1));
        return worst;
    };
    for (int id = 1; id <= kWallpaperCount; ++id) {
        // The handle returned here isn't kept, so t relies on the texture outliving it.
        const auto& t = *WallpaperTexture(id);
        auto col = [&](int a, int b) { return ColumnStep(t, a, b); };
        auto row = [&](int a, int b) { return RowStep(t, a, b); };
        // The seam may be up to one and a half times the largest inner step, plus 1. With an inner
        // step of 20 the limit is 31, and the added 1 leaves a little room when the texture is
        // almost flat in that direction.
        EXPECT_LE(col(t.width - 1, 0), typical(col, t.width) * 1.5 + 1.0)
            << "wallpaper " << id << " left/right";
        EXPECT_LE(row(t.height - 1, 0), typical(row, t.height) * 1.5 + 1.0)
            << "wallpaper " << id << " top/bottom";
    }
    // Cloths are checked only left to right, the direction in which they wrap; their top and
    // bottom rows never have to match.
    for (int id = 1; id <= kClothCount; ++id) {
        const auto& t = *ClothTexture(id);
        auto col = [&](int a, int b) { return ColumnStep(t, a, b); };
        EXPECT_LE(col(t.width - 1, 0), typical(col, t.width) * 1.5 + 1.0) << "cloth " << id;
    }
}

TEST(ArtTextures, OutOfRangeIdsHaveNoTexture) {
    // 21 must lie past both counts, so raising either of them above 20 means changing this list.
    for (int id : {0, -1, 21, 1000}) {
        EXPECT_EQ(ClothTexture(id), nullptr);
        EXPECT_EQ(WallpaperTexture(id), nullptr);
    }
    EXPECT_EQ(ClothTexture(3), ClothTexture(3));
}

class ArtBuild : public ::testing::Test {
protected:
    Engine::Runtime runtime;

    // Counts the object itself and then its whole subtree, so a renderer on the root is included.
    static int CountRenderers(const SceneObject& o) {
        int n = o.GetComponent<Engine::MeshRenderer>() ? 1 : 0;
        for (const auto& c : o.Children()) n += CountRenderers(*c);
        return n;
    }
    // A text listing of the tree: names, positions and meshes.
    static std::string Describe(const SceneObject& o) {
        // Each child's text goes in brackets after its parent's, so nesting and child order
        // matter. Positions have six decimals, and a renderer without a mesh adds "?". Rotation,
        // scale and material aren't written: two items that differ only in those count as equal
        // here.
        std::string s = o.Name();
        const auto& p = o.transform.localPosition;
        s += "(" + std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.z) + ")";
        if (auto* r = o.GetComponent<Engine::MeshRenderer>()) s += r->mesh ? r->mesh->name : "?";
        for (const auto& c : o.Children()) s += "[" + Describe(*c) + "]";
        return s;
    }
};

TEST_F(ArtBuild, DuckHasItsParts) {
    SceneObject& duck = runtime.CreateObject("Duck");
    DuckParts parts = BuildDuck(duck);
    ASSERT_NE(parts.body, nullptr);
    ASSERT_NE(parts.head, nullptr);
    ASSERT_NE(parts.visual, nullptr);
    auto* body = parts.body->GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(body, nullptr);
    // A newly built duck already wears cloth 1, before any changer has run.
    EXPECT_EQ(body->material.mainTexture, ClothTexture(1));
    for (const char* name : {"Look/Body", "Look/Head", "Look/Head/Beak", "Look/Head/EyeL", "Look/Head/EyeR",
                             "Look/FootL", "Look/FootR"})
        EXPECT_NE(duck.FindPath(name), nullptr) << name;
    // About a metre tall: the head's top near 1 m.
    float top = parts.head->transform.localPosition.y + 0.22f;
    EXPECT_NEAR(top, 1.0f, 0.08f);
}

TEST_F(ArtBuild, EveryItemBuildsSomething) {
    struct Family {
        const char* name;
        std::function<void(SceneObject&, int)> build;
        int first, last;
    };
    // Glasses, hats and bags start at 2 because id 1 means wearing none of them, while dishes
    // start at 1. When a family grows, its last id has to be raised here, or the check one past
    // the end fails.
    const Family families[] = {{"glasses", BuildGlasses, 2, 8},
                               {"hat", BuildHat, 2, 5},
                               {"bag", BuildBag, 2, 6},
                               {"dish", BuildDish, 1, 7}};
    for (const auto& f : families) {
        std::set<std::string> looks;
        for (int id = f.first; id <= f.last; ++id) {
            // Every object of a family gets the same name. Describe includes the root's name, so
            // putting the id in it would make all the looks differ and the comparison below
            // worthless.
            SceneObject& o = runtime.CreateObject(f.name);
            f.build(o, id);
            EXPECT_GT(CountRenderers(o), 0) << f.name << " " << id;
            EXPECT_TRUE(looks.insert(Describe(o)).second) << f.name << " " << id << " looks like another";
        }
        SceneObject& none = runtime.CreateObject(f.name);
        // One past the last id must add no renderers at all, rather than fall back to some other
        // item.
        f.build(none, f.last + 1);
        EXPECT_EQ(CountRenderers(none), 0) << f.name << " out of range";
    }
}

// Blinks fall at the end of each kBlinkEvery span of life: 0.05 before the first span ends the
// eyes are at 0.1, and 0.5 after the second they are fully open. Sleep and squash go by stateTime
// instead, so at the same life of 1 the sleeping eye goes from 1 at time 0 to 0.1 at time 3.
TEST(ArtDuckFace, EyesFollowTheMotion) {
    struct Case {
        const char* motion;
        float stateTime, life, open;
    } cases[] = {
        {"idle", 0.0f, 1.0f, 1.0f},                             // open between blinks
        {"idle", 0.0f, 0.0f, 1.0f},                             // open when it appears
        {"idle", 0.0f, DuckFace::kBlinkEvery - 0.05f, 0.1f},    // a blink
        {"bob", 2.0f, DuckFace::kBlinkEvery * 2 + 0.5f, 1.0f},  // eating, eyes open
        {"sleep", 0.0f, 1.0f, 1.0f},                            // closing as it lies down
        {"sleep", 3.0f, 1.0f, 0.1f},                            // shut while asleep
        {"squash", 0.2f, 1.0f, 0.25f},                          // squeezed by a hit
        {"squash", 1.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(DuckFace::EyeOpening(c.motion, c.stateTime, c.life), c.open, 1e-4f)
            << c.motion << " " << c.stateTime;
}

TEST_F(ArtBuild, PropsAndRoom) {
    // The braced list works only while all four builders have the same signature.
    for (auto build : {BuildTable, BuildBed, BuildShower, BuildPresent}) {
        SceneObject& o = runtime.CreateObject("Prop");
        build(o);
        EXPECT_GT(CountRenderers(o), 2);
    }
    SceneObject& house = runtime.CreateObject("House");
    // BuildRoom returns the walls, the child whose material carries the wallpaper, and not the
    // house it was given.
    SceneObject& walls = BuildRoom(house);
    auto* r = walls.GetComponent<Engine::MeshRenderer>();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->material.mainTexture, WallpaperTexture(1));
    EXPECT_EQ(walls.Parent(), &house);
}

TEST_F(ArtBuild, BuildingIsDeterministicAndShared) {
    SceneObject& a = runtime.CreateObject("Duck");
    SceneObject& b = runtime.CreateObject("Duck");
    BuildDuck(a);
    BuildDuck(b);
    // Both roots are named Duck because the name is part of the text compared.
    EXPECT_EQ(Describe(a), Describe(b));
    auto* ra = a.FindPath("Look/Head")->GetComponent<Engine::MeshRenderer>();
    auto* rb = b.FindPath("Look/Head")->GetComponent<Engine::MeshRenderer>();
    EXPECT_EQ(ra->mesh, rb->mesh);  // cached, not rebuilt
}

}  // namespace
}  // namespace Game::Art
