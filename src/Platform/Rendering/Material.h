#pragma once

#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "Platform/Rendering/Texture2D.h"

namespace Platform {

// Float, colour and texture values by property name ("_EmissionColor", "_BaseMap"). A missing
// property reads as 0, transparent black or no texture.
class PropertySheet {
public:
    void SetFloat(const std::string& name, float value) { _floats[name] = value; }
    float GetFloat(const std::string& name) const;
    bool HasFloat(const std::string& name) const { return _floats.count(name) != 0; }
    void SetColor(const std::string& name, const glm::vec4& value) { _colors[name] = value; }
    glm::vec4 GetColor(const std::string& name) const;
    bool HasColor(const std::string& name) const { return _colors.count(name) != 0; }
    void SetTexture(const std::string& name, std::shared_ptr<Texture> value) {
        _textures[name] = std::move(value);
    }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    bool HasTexture(const std::string& name) const { return _textures.count(name) != 0; }

    // A property of any kind by this name.
    bool HasProperty(const std::string& name) const {
        return HasFloat(name) || HasColor(name) || HasTexture(name);
    }
    bool empty() const { return _floats.empty() && _colors.empty() && _textures.empty(); }
    void Clear();

private:
    std::map<std::string, float> _floats;
    std::map<std::string, glm::vec4> _colors;
    std::map<std::string, std::shared_ptr<Texture>> _textures;
};

// A material: a named set of properties. The properties a material has are those its maker gave
// it (HasProperty answers for them); setting one adds it. Renderers share materials by pointer;
// a copy is a separate instance.
class Material : public PropertySheet {
public:
    explicit Material(std::string name = "Material") : _name(std::move(name)) {}

    static std::shared_ptr<Material> Create(std::string name) {
        return std::make_shared<Material>(std::move(name));
    }
    // A material with the lit-surface properties: "_BaseColor" white, "_BaseMap" (no texture)
    // and "_EmissionColor" black.
    static std::shared_ptr<Material> CreateLit(std::string name);
    // A separate copy named after the source with " (Instance)".
    static std::shared_ptr<Material> Instantiate(const Material& source);

    const std::string& name() const { return _name; }
    void name(std::string n) { _name = std::move(n); }

private:
    std::string _name;
};

// Per-renderer overrides laid over its materials, so that the shared material stays untouched.
class MaterialPropertyBlock : public PropertySheet {
public:
    bool isEmpty() const { return empty(); }
};

}  // namespace Platform
