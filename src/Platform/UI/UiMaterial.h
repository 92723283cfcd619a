#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

namespace Platform {

// A UI graphic's material: named float and colour parameters that its shader reads. Images share
// one by default; an image that changes parameters for itself alone takes its own copy
// (Image::ownMaterial).
class UiMaterial {
public:
    explicit UiMaterial(std::string name = {}) : _name(std::move(name)) {}

    const std::string& name() const { return _name; }

    bool HasFloat(const std::string& property) const { return _floats.count(property) != 0; }
    // The value, or `fallback` when the material has no such parameter.
    float GetFloat(const std::string& property, float fallback = 0.f) const;
    void SetFloat(const std::string& property, float value) { _floats[property] = value; }

    bool HasColor(const std::string& property) const { return _colors.count(property) != 0; }
    glm::vec4 GetColor(const std::string& property, const glm::vec4& fallback = glm::vec4(0.f)) const;
    void SetColor(const std::string& property, const glm::vec4& value) { _colors[property] = value; }

    const std::map<std::string, float>& floats() const { return _floats; }
    const std::map<std::string, glm::vec4>& colors() const { return _colors; }

private:
    std::string _name;
    std::map<std::string, float> _floats;
    std::map<std::string, glm::vec4> _colors;
};

inline float UiMaterial::GetFloat(const std::string& property, float fallback) const {
    auto it = _floats.find(property);
    return it == _floats.end() ? fallback : it->second;
}

inline glm::vec4 UiMaterial::GetColor(const std::string& property, const glm::vec4& fallback) const {
    auto it = _colors.find(property);
    return it == _colors.end() ? fallback : it->second;
}

}  // namespace Platform
