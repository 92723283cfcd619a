/*
 * Keeps a renderer's material slots together with a flag per slot telling whether the material is
 * its own instance. The shared setters clear the flags, the own setters set them, and the own
 * getters copy a shared material on first read. Both lists must keep the same length, because they
 * are indexed together.
 */
#include "Platform/Rendering/Renderer.h"

namespace Platform {

void Renderer::sharedMaterials(MaterialList list) {
    _materials = std::move(list);
    _own.assign(_materials.size(), false);
}

std::shared_ptr<Material> Renderer::sharedMaterial() const {
    return _materials.empty() ? nullptr : _materials[0];
}

void Renderer::sharedMaterial(std::shared_ptr<Material> m) {
    if (_materials.empty()) {
        _materials.push_back(std::move(m));
        _own.push_back(false);
    } else {
        _materials[0] = std::move(m);
        _own[0] = false;
    }
}

// The slot must exist. An empty slot stays unflagged, and a flagged one is returned as it is, so
// repeated reads yield the same instance.
void Renderer::MakeOwn(std::size_t slot) {
    if (_own[slot] || !_materials[slot]) return;
    _materials[slot] = Material::Instantiate(*_materials[slot]);
    _own[slot] = true;
}

const Renderer::MaterialList& Renderer::materials() {
    for (std::size_t i = 0; i < _materials.size(); ++i) MakeOwn(i);
    return _materials;
}

void Renderer::materials(MaterialList list) {
    _materials = std::move(list);
    _own.assign(_materials.size(), true);
}

std::shared_ptr<Material> Renderer::material() {
    if (_materials.empty()) return nullptr;
    MakeOwn(0);
    return _materials[0];
}

void Renderer::material(std::shared_ptr<Material> m) {
    if (_materials.empty()) {
        _materials.push_back(std::move(m));
        _own.push_back(true);
    } else {
        _materials[0] = std::move(m);
        _own[0] = true;
    }
}

}  // namespace Platform
