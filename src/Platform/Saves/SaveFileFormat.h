#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// The text of a save file (UTF-8 JSON):
//
//   {
//     "version": 1,
//     "values": {
//       "HapticEnabled": {"type": "bool", "value": true},
//       "LevelIndex":    {"type": "int", "value": 3},
//       "Damage":        {"type": "float", "value": 12.5},
//       "Name":          {"type": "string", "value": "shop"},
//       "Perks":         {"type": "strings", "value": ["a", "b"]},
//       "SoundSetting":  {"type": "record", "value": {"musicVolume": 1.0, "soundsVolume": 0.5}}
//     }
//   }
//
// Keys are written sorted, so equal contents give equal files. An entry of another shape is kept
// as it stands and reads as missing.
namespace Platform::SaveFileFormat {

using Json = nlohmann::json;

inline constexpr int kVersion = 1;
// Deeper nesting is refused when reading, so that no damaged file can exhaust the stack when its
// values are later copied or written back.
inline constexpr int kMaxDepth = 64;

struct ParseResult {
    std::optional<Json> values;  // the "values" object; none when the text is not a save file
    std::string error;           // why not, for the report
};

ParseResult Parse(std::string_view text);
std::string Serialize(const Json& values);

}  // namespace Platform::SaveFileFormat
