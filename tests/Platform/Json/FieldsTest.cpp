// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "Platform/Json/Fields.h"
#include "Platform/Json/Glm.h"

using nlohmann::json;
namespace J = Platform::Json;

TEST(JsonFields, IntegersAreRangeChecked) {
    EXPECT_EQ(J::Get<int>(json(3)), 3);
    // A number written as floating point is accepted for an integer as long as it has no fraction
    // and fits.
    EXPECT_EQ(J::Get<int>(json(-3.0)), -3);
    EXPECT_EQ(J::Get<std::uint32_t>(json(4294967295u)), 4294967295u);
    // This is -2^53, which a double holds exactly, so the conversion loses nothing.
    EXPECT_EQ(J::Get<std::int64_t>(json(-9007199254740992.0)), -9007199254740992);
    EXPECT_EQ(J::Get<std::vector<int>>(json::parse("[1, 2]")), (std::vector<int>{1, 2}));
    // Each of these would otherwise wrap, truncate or be undefined.
    for (const char* text : {"3.5", "1e20", "2147483648", "-2147483649", "\"3\"", "true", "[1]", "null"}) {
        EXPECT_THROW(J::Get<int>(json::parse(text)), json::type_error) << text;
    }
    // A negative number must not wrap round to a large unsigned one.
    EXPECT_THROW(J::Get<std::uint32_t>(json(-1)), json::type_error);
    // The largest 64-bit unsigned value is about 1.845e19, so this double is just too large.
    EXPECT_THROW(J::Get<std::uint64_t>(json(1.9e19)), json::type_error);
    // The library's own conversion would turn true into 1; here a boolean is no number.
    EXPECT_THROW(J::Get<float>(json(true)), json::type_error);
    EXPECT_THROW(J::Get<std::vector<int>>(json::parse("[1, 2.5]")), json::type_error);
}

TEST(JsonFields, FloatsOutOfRangeAreRefusedNotConverted) {
    EXPECT_EQ(J::Get<float>(json(0.25)), 0.25f);
    EXPECT_EQ(J::Get<float>(json(-3)), -3.f);
    // The limit belongs to the target type: the same 1e300 is fine as a double and refused as a
    // float below.
    EXPECT_EQ(J::Get<double>(json(1e300)), 1e300);
    // A double past a float's range has no float to become (undefined behaviour, not infinity).
    for (const char* text : {"1e39", "-3.5e38", "1e300"}) {
        EXPECT_THROW(J::Get<float>(json::parse(text)), json::type_error) << text;
    }
    // JSON text has no way to write infinity, but a value built in code can hold it.
    EXPECT_THROW(J::Get<double>(json(std::numeric_limits<double>::infinity())), json::type_error);
    EXPECT_THROW(J::Get<std::vector<float>>(json::parse("[1, 8e72]")), json::type_error);
}

// The fallback covers a missing member and a value that is no object. A member that is present but
// unusable, null included, throws, so a mistake in the data is not hidden by the default.
TEST(JsonFields, ValueFallsBackOnlyForAMissingMember) {
    const json j = json::parse(R"({"n": 4, "big": 8e72, "none": null})");
    EXPECT_EQ(J::Value(j, "n", 1), 4);
    EXPECT_EQ(J::Value(j, "missing", 1), 1);
    EXPECT_EQ(J::Value(json::array(), "n", 1), 1);
    EXPECT_THROW(J::Value(j, "big", 1), json::type_error);
    // The type of the fallback selects the type read: 1 asks for an int, 1.f for a float, and 8e72
    // fits neither.
    EXPECT_THROW(J::Value(j, "big", 1.f), json::type_error);
    EXPECT_THROW(J::Value(j, "none", 1), json::type_error);
}

TEST(JsonFields, ReadAndReadOptionalNameTheField) {
    const json j = json::parse(R"({"a": {"n": 1.5, "list": [1, "x"]}, "none": null})");
    int n = 7;
    J::ReadOptional(j, "missing", n);
    // Unlike Value, ReadOptional treats null as absent and leaves the variable as it was.
    J::ReadOptional(j, "none", n);
    EXPECT_EQ(n, 7);
    // Returns the text of the exception. When nothing is thrown it returns a text that contains
    // none of the searched parts, so the expectation fails.
    const auto message = [&](auto&& f) -> std::string {
        try {
            f();
        } catch (const json::exception& e) {
            return e.what();
        }
        return "no error";
    };
    // The path starts at the document's root although only j["a"] is passed. That works because it
    // is a reference into j; a copy would have lost its parent.
    EXPECT_NE(message([&] { J::Read(j["a"], "n", n); }).find("(/a/n)"), std::string::npos);
    std::vector<int> list;
    EXPECT_NE(message([&] { J::Read(j["a"], "list", list); }).find("(/a/list/1)"), std::string::npos);
    EXPECT_NE(message([&] { J::Read(j["a"], "gone", n); }).find("key 'gone' not found"), std::string::npos);
}

TEST(JsonFields, GlmForms) {
    EXPECT_EQ(json::parse("[1, 2, 3]").get<glm::vec3>(), glm::vec3(1, 2, 3));
    EXPECT_EQ(json::parse(R"({"x": 1, "y": 2})").get<glm::vec2>(), glm::vec2(1, 2));
    EXPECT_EQ(json::parse("[1, 0, 0]").get<glm::vec4>(), glm::vec4(1, 0, 0, 1));  // a colour without alpha
    EXPECT_EQ(json::parse(R"({"r": 1, "g": 0.5, "b": 0})").get<glm::vec4>(), glm::vec4(1, 0.5f, 0, 1));
    // JSON names the components, whereas the glm constructor takes w first, so this is the
    // identity.
    EXPECT_EQ(json::parse(R"({"x": 0, "y": 0, "z": 0, "w": 1})").get<glm::quat>(), glm::quat(1, 0, 0, 0));
    const glm::vec3 v(1.5f, -2.f, 0.25f);
    EXPECT_EQ(json(v).get<glm::vec3>(), v);
    const glm::quat q(0.5f, 0.5f, -0.5f, 0.5f);
    EXPECT_EQ(json(q).get<glm::quat>(), q);
    EXPECT_THROW(json::parse("[1, 2]").get<glm::vec3>(), json::type_error);
    // A short array is a type error, but an object without z fails as a missing key, with another
    // exception type.
    EXPECT_THROW(json::parse(R"({"x": 1, "y": 2})").get<glm::vec3>(), json::out_of_range);
    EXPECT_THROW(json::parse("\"up\"").get<glm::vec3>(), json::type_error);
}
