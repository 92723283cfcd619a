#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
// as it stands and reads as missing. No writer repeats a key: a value whose key appears twice
// among the values, or which repeats a key inside itself, is damaged and left out of the values
// (the caller reports it); a repeated key elsewhere makes the file damaged.
namespace Platform::SaveFileFormat {

using Json = nlohmann::json;

inline constexpr int kVersion = 1;
// Deeper nesting is refused when reading, so that no damaged file can exhaust the stack when its
// values are later copied or written back.
inline constexpr int kMaxDepth = 64;

struct ParseResult {
    std::optional<Json> values;  // the "values" object; none when the text is not a save file
    std::string error;           // why not, for the report
    // Keys of the values left out because a key was repeated in them or among the values, sorted.
    std::vector<std::string> repeatedKeys;
};

ParseResult Parse(std::string_view text);
std::string Serialize(const Json& values);
// The same into `out`, whose room is reused.
void Serialize(const Json& values, std::string& out);

}  // namespace Platform::SaveFileFormat
