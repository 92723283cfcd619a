/*
 * Turns save-file text into its "values" object and back. Parse answers a reason instead of
 * throwing for text it refuses, so the caller can report it and set the file aside.
 */
#include "Platform/Saves/SaveFileFormat.h"

namespace Platform::SaveFileFormat {

ParseResult Parse(std::string_view text) {
    bool tooDeep = false;
    const Json::parser_callback_t limitDepth = [&tooDeep](int depth, Json::parse_event_t event, Json&) {
        const bool opens =
            event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        // The outermost object opens at depth 0, so an opening at depth 64 passes and one at 65 is
        // refused.
        if (opens && depth > kMaxDepth) {
            tooDeep = true;
            return false;  // the parser skips the subtree instead of building it
        }
        return true;
    };
    Json doc;
    try {
        doc = Json::parse(text.begin(), text.end(), limitDepth);
    } catch (const Json::exception& e) {
        return {std::nullopt, e.what()};
    }
    // Has to precede the use of doc, which lacks the skipped parts.
    if (tooDeep) return {std::nullopt, "nested deeper than " + std::to_string(kMaxDepth) + " levels"};
    if (!doc.is_object()) return {std::nullopt, "not a JSON object"};
    const auto version = doc.find("version");
    // The number must be an integer: 1.0 is refused although it equals 1.
    if (version == doc.end() || !version->is_number_integer() || version->get<std::int64_t>() != kVersion) {
        return {std::nullopt, "no \"version\": " + std::to_string(kVersion)};
    }
    auto values = doc.find("values");
    if (values == doc.end() || !values->is_object()) return {std::nullopt, "no \"values\" object"};
    return {std::move(*values), {}};
}

// dump throws on text that is not UTF-8 and writes a non-finite number as null, so values need
// checking before they get here.
std::string Serialize(const Json& values) {
    Json doc = Json::object();
    doc["version"] = kVersion;
    doc["values"] = values;
    return doc.dump(2) + "\n";
}

}  // namespace Platform::SaveFileFormat
