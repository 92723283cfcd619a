#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace Platform {

// A reference to a registered template, by name (Engine::templates()). Data assets store it as
// a plain JSON string; null reads as an empty reference.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string name) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }
    bool empty() const { return _name.empty(); }

    friend bool operator==(const TemplateRef&, const TemplateRef&) = default;
    friend auto operator<=>(const TemplateRef&, const TemplateRef&) = default;

private:
    std::string _name;
};

void to_json(nlohmann::json& j, const TemplateRef& ref);
// Anything but a string or null is a nlohmann::json::type_error that names the field.
void from_json(const nlohmann::json& j, TemplateRef& ref);

}  // namespace Platform

template <>
struct std::hash<Platform::TemplateRef> {
    std::size_t operator()(const Platform::TemplateRef& r) const noexcept {
        return std::hash<std::string>{}(r.name());
    }
};
