// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <unistd.h>

#include "Platform/Assets/AssetFolderTest.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Json/Glm.h"
#include "Platform/Math/AnimationCurve.h"
#include "Platform/Saves/SaveSession.h"

namespace fs = std::filesystem;
namespace Assets = Platform::Assets;
using Platform::AssetError;

namespace {

// Speed and count must be in the file; the other fields keep these defaults when it leaves them
// out.
struct TestConfig {
    float speed = 0.f;
    int count = 0;
    std::string name;
    glm::vec3 offset{0.f};
    Platform::Math::AnimationCurve curve;
};

// nlohmann finds this by argument-dependent lookup, so it has to stay in the namespace of
// TestConfig. A failed read throws, and the loader's error then carries the field's path.
void from_json(const nlohmann::json& j, TestConfig& c) {
    using Platform::Json::Read;
    using Platform::Json::ReadOptional;
    Read(j, "speed", c.speed);
    Read(j, "count", c.count);
    // Optional covers absence only: a curve that is present but malformed still fails the load, as
    // the Bad/Nested case shows.
    ReadOptional(j, "name", c.name);
    ReadOptional(j, "offset", c.offset);
    ReadOptional(j, "curve", c.curve);
}

class AssetsTest : public AssetsTesting::AssetFolderTest {
protected:
    // The error of loading resource as a TestConfig.
    AssetError LoadError(const std::string& resource) {
        // The qualification is needed: this method hides the base template of the same name, so an
        // unqualified call would not find it.
        return AssetFolderTest::LoadError<TestConfig>(resource);
    }
};

}  // namespace

TEST_F(AssetsTest, SamePathGivesTheSameObjectUntilCleared) {
    Write("Levels/Level1", R"({"speed": 2.5, "count": 3, "offset": [1, 2, 3],
        "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}})");
    const auto a = Assets::Load<TestConfig>("Levels/Level1");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->speed, 2.5f);
    EXPECT_EQ(a->count, 3);
    EXPECT_EQ(a->offset, glm::vec3(1, 2, 3));
    // Halfway between the keys (0, 0) and (1, 1) the curve gives 0.5, within rounding.
    EXPECT_NEAR(a->curve.Evaluate(0.5f), 0.5f, 1e-6f);
    EXPECT_EQ(Assets::Load<TestConfig>("Levels/Level1"), a);
    // A "." segment, a doubled slash and a written-out .json extension are different spellings of
    // one resource, so they share one cached object.
    EXPECT_EQ(Assets::Load<TestConfig>("Levels/./Level1"), a);
    EXPECT_EQ(Assets::Load<TestConfig>("Levels//Level1.json"), a);

    // The raw document can be loaded beside the typed object for the same path, and repeated loads
    // share it too.
    const auto raw = Assets::LoadJson("Levels/Level1");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ((*raw)["count"], 3);
    EXPECT_EQ(Assets::LoadJson("Levels/Level1"), raw);

    Assets::Clear();
    const auto b = Assets::Load<TestConfig>("Levels/Level1");
    // The old object is still held by a, so the new one cannot reuse its address and the
    // comparison proves a fresh load.
    EXPECT_NE(b, a);
    EXPECT_EQ(b->count, 3);
}

TEST_F(AssetsTest, MissingAssetIsNullAndIsLookedForAgain) {
    // A file that does not exist gives null, while a malformed one throws.
    EXPECT_EQ(Assets::Load<TestConfig>("Nothing/Here"), nullptr);
    EXPECT_EQ(Assets::LoadJson("Nothing/Here"), nullptr);
    // The misses above must not be remembered, or this file would stay invisible until the cache
    // is cleared.
    Write("Nothing/Here", R"({"speed": 1, "count": 1})");
    EXPECT_NE(Assets::Load<TestConfig>("Nothing/Here"), nullptr);
}

TEST_F(AssetsTest, MalformedAssetNamesTheFileAndTheField) {
    Write("Bad/Syntax", R"({"speed": 1, "count": })");
    Write("Bad/Type", R"({"speed": "fast", "count": 1})");
    Write("Bad/Missing", R"({"speed": 1})");
    // The second key has no value. Array indices count from 0, so the reported path is
    // /curve/keys/1/value.
    Write("Bad/Nested",
          R"({"speed": 1, "count": 1, "curve": {"keys": [{"time": 0, "value": 0}, {"time": 1}]}})");
    // 1e20 is a valid JSON number but far beyond an int, so it has to be reported rather than
    // converted.
    Write("Bad/Range", R"({"speed": 1, "count": 1e20})");
    Write("Bad/Document", R"([1, 2])");
    struct Case {
        const char* resource;
        // Path to the offending value, with slashes between the levels. It is empty when the
        // document as a whole is at fault, as with a syntax error or an array in place of an
        // object.
        const char* field;
    };
    for (const Case c :
         {Case{"Bad/Syntax", ""}, Case{"Bad/Type", "/speed"}, Case{"Bad/Missing", "/count"},
          Case{"Bad/Nested", "/curve/keys/1/value"}, Case{"Bad/Range", "/count"}, Case{"Bad/Document", ""}}) {
        SCOPED_TRACE(c.resource);
        const AssetError e = LoadError(c.resource);
        const std::string file = (_dir / (std::string(c.resource) + ".json")).string();
        EXPECT_EQ(e.file(), file);
        EXPECT_EQ(e.field(), c.field);
        const std::string what = e.what();
        EXPECT_NE(what.find(file), std::string::npos) << what;
        EXPECT_NE(what.find(c.field), std::string::npos) << what;
    }
    // A syntax error has no field to name, so its message gives the position in the text.
    EXPECT_NE(std::string(LoadError("Bad/Syntax").what()).find("line 1"), std::string::npos);
    // A failed load caches nothing: the fixed file loads.
    Write("Bad/Type", R"({"speed": 3, "count": 1})");
    EXPECT_EQ(Assets::Load<TestConfig>("Bad/Type")->speed, 3.f);
}

TEST_F(AssetsTest, PathsThatLeaveTheRootAreRefused) {
    // The file exists, so "Levels/../Inside" below would reach it if resolved; the throw therefore
    // comes from the path's form.
    Write("Inside", R"({"speed": 1, "count": 1})");
    using namespace std::string_literals;
    // The s suffix keeps "a\0b" at three characters; as a plain C string it would end at the null
    // and read as "a". The empty path and "./" stay inside the root but name no file.
    for (const std::string& p :
         {"../Inside"s, "Levels/../../Inside"s, ".."s, "/etc/passwd"s, ""s, "./"s, "a\0b"s}) {
        EXPECT_THROW(Assets::Load<TestConfig>(p), AssetError) << p;
        EXPECT_THROW(Assets::FilePath(p), AssetError) << p;
    }
    // Even a ".." that would come back inside is refused.
    EXPECT_THROW(Assets::Load<TestConfig>("Levels/../Inside"), AssetError);
    // FilePath only builds the path: no such file was written in this test.
    EXPECT_EQ(Assets::FilePath("Levels/Level1"), _dir / "Levels/Level1.json");
}

TEST_F(AssetsTest, ChangingTheRootForgetsLoadedAssets) {
    Write("Shared", R"({"speed": 1, "count": 1})");
    const auto first = Assets::Load<TestConfig>("Shared");
    // Inside the test's own folder, so TearDown removes it with the rest.
    const fs::path other = _dir / "other";
    fs::create_directories(other);
    std::ofstream(other / "Shared.json") << R"({"speed": 2, "count": 1})";
    Assets::root(other);
    EXPECT_EQ(Assets::root(), other);
    // Same resource name under both roots: a cached object from the first would still read 1.
    EXPECT_EQ(Assets::Load<TestConfig>("Shared")->speed, 2.f);
    EXPECT_EQ(first->speed, 1.f);  // holders keep their object
}
