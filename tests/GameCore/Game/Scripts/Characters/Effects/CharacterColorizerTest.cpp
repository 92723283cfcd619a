/*
 * Runs colorizers on real renderers in a small engine and checks the gradient each bakes into its
 * texture, mostly through the pixels that were uploaded. Tests get a colorizer from Colorize,
 * which fills in its fields while the object is off, so the switch-on does the first bake. Later
 * bakes come from ApplyGradient or from switching the object off and on again. The colorizers made
 * within one test use the same engine and the same shared material, so a bake that leaked from one
 * to another would show.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "GameCore/Game/Scripts/Characters/Effects/CharacterColorizer.h"
#include "Platform/Core/Engine.h"
#include "Platform/Core/SceneObject.h"

namespace {

using Game::Characters::Core::CharacterColorizer;
using Platform::SceneObject;

glm::u8vec4 Bytes(const glm::vec4& c) {
    return glm::u8vec4(glm::round(c * 255.f));
}

// The first list holds colours with their times, the second alphas with theirs. The colour at time
// t is (1 - t, 0, t, 1), so 0.25 gives 0.75 red and 0.25 blue, always opaque.
Platform::Math::Gradient RedToBlue() {
    return Platform::Math::Gradient(
        {{glm::vec4(1.f, 0.f, 0.f, 1.f), 0.f}, {glm::vec4(0.f, 0.f, 1.f, 1.f), 1.f}},
        {{1.f, 0.f}, {1.f, 1.f}});
}

class CharacterColorizerTest : public ::testing::Test {
protected:
    // A character with its model's renderer on a shared material and a colorizer of `rows` rows,
    // switched on at once.
    CharacterColorizer& Colorize(int rows) {
        SceneObject& o = engine.Build("character", [](SceneObject&) {});
        renderer = &o.AddComponent<Platform::MeshRenderer>();
        renderer->sharedMaterial(shared);
        // Off while the fields are filled in, so the first switch-on already reads this gradient
        // and this height and a test can count exactly one upload.
        o.SetActive(false);
        auto& colorizer = o.AddComponent<CharacterColorizer>();
        colorizer._renderer = Platform::Ref<Platform::Renderer>(renderer);
        colorizer._defaultColor = RedToBlue();
        colorizer.textureWidth = rows;
        o.SetActive(true);
        return colorizer;
    }

    Platform::Engine engine;
    std::shared_ptr<Platform::Material> shared = Platform::Material::CreateLit("Shared");
    // Belongs to the object of the latest Colorize call, which overwrites it; null until the first
    // call.
    Platform::MeshRenderer* renderer = nullptr;
};

TEST_F(CharacterColorizerTest, ATwoColourGradientIsBakedRowByRowAndShownThroughThisRenderersBlockOnly) {
    CharacterColorizer& colorizer = Colorize(256);
    const auto& texture = colorizer.gradientTexture();
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->width(), 1);
    EXPECT_EQ(texture->height(), 256);
    EXPECT_EQ(texture->format(), Platform::TextureFormat::RGBA32);
    EXPECT_FALSE(texture->mipChain());
    EXPECT_EQ(texture->wrapMode(), Platform::TextureWrapMode::Clamp);
    EXPECT_EQ(texture->applyCount(), 1) << "baked and uploaded once at switch-on";

    EXPECT_EQ(Bytes(texture->GetUploadedPixel(0, 0)), glm::u8vec4(255, 0, 0, 255)) << "row 0: the start";
    EXPECT_EQ(Bytes(texture->GetUploadedPixel(0, 255)), glm::u8vec4(0, 0, 255, 255)) << "top row: the end";
    // Row i holds the colour at i / 255.
    for (int row : {1, 64, 128, 200, 254}) {
        // Row 64 lies at 64 / 255, which gives red 191 and blue 64. The slack of 1 allows for
        // rounding of the blended channels; green and alpha are constant and must match exactly.
        const glm::u8vec4 px = Bytes(texture->GetUploadedPixel(0, row));
        EXPECT_NEAR(px.r, 255 - row, 1) << row;
        EXPECT_NEAR(px.b, row, 1) << row;
        EXPECT_EQ(px.g, 0) << row;
        EXPECT_EQ(px.a, 255) << row;
    }
    // Row 300 lies past the top row 255 and reads that row's colour.
    EXPECT_EQ(texture->GetUploadedPixel(0, 300), texture->GetUploadedPixel(0, 255)) << "clamped";

    Platform::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_EQ(block.GetTexture("_BaseMap"), texture);
    EXPECT_FALSE(shared->GetTexture("_BaseMap")) << "the shared material asset is left alone";
    // Asked before material() is called below, so the answer can't depend on that call.
    EXPECT_TRUE(renderer->HasInstance(0));
    EXPECT_EQ(colorizer.material(), renderer->material());
}

TEST_F(CharacterColorizerTest, EachSwitchOnBakesTheDefaultGradientAgain) {
    CharacterColorizer& colorizer = Colorize(16);
    const glm::vec4 green(0.f, 1.f, 0.f, 1.f);
    colorizer.ApplyGradient(Platform::Math::Gradient({{green, 0.f}, {green, 1.f}}, {{1.f, 0.f}}));
    EXPECT_EQ(Bytes(colorizer.gradientTexture()->GetUploadedPixel(0, 0)), glm::u8vec4(0, 255, 0, 255));

    colorizer.sceneObject().SetActive(false);
    colorizer.sceneObject().SetActive(true);
    EXPECT_EQ(Bytes(colorizer.gradientTexture()->GetUploadedPixel(0, 0)), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(Bytes(colorizer.gradientTexture()->GetUploadedPixel(0, 15)), glm::u8vec4(0, 0, 255, 255));
    // One upload from the switch-on in Colorize, one from ApplyGradient and one from the second
    // switch-on.
    EXPECT_EQ(colorizer.gradientTexture()->applyCount(), 3);
}

// A switch-on with the gradient already shown may keep the bake, never a pixel written since.
TEST_F(CharacterColorizerTest, ASwitchOnShowsTheDefaultGradientWhateverWasWrittenToTheTexture) {
    // In the first pass the green pixel is written but never uploaded, in the second it is
    // uploaded as well; a switch-on has to replace it in both.
    for (const bool uploaded : {false, true}) {
        SCOPED_TRACE(uploaded);
        CharacterColorizer& colorizer = Colorize(16);
        // Held across the switches below, so the colorizer must go on using this same texture
        // object.
        Platform::Texture2D& texture = *colorizer.gradientTexture();
        texture.SetPixel(0, 0, glm::vec4(0.f, 1.f, 0.f, 1.f));
        if (uploaded) texture.Apply();
        colorizer.sceneObject().SetActive(false);
        colorizer.sceneObject().SetActive(true);
        EXPECT_EQ(Bytes(texture.GetUploadedPixel(0, 0)), glm::u8vec4(255, 0, 0, 255));
        EXPECT_FALSE(texture.dirty());
        // Nothing is written between this switch-on and the next, so here the bake itself may be
        // reused, yet the upload must still happen.
        const int uploads = texture.applyCount();
        colorizer.sceneObject().SetActive(false);
        colorizer.sceneObject().SetActive(true);
        EXPECT_EQ(texture.applyCount(), uploads + 1) << "each switch-on uploads";
        EXPECT_EQ(Bytes(texture.GetUploadedPixel(0, 0)), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(Bytes(texture.GetUploadedPixel(0, 15)), glm::u8vec4(0, 0, 255, 255));
    }
}

// Colorizers share what they baked: each switch-on must still show its own gradient at its own
// height, whichever gradients and heights were baked before it.
TEST_F(CharacterColorizerTest, EverySwitchOnShowsItsOwnGradientWhateverWasBakedBefore) {
    const glm::vec4 green(0.f, 1.f, 0.f, 1.f);
    const glm::vec4 white(1.f);
    // Alpha falls from 1 to 0.5, so a bake that lost the alpha keys would differ too.
    const Platform::Math::Gradient greenToWhite({{green, 0.f}, {white, 1.f}}, {{1.f, 0.f}, {0.5f, 1.f}});
    const Platform::Math::Gradient fixed({{green, 0.3f}, {white, 1.f}}, {{1.f, 0.f}},
                                         Platform::Math::GradientMode::Fixed);
    // The rows a fresh bake of `gradient` gives.
    auto expected = [](const Platform::Math::Gradient& gradient, int rows) {
        // Written without Apply, so the comparison covers the written rows; the test checks the
        // upload separately. With 8 rows, row 3 takes the colour at 3 / 7. Needs at least 2 rows,
        // or the division is 0 / 0.
        Platform::Texture2D fresh(1, rows);
        for (int i = 0; i < rows; ++i)
            fresh.SetPixel(0, i, gradient.Evaluate(static_cast<float>(i) / static_cast<float>(rows - 1)));
        return fresh.GetPixels32();
    };
    // Mixes the cases that reuse could confuse: the same pair twice running, one gradient at 16
    // and then 8 rows, and pairs that return after others were baked.
    const std::vector<std::pair<Platform::Math::Gradient, int>> sequence{
        {RedToBlue(), 16},  {RedToBlue(), 16}, {greenToWhite, 16}, {RedToBlue(), 8},  {fixed, 16},
        {greenToWhite, 16}, {RedToBlue(), 16}, {fixed, 8},         {RedToBlue(), 16}, {greenToWhite, 8},
    };
    std::vector<CharacterColorizer*> made;
    for (std::size_t i = 0; i < sequence.size(); ++i) {
        const auto& [gradient, rows] = sequence[i];
        SCOPED_TRACE(i);
        // Colorize has already baked red to blue at this height, so each entry's own gradient is
        // set while the object is off and baked by a second switch-on.
        CharacterColorizer& colorizer = Colorize(rows);
        colorizer.sceneObject().SetActive(false);
        colorizer._defaultColor = gradient;
        colorizer.sceneObject().SetActive(true);
        const auto& texture = *colorizer.gradientTexture();
        EXPECT_EQ(texture.GetPixels32(), expected(gradient, rows));
        EXPECT_FALSE(texture.dirty()) << "uploaded";
        for (int row = 0; row < rows; ++row)
            ASSERT_EQ(texture.GetUploadedPixel(0, row), texture.GetPixel(0, row));
        made.push_back(&colorizer);
    }
    // The first one again, its gradient changed in between.
    made.front()->sceneObject().SetActive(false);
    // Entry 4 already baked this gradient at 16 rows, while this colorizer last showed red to
    // blue.
    made.front()->_defaultColor = fixed;
    made.front()->sceneObject().SetActive(true);
    EXPECT_EQ(made.front()->gradientTexture()->GetPixels32(), expected(fixed, 16));
}

TEST_F(CharacterColorizerTest, ATextureOfFewerThanTwoRowsStillSpansTheGradient) {
    // One row would divide by zero (0 / 0) and write no colour at all.
    for (int rows : {1, 0, -3}) {
        SCOPED_TRACE(rows);
        const auto& texture = Colorize(rows).gradientTexture();
        // Fatal on a mismatch, since the rows read below are the two ends only at this height: row
        // 0 at 0 / 1 and row 1 at 1 / 1.
        ASSERT_EQ(texture->height(), CharacterColorizer::kMinTextureWidth);
        EXPECT_EQ(Bytes(texture->GetUploadedPixel(0, 0)), glm::u8vec4(255, 0, 0, 255));
        EXPECT_EQ(Bytes(texture->GetUploadedPixel(0, 1)), glm::u8vec4(0, 0, 255, 255));
    }
}

}  // namespace
