#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "Platform/Core/Engine.h"
#include "Platform/Math/Ray.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/EventHandlers.h"
#include "Platform/UI/Graphic.h"

namespace Platform {

// One UI element under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;  // the graphic's nearest canvas
    glm::vec3 worldPosition{0.f};
    float distance = 0.f;  // along the ray (0 for overlay canvases)
    int sortingOrder = 0;  // the sort order the graphic is drawn with
    int depth = 0;         // draw order within all canvases' graphics
};

// The current engine's UI event system.
//
// Raycasts find every graphic that is a raycast target under a screen point, on a switched-on
// object below a switched-on canvas, whose canvas groups all block raycasts, topmost first:
// overlay canvases lie above camera and world canvases; then the higher sort order is on top; then
// the later graphic in hierarchy order (children after their parent, later siblings after earlier
// ones, later roots after earlier ones).
//
// Pointers: every frame, in the input stage (the Continuations phase, right after the input state
// is built and before the touch gestures), each touch and the mouse's primary button are processed:
// a press sends IPointerDownHandler to the nearest handler at or above the topmost hit and remembers
// the nearest IPointerClickHandler; movement while pressed sends IDragHandler to the press's drag
// handler; a release sends IPointerUpHandler and, when the nearest click handler under the release
// is the one that took the press, IPointerClickHandler. A cancelled touch clicks nothing. The
// element under each pointer is also remembered for IsPointerOverGameObject.
class EventSystem final : public FrameSystem {
public:
    static constexpr FramePhase kPhase = FramePhase::Continuations;
    // The input stage order of pointer processing (the touch gestures come after it).
    static constexpr int kStageOrder = 0;

    static EventSystem& current();

    EventSystem();
    void Tick() override {}

    std::vector<RaycastResult> RaycastAll(const glm::vec2& screenPoint);
    // The topmost element under the point.
    std::optional<RaycastResult> Raycast(const glm::vec2& screenPoint);

    // Whether the pointer was over a UI element when this frame's input was processed. pointerId
    // is a touch's finger id or PointerEventData::kMousePointerId. Without an id: the mouse, or any
    // touch of this frame, since on a touch screen the finger is the pointer.
    bool IsPointerOverGameObject() const;
    bool IsPointerOverGameObject(int pointerId) const;
    // The topmost element under the pointer when this frame's input was processed.
    SceneObject* PointerTarget(int pointerId) const;

    // Every drawn graphic, back to front: the order a rendering back-end draws them in.
    std::vector<Graphic*> GraphicsInDrawOrder();

    // What the pointer processing delivered, oldest first (the last kHistory entries).
    struct Record {
        enum class Kind { Down, Up, Click, Drag };
        Kind kind;
        Ref<SceneObject> target;
        std::string targetName;
        int pointerId;
        long frame;
    };
    static constexpr std::size_t kHistory = 256;
    const std::vector<Record>& history() const { return _history; }

    // Canvases switched on (called by Canvas).
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void RefitCanvases();

    // Runs the pointer processing once (the input stage does so every frame).
    void Process();

private:
    // One graphic of the draw list, which is kept between changes of the hierarchy (see
    // HierarchyVersion); where the graphic lies is read at each raycast.
    struct Drawn {
        Ref<Graphic> graphic;
        Ref<RectTransform> rect;  // the graphic's
        Ref<Canvas> canvas;       // its nearest canvas
        Ref<Camera> camera;       // the root canvas's event camera
        int tier;
        int sortingOrder;
        int depth;
        bool raycastable;  // a raycast target, and the canvas groups above let raycasts through
        bool overlay;      // the root canvas behaves as an overlay
        int worldRoot;     // index into _worldRoots when the root canvas is in world space, else -1
        glm::vec2 size{0.f};
        glm::vec2 pivot{0.f};
        float reach = 0.f;  // how far the rectangle reaches from its pivot, in its own space
        // World roots only: a ball holding the rectangle, taken at placement version `boundAt`
        // (0: none), and still good while that version holds.
        std::uint64_t boundAt = 0;
        glm::vec3 centre{0.f};
        float radius = 0.f;
    };
    // A world-space root canvas. World canvases ride on moving objects (health bars), and reading
    // an element's matrix refreshes its whole chain and makes its carrier's next move mark the
    // chain again: a bound taken from the carrier's matrix and the local placements below it
    // leaves the canvases the ray passes far from out of the raycast before that.
    struct WorldRoot {
        Ref<Transform> canvas;      // the canvas object's transform
        Ref<Transform> anchor;      // its parent's; empty for a scene root
        std::uint64_t boundAt = 0;  // the placement version `centre` and `stretch` were taken at
        glm::vec3 centre{0.f};      // the canvas object's origin in world space
        // Bounds how much the canvas's placement and its anchor's matrix lengthen a distance in the
        // canvas's own space; NaN when no bound is known.
        float stretch = 0.f;
    };
    // What the walk carries from a parent to its children.
    struct WalkState {
        Canvas* canvas = nullptr;
        Canvas* root = nullptr;
        Camera* camera = nullptr;
        int worldRoot = -1;
        int sortingOrder = 0;
        bool raycastable = true;
    };
    // Back to front; rebuilt when the hierarchy changed since it was built, its sizes refreshed
    // when the layout did.
    std::vector<Drawn>& DrawList();
    // Where each root canvas sits in the hierarchy of all scenes, for ordering them. Sibling
    // indices come from one pass over each parent's children (a crowd has hundreds of siblings),
    // indexed by IndexSiblings for the objects on the roots' paths.
    void IndexSiblings(std::span<const std::pair<std::vector<int>, Canvas*>> roots);
    int SiblingIndex(const SceneObject& o) const;
    void HierarchyPath(const SceneObject& o, const std::vector<Scene*>& scenes, std::vector<int>& path) const;
    void Collect(SceneObject& o, WalkState state, int& depth);
    // Calls `hit(RaycastResult&&)` for every element under the point, topmost first, until it
    // answers false.
    template <class F>
    void VisitHits(const glm::vec2& screenPoint, F&& hit);
    // True only when the element's rectangle surely lies off the ray (d.worldRoot >= 0).
    bool FarFromRay(Drawn& d, const Transform& element, const Ray& ray);

    struct PointerState {
        glm::vec2 position{0.f};
        glm::vec2 pressPosition{0.f};
        bool pressed = false;
        Ref<SceneObject> hovered;
        Ref<SceneObject> press;  // took the press (down handler, or else the click handler)
        Ref<SceneObject> clickHandler;
        Ref<SceneObject> dragHandler;
        bool over = false;
        long seenFrame = 0;
    };
    // Empties the canvas's slot; the list is compacted once most slots are empty.
    void Release(Canvas& canvas);
    void ProcessPointer(int pointerId, const glm::vec2& position, const glm::vec2& delta, bool pressed,
                        bool released, bool canceled);
    void Remember(Record::Kind kind, SceneObject* target, int pointerId);

    // In the order they were switched on; a slot is emptied when its canvas goes off, so that a
    // crowd's health bars coming and going cost no walk over every other canvas.
    std::vector<Ref<Canvas>> _canvases;
    std::size_t _vacant = 0;  // empty slots in _canvases
    std::vector<Drawn> _drawn;
    std::vector<WorldRoot> _worldRoots;
    std::vector<Graphic*> _walkGraphics;  // Collect's scratch list, kept for its capacity
    std::vector<std::pair<std::vector<int>, Canvas*>> _rootPaths;  // DrawList's, the same
    std::vector<const SceneObject*> _siblingParents;               // IndexSiblings', the same
    std::vector<const Scene*> _siblingScenes;
    std::vector<std::pair<const SceneObject*, int>> _siblings;  // by address
    std::uint64_t _drawnVersion = 0;  // the hierarchy version _drawn was built at (0: never)
    std::uint64_t _drawnLayout = 0;   // the layout version of its sizes
    std::map<int, PointerState> _pointers;
    std::vector<Record> _history;
};

}  // namespace Platform
