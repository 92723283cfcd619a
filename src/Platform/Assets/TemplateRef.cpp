#include "Platform/Assets/TemplateRef.h"

namespace Platform {

void to_json(nlohmann::json& j, const TemplateRef& ref) {
    // Filled in place: `j = ref.name()` trips a false -Warray-bounds of GCC 12 inside
    // nlohmann-json's parent tracking (JSON_DIAGNOSTICS).
    j = nlohmann::json(nlohmann::json::value_t::string);
    j.get_ref<nlohmann::json::string_t&>() = ref.name();
}

void from_json(const nlohmann::json& j, TemplateRef& ref) {
    ref = j.is_null() ? TemplateRef() : TemplateRef(j.get<std::string>());
}

}  // namespace Platform
