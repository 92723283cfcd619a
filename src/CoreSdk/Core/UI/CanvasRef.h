#pragma once

#include "CoreSdk/Core/Modules/IModule.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/UI/Canvas.h"

namespace Marvek::Core::UI {

// The level's canvas, as a scene module.
class CanvasRef : public Platform::Component, public CoreSdk::Core::Modules::ISceneModule {
    PLATFORM_OBJECT(CanvasRef, Platform::Component, CoreSdk::Core::Modules::ISceneModule)

    // Its own canvas and rect transform, looked up on first use.
    Platform::Canvas* canvas() {
        if (!_canvasLooked) {
            _canvasLooked = true;
            _canvasCashed = sceneObject().GetComponent<Platform::Canvas>();
        }
        return _canvasCashed.get();
    }
    Platform::RectTransform* rectTransform() {
        if (!_rectTransformLooked) {
            _rectTransformLooked = true;
            _rectTransformCashed = sceneObject().rectTransform();
        }
        return _rectTransformCashed.get();
    }

private:
    Platform::Ref<Platform::Canvas> _canvasCashed;
    Platform::Ref<Platform::RectTransform> _rectTransformCashed;
    bool _canvasLooked = false;
    bool _rectTransformLooked = false;
};

// When created, gives the canvas on its object the main camera.
class CanvasCameraBinder : public Platform::Component {
    PLATFORM_OBJECT(CanvasCameraBinder, Platform::Component)

protected:
    void Awake() override {
        if (auto* canvas = sceneObject().GetComponent<Platform::Canvas>())
            canvas->worldCamera(Platform::Camera::main());
    }
};

}  // namespace Marvek::Core::UI
