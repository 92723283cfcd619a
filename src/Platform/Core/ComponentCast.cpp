#include "Platform/Core/ComponentCast.h"

#include <typeindex>
#include <unordered_map>

namespace Platform {

std::uint32_t ComponentCast::SlotOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    const auto [it, added] =
        slots.try_emplace(std::type_index(type), static_cast<std::uint32_t>(slots.size()));
    return it->second;
}

}  // namespace Platform
