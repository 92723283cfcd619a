/*
 * Wraps values in tagged entries for SaveValue.h's Encode and finds them again for Decode, which
 * checks the value itself.
 */
#include "Platform/Saves/SaveValue.h"

namespace Platform::SaveValue {

Json MakeEntry(std::string_view type, Json value) {
    Json entry = Json::object();
    entry["type"] = std::string(type);
    entry["value"] = std::move(value);
    return entry;
}

Json EncodeBool(bool value) {
    return MakeEntry(TypeName<bool>(), value);
}
Json EncodeInt(std::int64_t value) {
    return MakeEntry(TypeName<std::int64_t>(), value);
}
// Shares the "int" tag with EncodeInt, so 300 saved unsigned still decodes as a signed int, but
// not as an 8-bit type.
Json EncodeUnsigned(std::uint64_t value) {
    return MakeEntry(TypeName<std::uint64_t>(), value);
}
Json EncodeFloat(double value) {
    return MakeEntry(TypeName<double>(), value);
}
Json EncodeString(const std::string& value) {
    return MakeEntry(TypeName<std::string>(), value);
}
Json EncodeStrings(const Strings& value) {
    return MakeEntry(TypeName<Strings>(), value);
}

// The result points into `entry` and must not outlive it.
const Json* ValueOf(const Json& entry, std::string_view type) {
    if (!entry.is_object()) return nullptr;
    const auto tag = entry.find("type");
    // is_string comes first because get_ref throws on another JSON type.
    if (tag == entry.end() || !tag->is_string() || tag->get_ref<const std::string&>() != type) return nullptr;
    const auto value = entry.find("value");
    return value == entry.end() ? nullptr : &*value;
}

}  // namespace Platform::SaveValue
