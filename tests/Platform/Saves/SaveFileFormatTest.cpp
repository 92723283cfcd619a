/*
 * Checks that Serialize gives the same text as a plain dump of the whole document, that Parse
 * reads that text back to equal values, and that a write which throws does not spoil the one after
 * it.
 */
#include "Platform/Saves/SaveFileFormat.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::SaveFileFormat::Json;
using Platform::SaveFileFormat::Serialize;

// What a save file has always held: the whole document dumped with an indent of 2.
std::string DocumentText(const Json& values) {
    Json doc = Json::object();
    doc["version"] = Platform::SaveFileFormat::kVersion;
    doc["values"] = values;
    return doc.dump(2) + "\n";
}

TEST(SaveFileFormatTest, TheTextIsTheWholeDocumentsDumpForEveryKindOfValue) {
    const Json cases[] = {
        Json::object(),
        Json{{"Coins", 12.5}, {"Level", 3}, {"Name", "Zoë \"quoted\"\n"}, {"On", true}},
        Json{{"Nested", {{"a", Json::array({1, 2, Json::object(), Json::array()})}, {"b", nullptr}}}},
        Json{{"Big", 9007199254740993ll}, {"Tiny", 1e-300}, {"Negative", -0.0}},
    };
    for (const Json& values : cases) {
        EXPECT_EQ(Serialize(values), DocumentText(values)) << values.dump();
        EXPECT_EQ(Platform::SaveFileFormat::Parse(Serialize(values)).values, values);
    }
}

TEST(SaveFileFormatTest, ATextThatCannotBeWrittenThrowsAndLeavesNothingForTheNextWrite) {
    // The bytes 0xff 0xfe are not UTF-8, and the JSON library throws on such a string when it is
    // dumped, not when the value is built.
    EXPECT_THROW(Serialize(Json{{"Bad", std::string("\xff\xfe")}}), Json::exception);
    const Json next{{"Good", 1}};
    EXPECT_EQ(Serialize(next), DocumentText(next));
}

}  // namespace
