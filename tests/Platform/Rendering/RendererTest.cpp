/*
 * Checks how a renderer swaps shared materials for its own copies, how property blocks override a
 * material without changing it, and how a texture keeps written pixels apart from uploaded ones.
 * The material and block tests attach renderers to scene objects, so each makes an Engine first;
 * the texture tests use Texture2D alone. Pixel writes go to a stored copy and mark it dirty, and
 * Apply carries them to the uploaded copy, so the tests read both sides around that call.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "Platform/Core/Engine.h"
#include "Platform/Rendering/Renderer.h"
#include "Platform/Rendering/Texture2D.h"

using namespace Platform;

TEST(RendererTest, OwnMaterialsAreCopiedOnceAndLeaveTheSharedOneAlone) {
    Engine engine;
    auto shared = Material::CreateLit("Body");
    auto other = Material::CreateLit("Trim");
    auto& a = SceneObject::Create("a").AddComponent<MeshRenderer>();
    auto& b = SceneObject::Create("b").AddComponent<MeshRenderer>();
    a.sharedMaterials({shared, other});
    b.sharedMaterial(shared);

    // The first call makes the copy and puts it in slot 0. Later calls must return the same
    // pointer, or changes made through an earlier one would not show on the renderer.
    auto mine = a.material();
    ASSERT_NE(mine, shared);
    EXPECT_EQ(mine->name(), "Body (Instance)");
    EXPECT_EQ(a.material(), mine) << "copied once";
    EXPECT_EQ(a.sharedMaterial(), mine) << "the copy replaced the shared one on this renderer";
    EXPECT_EQ(a.sharedMaterials()[1], other) << "only the first slot is copied by material()";
    // materials() copies the slots still shared, so from here slot 1 no longer holds `other`.
    EXPECT_EQ(a.materials()[1]->name(), "Trim (Instance)");

    mine->SetColor("_EmissionColor", {1.f, 0.f, 0.f, 1.f});
    EXPECT_EQ(shared->GetColor("_EmissionColor"), glm::vec4(0.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(b.sharedMaterial(), shared);

    a.sharedMaterials({shared});
    EXPECT_FALSE(a.HasInstance(0)) << "assigning shared materials drops the renderer's own";
}

TEST(RendererTest, MaterialPropertiesAndPropertyBlocks) {
    Engine engine;
    auto lit = Material::CreateLit("Lit");
    EXPECT_TRUE(lit->HasProperty("_EmissionColor"));
    EXPECT_TRUE(lit->HasProperty("_BaseMap"));
    EXPECT_FALSE(lit->HasProperty("_BlurStrength"));
    // A float never set reads as 0 instead of failing, so only HasProperty tells it from a stored
    // 0.
    EXPECT_EQ(lit->GetFloat("_BlurStrength"), 0.f);
    lit->SetFloat("_BlurStrength", 0.4f);
    EXPECT_TRUE(lit->HasProperty("_BlurStrength"));

    auto& renderer = SceneObject::Create("hero").AddComponent<SkinnedMeshRenderer>();
    renderer.sharedMaterial(lit);
    auto texture = std::make_shared<Texture2D>(1, 256);
    MaterialPropertyBlock block;
    EXPECT_TRUE(block.isEmpty());
    block.SetTexture("_BaseMap", texture);
    renderer.SetPropertyBlock(block);

    MaterialPropertyBlock read;
    renderer.GetPropertyBlock(read);
    EXPECT_EQ(read.GetTexture("_BaseMap"), texture);
    EXPECT_EQ(lit->GetTexture("_BaseMap"), nullptr) << "the material is not touched";
    EXPECT_FALSE(renderer.HasInstance(0));
}

TEST(Texture2DTest, PixelsAreStoredAtEightBitsAndUploadedByApply) {
    Texture2D texture(1, 4);
    texture.wrapMode(TextureWrapMode::Clamp);
    texture.SetPixel(0, 3, {1.f, 0.5f, 2.f, -1.f});
    const glm::vec4 top = texture.GetPixel(0, 3);
    EXPECT_FLOAT_EQ(top.r, 1.f);
    // 0.5 * 255 = 127.5 is stored as 128, which reads back as about 0.50196.
    EXPECT_NEAR(top.g, 128.f / 255.f, 1e-6f);
    EXPECT_FLOAT_EQ(top.b, 1.f) << "held within [0, 1]";
    EXPECT_FLOAT_EQ(top.a, 0.f);
    // On this 1 x 4 texture Clamp turns (5, 9) into (0, 3).
    EXPECT_EQ(texture.GetPixel(5, 9), top) << "clamped at the edges";
    EXPECT_TRUE(texture.dirty());
    EXPECT_EQ(texture.GetUploadedPixel(0, 3), glm::vec4(0.f));

    texture.Apply();
    EXPECT_EQ(texture.GetUploadedPixel(0, 3), top);
    EXPECT_EQ(texture.applyCount(), 1);
    EXPECT_FALSE(texture.dirty());

    texture.SetPixel(3, 0, glm::vec4(1.f));  // outside: ignored
    EXPECT_FALSE(texture.dirty());
    texture.wrapMode(TextureWrapMode::Repeat);
    // With a height of 4, row -1 wraps to row 3.
    EXPECT_EQ(texture.GetPixel(0, -1), top) << "repeats";

    EXPECT_THROW(Texture2D(0, 4), std::invalid_argument);
    EXPECT_THROW(Texture2D(1, Texture2D::kMaxSize + 1), std::invalid_argument);
}

// A copy of another texture's pixels reads and uploads as that texture's; a list of another
// length is refused and writes nothing.
TEST(Texture2DTest, AllPixelsCopyAtOnceOnlyBetweenTexturesOfOneSize) {
    Texture2D source(2, 3);
    for (int y = 0; y < 3; ++y) source.SetPixel(1, y, {0.1f * y, 0.5f, 1.f, 1.f});
    Texture2D copy(2, 3);
    copy.SetPixels32(source.GetPixels32());
    EXPECT_TRUE(copy.dirty());
    copy.Apply();
    // Exact equality works because both sides hold the same rounded bytes: the source is read back
    // from storage, not compared with 0.1 * y.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 2; ++x)
            EXPECT_EQ(copy.GetUploadedPixel(x, y), source.GetPixel(x, y)) << x << "," << y;
    }

    Texture2D taller(2, 4);
    // The list must hold width * height pixels: 2 x 3 gives 6, while 2 x 4 needs 8.
    EXPECT_THROW(taller.SetPixels32(source.GetPixels32()), std::invalid_argument);
    EXPECT_FALSE(taller.dirty());
    EXPECT_THROW(copy.SetPixels32({}), std::invalid_argument);
    EXPECT_FALSE(copy.dirty());
    EXPECT_EQ(copy.GetPixel(1, 2), source.GetPixel(1, 2));
}
