#pragma once

#include "Platform/Core/Component.h"
#include "Platform/Rendering/Camera.h"

namespace Platform {

class RectTransform;

enum class RenderMode {
    // Drawn over everything; the root rectangle covers the screen, one canvas unit per pixel
    // (times the scale factor), so UI world positions are screen pixels.
    ScreenSpaceOverlay,
    // Drawn by the render camera on a plane planeDistance in front of it, covering its view; without
    // a render camera it behaves as an overlay.
    ScreenSpaceCamera,
    // Placed in the world like any object; taps reach it through the render camera, or the main
    // camera when none is set.
    WorldSpace,
};

// The root of a UI tree. The nearest canvas above a graphic decides where it is drawn and in which
// order it catches taps: a root canvas, or a nested one that overrides sorting, brings its own sort
// order; other nested canvases take their parent's.
class Canvas : public Component {
    PLATFORM_OBJECT(Canvas, Component)

    RenderMode renderMode() const { return _renderMode; }
    void renderMode(RenderMode mode);
    // The render camera (screen-space camera and world-space canvases); may be null.
    Camera* worldCamera() const { return _worldCamera.get(); }
    void worldCamera(Camera* camera);
    int sortingOrder() const { return _sortingOrder; }
    void sortingOrder(int value);
    bool overrideSorting() const { return _overrideSorting; }
    void overrideSorting(bool value);
    float planeDistance() const { return _planeDistance; }
    void planeDistance(float value);
    // Canvas units per screen pixel divisor: the root rectangle is the screen size divided by it.
    float scaleFactor() const { return _scaleFactor; }
    void scaleFactor(float value);

    // No switched-on canvas above this one.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    // The sort order this canvas's graphics are drawn and hit with.
    int effectiveSortingOrder() const;
    // The camera that turns screen points into rays for this canvas's elements; null when screen
    // points are canvas world positions (overlay).
    Camera* eventCamera() const;
    // Screen-space root canvases cover the screen (or the render camera's view). The event system
    // calls this every frame and before each raycast; it does nothing for others.
    void Refit();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class EventSystem;

    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    Ref<Camera> _worldCamera;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _planeDistance = 100.f;
    float _scaleFactor = 1.f;
    int _eventSlot = -1;  // where the event system keeps it while switched on
};

}  // namespace Platform
