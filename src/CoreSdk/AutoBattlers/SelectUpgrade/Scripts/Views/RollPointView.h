#pragma once

#include <algorithm>
#include <memory>
#include <string>

#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tweens.h"
#include "Platform/UI/Image.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views {

// One slot of a reel: an icon whose material's blur follows the spin.
template <class T>
class RollPointView : public Platform::Component, public Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(RollPointView, Platform::Component, Core::Modules::ISceneInitializer)

    static constexpr const char* kBlurProperty = "_BlurStrength";

    Platform::Ref<Platform::Image> _image;
    Platform::Ref<Platform::Image> _imageBlink;
    float _maxMotionBlur = 1.f;
    std::shared_ptr<const T> _config;
    int _index = 0;

    Core::Modules::InitializeOrder order() const override { return Core::Modules::InitializeOrder::Init; }
    // An empty slot shows no image.
    void Initialize() override {
        if (!_config) SetConfig(nullptr, {});
    }
    void Initialize(int rowIndex) { _index = rowIndex; }
    virtual bool isIndependentUpdate() const { return false; }

    const std::shared_ptr<const T>& config() const { return _config; }

    // The image is on exactly when there is a config; the sprite changes only when one is given.
    void SetConfig(std::shared_ptr<const T> config, const std::string& icon) {
        _config = std::move(config);
        if (Platform::Image* image = _image.get()) {
            image->enabled(_config != nullptr);
            if (!icon.empty()) image->sprite(icon);
        }
    }

    // Only an image with a material blurs, on a copy of its own.
    void ApplyMotionBlur(float fraction) {
        Platform::Image* image = _image.get();
        if (!image || !image->material()) return;
        // Every frame of a slow-down: the property's name is built once.
        static const std::string blur(kBlurProperty);
        image->ownMaterial()->SetFloat(blur, std::clamp(fraction, 0.f, 1.f) * _maxMotionBlur);
    }

    // The blur fading from full to none over `duration`; an invalid handle without a material.
    Platform::Tweening::Tween MotionBlurFadeTween(float duration) {
        Platform::Image* image = _image.get();
        if (!image || !image->material()) return {};
        Platform::Ref<RollPointView> self(this);
        return Platform::Tweening::Tweens::Virtual(1.f, 0.f, duration,
                                                   [self](float v) {
                                                       if (RollPointView* p = self.get())
                                                           p->ApplyMotionBlur(v);
                                                   })
            .SetTarget(*this);
    }
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views
