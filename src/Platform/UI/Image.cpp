/*
 * Keeps fill amounts in range and copies an image's material the first time its own is asked for.
 */
#include "Platform/UI/Image.h"

#include <algorithm>
#include <cmath>

namespace Platform {

namespace {
void SetFill(float& field, float value) {
    if (std::isfinite(value)) field = std::clamp(value, 0.f, 1.f);
}
}  // namespace

void Image::fillAmount(float value) {
    SetFill(_fillAmount, value);
}

void Image::material(std::shared_ptr<UiMaterial> value) {
    _material = std::move(value);
    // Without this the next ownMaterial call would hand out the new, possibly shared, material
    // uncopied.
    _materialIsOwn = false;
}

UiMaterial* Image::ownMaterial() {
    if (!_material) return nullptr;
    if (!_materialIsOwn) {
        _material = std::make_shared<UiMaterial>(*_material);
        _materialIsOwn = true;
    }
    return _material.get();
}

void ShapeImage::fillAmount(float value) {
    SetFill(_fillAmount, value);
}

}  // namespace Platform
