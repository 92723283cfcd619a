#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Component.h"
#include "Platform/Rendering/Material.h"

namespace Platform {

// Something drawn with materials. Shared materials are the assets it was given; reading
// `materials` (or `material`) first replaces each shared one by a copy of the renderer's own, so
// that changing it affects this renderer only. A property block overrides material properties
// for this renderer without copying anything.
class Renderer : public Component {
    PLATFORM_OBJECT(Renderer, Component)

    using MaterialList = std::vector<std::shared_ptr<Material>>;

    const MaterialList& sharedMaterials() const { return _materials; }
    void sharedMaterials(MaterialList list);
    // The first material, or null.
    std::shared_ptr<Material> sharedMaterial() const;
    void sharedMaterial(std::shared_ptr<Material> m);

    // The renderer's own instances (made on first read, once per slot).
    const MaterialList& materials();
    // Takes the given materials as the renderer's own.
    void materials(MaterialList list);
    // The first slot's own instance (only that slot is copied).
    std::shared_ptr<Material> material();
    void material(std::shared_ptr<Material> m);
    // Whether the slot holds an instance of this renderer's own.
    bool HasInstance(std::size_t slot) const { return slot < _own.size() && _own[slot]; }

    void SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }
    void GetPropertyBlock(MaterialPropertyBlock& out) const { out = _block; }
    bool HasPropertyBlock() const { return !_block.isEmpty(); }

private:
    void MakeOwn(std::size_t slot);

    MaterialList _materials;
    std::vector<bool> _own;
    MaterialPropertyBlock _block;
};

class MeshRenderer : public Renderer {
    PLATFORM_OBJECT(MeshRenderer, Renderer)
};

class SkinnedMeshRenderer : public Renderer {
    PLATFORM_OBJECT(SkinnedMeshRenderer, Renderer)
};

// A flat sprite in the world, addressed by its sprite's name and tinted by a colour.
class SpriteRenderer : public Renderer {
    PLATFORM_OBJECT(SpriteRenderer, Renderer)

    const std::string& sprite() const { return _sprite; }
    void sprite(std::string name) { _sprite = std::move(name); }
    const glm::vec4& color() const { return _color; }
    void color(const glm::vec4& c) { _color = c; }

private:
    std::string _sprite;
    glm::vec4 _color{1.f};
};

// A trail behind a moving object. Clear drops the trail drawn so far (counted for callers).
class TrailRenderer : public Renderer {
    PLATFORM_OBJECT(TrailRenderer, Renderer)

    bool emitting() const { return _emitting; }
    void emitting(bool v) { _emitting = v; }
    float widthMultiplier() const { return _widthMultiplier; }
    void widthMultiplier(float v) { _widthMultiplier = v; }
    // How long a trail point lives, in seconds.
    float time() const { return _time; }
    void time(float v) { _time = v > 0.f ? v : 0.f; }
    void Clear() { ++_clearCount; }
    int clearCount() const { return _clearCount; }

private:
    bool _emitting = true;
    float _widthMultiplier = 1.f;
    float _time = 5.f;
    int _clearCount = 0;
};

}  // namespace Platform
