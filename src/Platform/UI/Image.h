#pragma once

#include <memory>
#include <string>

#include "Platform/UI/Graphic.h"
#include "Platform/UI/UiMaterial.h"

namespace Platform {

// A sprite drawn over the rectangle, optionally filled only in part.
class Image : public Graphic {
    PLATFORM_OBJECT(Image, Graphic)

    // The sprite's name; empty for none (the rectangle is drawn plain).
    const std::string& sprite() const { return _sprite; }
    void sprite(std::string name) { _sprite = std::move(name); }
    // In [0, 1]; a non-finite value is ignored.
    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value);
    bool preserveAspect() const { return _preserveAspect; }
    void preserveAspect(bool value) { _preserveAspect = value; }

    // The material drawn with; null for the default one. Setting one (shared or not) replaces the
    // image's own copy, if it had one.
    const std::shared_ptr<UiMaterial>& material() const { return _material; }
    void material(std::shared_ptr<UiMaterial> value);
    // A copy of the present material that belongs to this image alone, made on first use and kept,
    // so that changing its parameters leaves other images that share the original untouched.
    // Null when the image has no material.
    UiMaterial* ownMaterial();
    bool hasOwnMaterial() const { return _materialIsOwn; }

private:
    std::string _sprite;
    float _fillAmount = 1.f;
    bool _preserveAspect = false;
    std::shared_ptr<UiMaterial> _material;
    bool _materialIsOwn = false;
};

// An image of the shape library (rounded rectangles, rings): a colour and a fill amount.
class ShapeImage : public Graphic {
    PLATFORM_OBJECT(ShapeImage, Graphic)

    float fillAmount() const { return _fillAmount; }
    void fillAmount(float value);

private:
    float _fillAmount = 1.f;
};

}  // namespace Platform
