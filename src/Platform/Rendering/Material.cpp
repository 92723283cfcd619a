/*
 * Reads named properties with neutral defaults for missing names, and builds materials from a
 * fixed starting set or by copying.
 */
#include "Platform/Rendering/Material.h"

namespace Platform {

float PropertySheet::GetFloat(const std::string& name) const {
    auto it = _floats.find(name);
    return it == _floats.end() ? 0.f : it->second;
}

glm::vec4 PropertySheet::GetColor(const std::string& name) const {
    auto it = _colors.find(name);
    return it == _colors.end() ? glm::vec4(0.f) : it->second;
}

// Null can mean a missing name or, as CreateLit stores for "_BaseMap", a present one without a
// texture; HasTexture tells them apart.
std::shared_ptr<Texture> PropertySheet::GetTexture(const std::string& name) const {
    auto it = _textures.find(name);
    return it == _textures.end() ? nullptr : it->second;
}

void PropertySheet::Clear() {
    _floats.clear();
    _colors.clear();
    _textures.clear();
}

std::shared_ptr<Material> Material::CreateLit(std::string name) {
    auto m = Create(std::move(name));
    m->SetColor("_BaseColor", glm::vec4(1.f));
    m->SetTexture("_BaseMap", nullptr);
    m->SetColor("_EmissionColor", glm::vec4(0.f, 0.f, 0.f, 1.f));
    return m;
}

// The copy gets its own property maps, but their texture pointers still refer to the source's
// Texture objects.
std::shared_ptr<Material> Material::Instantiate(const Material& source) {
    auto copy = std::make_shared<Material>(source);
    copy->name(source.name() + " (Instance)");
    return copy;
}

}  // namespace Platform
