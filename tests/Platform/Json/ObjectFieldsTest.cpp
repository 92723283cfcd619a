// gcc 12 falsely warns on nlohmann's parent bookkeeping (JSON_DIAGNOSTICS) when building values.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "Platform/Assets/AssetFolderTest.h"
#include "Platform/Assets/Assets.h"
#include "Platform/Json/ObjectFields.h"
#include "Platform/Saves/SaveSession.h"

namespace fs = std::filesystem;
namespace Assets = Platform::Assets;
namespace Json = Platform::Json;
using Platform::AssetError;

namespace {

// The text is repeated in the message for a value outside the bound.
constexpr Json::Bound kCount{0, 10, "a test's bound"};

struct Leaf {
    int count = 0;
    std::string tag;
};

// Each field is named once, with its target. An unknown member can only be told from a known one
// after all the names are given, so End comes last.
void from_json(const nlohmann::json& j, Leaf& leaf) {
    Json::ObjectFields f(j);
    f.Required("count", leaf.count, kCount);
    f.Optional("tag", leaf.tag);
    f.End();
}

// Throws at its first problem, as readers that keep no list of problems do.
struct Legacy {
    int value = 0;
};

// The throw ends only this reader: a Tree that holds a faulty Legacy still reports the problems of
// its other fields.
void from_json(const nlohmann::json& j, Legacy& legacy) {
    Json::Read(j, "value", legacy.value);
}

// Another asset read while this one is.
struct Linked {
    std::shared_ptr<const Leaf> leaf;
};

// The inner Load runs while f is still open on the outer document, so two reads are in progress at
// once and their problems must not mix. Without a "leaf" member the pointer stays null.
void from_json(const nlohmann::json& j, Linked& linked) {
    Json::ObjectFields f(j);
    if (const nlohmann::json* path = f.Member("leaf", true))
        linked.leaf = Assets::Load<Leaf>(path->get<std::string>());
    f.End();
}

// Declared ahead because Tree refers to it; a shared_ptr member can be declared while its type is
// still incomplete.
struct Node;
struct Tree {
    std::vector<Leaf> leaves;
    std::optional<Leaf> spare;
    std::shared_ptr<const Node> root;
    Legacy legacy;
    std::string name;
};

struct Node {
    int weight = 0;
    std::vector<std::shared_ptr<const Node>> children;  // a struct that holds itself
};

void from_json(const nlohmann::json& j, Node& node) {
    Json::ObjectFields f(j);
    f.Optional("weight", node.weight);
    // Reads each child through this same function; the descent ends at nodes without children.
    f.Optional("children", node.children);
    f.End();
}

// Problems are reported in the order in which the fields are read here, with unknown members of
// the object after them.
void from_json(const nlohmann::json& j, Tree& tree) {
    Json::ObjectFields f(j);
    f.Required("leaves", tree.leaves, kCount);
    f.Optional("spare", tree.spare);
    f.Optional("root", tree.root);
    f.Optional("legacy", tree.legacy);
    f.Optional("name", tree.name);
    // Accepts the member without storing it, so a note in the file is not reported as unknown.
    f.Allowed("_comment");
    f.End();
}

class ObjectFieldsTest : public AssetsTesting::AssetFolderTest {};

TEST_F(ObjectFieldsTest, ALoadListsEveryProblemOfTheFileAtItsPointer) {
    Write("Tree", R"({"leaves": [{"count": 11}, {"count": 1, "tga": "x"}], "spare": {"tag": 3},
                     "root": {"children": [{"weight": "heavy"}]}, "legacy": {}, "nmae": "a"})");
    const AssetError e = LoadError<Tree>("Tree");
    std::vector<std::string> lines;
    for (const AssetError::Problem& p : e.problems()) lines.push_back(p.pointer + " " + p.text);
    // A missing field is reported at the object that lacks it, as with /spare, since the field
    // itself has no place in the file. The spare's wrong tag is still listed after that, so one
    // bad field does not stop the reading of its neighbours.
    const std::vector<std::string> expected{
        "/leaves/0/count is 11, outside 0..10 (a test's bound)",
        "/leaves/1/tga is no known field (did you mean 'tag'?)",
        "/spare needs the field 'count'",
        "/spare/tag must be a string, but is number",
        "/root/children/0/weight type must be number, but is string",
        "/legacy/value key 'value' not found",
        "/nmae is no known field (did you mean 'name'?)",
    };
    EXPECT_EQ(lines, expected);
    // field() gives the first problem's pointer, while what() reaches as far as the last one.
    EXPECT_EQ(e.field(), "/leaves/0/count");
    EXPECT_NE(std::string(e.what()).find("/nmae is no known field"), std::string::npos) << e.what();
}

TEST_F(ObjectFieldsTest, AFileReadWhileAnotherIsKeepsItsProblemsToItself) {
    Write("Leaf", R"({"count": -1})");
    Write("Linked", R"({"leaf": "Leaf"})");
    const AssetError e = LoadError<Linked>("Linked");
    // The error names the inner file and its pointer starts at that file's root: /count, not
    // /leaf/count.
    EXPECT_EQ(fs::path(e.file()).filename(), "Leaf.json");
    ASSERT_EQ(e.problems().size(), 1u);
    EXPECT_EQ(e.problems()[0].pointer, "/count");

    // Once the linked file is sound, the outer file's own problems are its own.
    Write("Leaf", R"({"count": 1})");
    Write("Linked", R"({"leaf": "Leaf", "lef": 1})");
    const AssetError outer = LoadError<Linked>("Linked");
    EXPECT_EQ(fs::path(outer.file()).filename(), "Linked.json");
    ASSERT_EQ(outer.problems().size(), 1u);
    EXPECT_EQ(outer.problems()[0].pointer, "/lef");
}

// Works from the types alone, with no file, so it needs no folder fixture. The suite has its own
// name because GoogleTest does not allow TEST and TEST_F to share one.
TEST(ObjectFieldsSections, TheSectionsReachedFromAStructAreFoundThroughItsFields) {
    Json::Sections sections;
    Json::DeclareSections<Tree>(sections);
    // Leaf is reached through both a vector and an optional but is listed once. Node holds itself,
    // so the search must stop at a type it has already met.
    const Json::Sections expected{
        {"Tree", {"leaves", "spare", "root", "legacy", "name", "_comment"}},
        {"Leaf", {"count", "tag"}},
        {"Node", {"weight", "children"}},
    };
    // Legacy declares no field: it is no section.
    EXPECT_EQ(sections, expected);
}

}  // namespace
