#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "Platform/Core/SceneObject.h"
#include "Platform/Input/Input.h"
#include "Platform/Rendering/Camera.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/CanvasGroup.h"
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RectTransformUtility.h"

namespace Platform {

namespace {
// The nearest object at or above `from` with a switched-on component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent()) {
        for (Component* c : o->components()) {
            if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) return o;
        }
    }
    return nullptr;
}

// Calls `fn` on every switched-on component of `o` implementing I; a handler that throws is
// reported and the others still run.
template <class I, class F>
void Send(SceneObject& o, F&& fn) {
    std::vector<Ref<Component>> handlers;
    for (Component* c : o.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) handlers.emplace_back(c);
    }
    Engine& engine = Engine::Current();
    for (auto& r : handlers) {
        Component* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        engine.RunGuarded("UI event", [&] { fn(*dynamic_cast<I*>(c)); });
    }
}

// Where an object sits in the hierarchy of all scenes, for ordering root canvases.
std::vector<int> HierarchyPath(const SceneObject& o, const std::vector<Scene*>& scenes) {
    std::vector<int> path;
    for (const SceneObject* p = &o; p; p = p->parent()) path.push_back(p->GetSiblingIndex());
    const Scene* scene = o.scene();
    const auto it = std::find(scenes.begin(), scenes.end(), scene);
    path.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(path.begin(), path.end());
    return path;
}

// Where a ray meets the plane of an element with the given local-to-world matrix, in the element's
// local space; none when it runs along the plane, meets it behind its start (camera rays) or the
// element is scaled to nothing.
std::optional<glm::vec3> HitLocal(const glm::mat4& world, const Ray& ray, bool needsFront) {
    const glm::vec3 origin(world[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
    const float len = glm::length(normal);
    if (!(len > 1e-12f)) return std::nullopt;
    const glm::vec3 n = normal / len;
    const float denom = glm::dot(ray.direction, n);
    if (!std::isfinite(denom) || std::abs(denom) < 1e-6f) return std::nullopt;
    const float t = glm::dot(origin - ray.origin, n) / denom;
    if (!std::isfinite(t) || (needsFront && t < 0.f)) return std::nullopt;
    const glm::vec3 local = glm::vec3(glm::inverse(world) * glm::vec4(ray.GetPoint(t), 1.f));
    if (!std::isfinite(local.x) || !std::isfinite(local.y)) return std::nullopt;
    return local;
}

// Back to front: overlay canvases last, then by sort order, then by hierarchy (depth is unique).
template <class A, class B>
bool DrawnBefore(const A& a, const B& b) {
    if (a.tier != b.tier) return a.tier < b.tier;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    return a.depth < b.depth;
}

bool BehavesAsOverlay(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
}
}  // namespace

EventSystem& EventSystem::current() { return Engine::Current().System<EventSystem>(); }

EventSystem::EventSystem() {
    InputSystem::current().AddStage(kStageOrder, [this] { Process(); });
}

void EventSystem::Register(Canvas& canvas) {
    Unregister(canvas);
    _canvases.emplace_back(&canvas);
}

void EventSystem::Unregister(Canvas& canvas) {
    std::erase_if(_canvases, [&](const Ref<Canvas>& r) { return !r || r.get() == &canvas; });
}

void EventSystem::RefitCanvases() {
    const auto canvases = _canvases;
    for (const auto& r : canvases) {
        if (Canvas* c = r.get(); c && c->isActiveAndEnabled()) c->Refit();
    }
}

void EventSystem::Collect(SceneObject& o, WalkState st, std::vector<Drawn>& out, int& depth) {
    if (!o.activeInHierarchy()) return;
    // One pass over the components, told apart by their declared types (cheaper than casts).
    Canvas* canvas = nullptr;
    std::vector<Graphic*> graphics;
    bool groupsHere = true;
    bool ignoreParents = false;
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        const TypeInfo& type = c->GetType();
        if (type.IsA(Graphic::StaticType())) {
            graphics.push_back(static_cast<Graphic*>(c));
        } else if (type.IsA(CanvasGroup::StaticType())) {
            const auto* g = static_cast<CanvasGroup*>(c);
            groupsHere = groupsHere && g->blocksRaycasts();
            ignoreParents = ignoreParents || g->ignoreParentGroups();
        } else if (!canvas && type.IsA(Canvas::StaticType())) {
            canvas = static_cast<Canvas*>(c);
        }
    }
    if (canvas) {
        if (!st.root) {
            st.root = canvas;
            st.camera = canvas->eventCamera();
        }
        if (canvas == st.root || canvas->overrideSorting()) st.sortingOrder = canvas->sortingOrder();
        st.canvas = canvas;
    }
    st.raycastable = groupsHere && (ignoreParents || st.raycastable);

    // Placement and size are carried down the walk instead of being recomputed up the chain for
    // every element (the same results as Transform and RectTransform give).
    const Transform& t = o.transform();
    st.world = st.world * glm::translate(glm::mat4(1.f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
               glm::scale(glm::mat4(1.f), t.localScale());
    const RectTransform* rt = o.rectTransform();
    if (rt) {
        st.size = st.rect ? rt->sizeDelta() + (rt->anchorMax() - rt->anchorMin()) * st.size : rt->size();
    } else {
        st.size = glm::vec2(0.f);
    }
    st.rect = rt != nullptr;

    if (st.canvas && rt) {
        const int tier = BehavesAsOverlay(*st.root) ? 1 : 0;
        for (Graphic* g : graphics) {
            out.push_back(Drawn{g, st.canvas, st.root, tier, st.sortingOrder, depth++,
                                st.raycastable && g->raycastTarget(), st.world, st.size, st.camera});
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(o.GetChild(i), st, out, depth);
}

std::vector<EventSystem::Drawn> EventSystem::CollectDrawn(bool sorted) {
    RefitCanvases();
    auto& sm = Engine::Current().scenes();
    std::vector<Scene*> scenes = sm.loadedScenes();
    scenes.push_back(&sm.survivors());

    std::vector<std::pair<std::vector<int>, Canvas*>> roots;
    for (const auto& r : _canvases) {
        Canvas* c = r.get();
        if (c && c->isActiveAndEnabled() && c->isRootCanvas()) roots.emplace_back(HierarchyPath(c->sceneObject(), scenes), c);
    }
    std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    std::vector<Drawn> out;
    int depth = 0;
    for (const auto& [path, c] : roots) {
        SceneObject& o = c->sceneObject();
        WalkState st;
        if (SceneObject* parent = o.parent()) {
            st.raycastable = CanvasGroup::AllowsRaycasts(*parent);
            st.world = parent->transform().localToWorldMatrix();
            if (const RectTransform* prt = parent->rectTransform()) {
                st.size = prt->size();
                st.rect = true;
            }
        }
        Collect(o, st, out, depth);
    }
    if (sorted) std::sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) { return DrawnBefore(a, b); });
    return out;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (const Drawn& d : CollectDrawn(true)) out.push_back(d.graphic);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
    struct Hit {
        int tier;
        int sortingOrder;
        int depth;
        RaycastResult result;
    };
    std::vector<Hit> hits;
    for (const Drawn& d : CollectDrawn(false)) {
        if (!d.raycastable) continue;
        const Camera* cam = d.camera;
        if (!cam && !BehavesAsOverlay(*d.root)) continue;  // a world canvas with no camera to see it
        const auto local = HitLocal(d.world, RectTransformUtility::ScreenPointToRay(cam, screenPoint), cam != nullptr);
        if (!local) continue;
        const glm::vec2 pivot = d.graphic->rectTransform()->pivot();
        const Rect rect{-pivot.x * d.size.x, -pivot.y * d.size.y, d.size.x, d.size.y};
        if (!rect.Contains(glm::vec2(*local))) continue;
        const glm::vec3 world = glm::vec3(d.world * glm::vec4(*local, 1.f));
        RaycastResult r;
        r.gameObject.Reset(&d.graphic->sceneObject());
        r.graphic.Reset(d.graphic);
        r.canvas.Reset(d.canvas);
        r.worldPosition = world;
        r.distance = cam ? glm::dot(world - cam->transform().position(), cam->transform().forward()) : 0.f;
        r.sortingOrder = d.sortingOrder;
        r.depth = d.depth;
        hits.push_back(Hit{d.tier, d.sortingOrder, d.depth, std::move(r)});
    }
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return DrawnBefore(b, a); });
    std::vector<RaycastResult> out;
    out.reserve(hits.size());
    for (Hit& h : hits) out.push_back(std::move(h.result));
    return out;
}

std::optional<RaycastResult> EventSystem::Raycast(const glm::vec2& screenPoint) {
    auto hits = RaycastAll(screenPoint);
    if (hits.empty()) return std::nullopt;
    return std::move(hits.front());
}

bool EventSystem::IsPointerOverGameObject() const {
    return std::any_of(_pointers.begin(), _pointers.end(), [](const auto& p) { return p.second.over; });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it != _pointers.end() && it->second.over;
}

SceneObject* EventSystem::PointerTarget(int pointerId) const {
    auto it = _pointers.find(pointerId);
    return it == _pointers.end() ? nullptr : it->second.hovered.get();
}

void EventSystem::Process() {
    const InputSystem& input = InputSystem::current();
    const long frame = Time::frameCount();
    const auto touches = input.touches();
    for (const Touch& t : touches) {
        ProcessPointer(t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began,
                       t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled);
    }
    if (input.mousePresent()) {
        ProcessPointer(PointerEventData::kMousePointerId, input.mousePosition(), input.mouseDelta(),
                       input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
    }
    std::erase_if(_pointers, [frame](const auto& p) { return p.second.seenFrame != frame; });
}

void EventSystem::ProcessPointer(int pointerId, const glm::vec2& position, const glm::vec2& delta, bool pressed,
                                 bool released, bool canceled) {
    PointerState& st = _pointers[pointerId];
    st.seenFrame = Time::frameCount();
    st.position = position;
    const auto top = Raycast(position);
    SceneObject* hit = top ? top->gameObject.get() : nullptr;
    const Ref<SceneObject> hitRef(hit);  // handlers may unload the scene it lives in
    st.hovered.Reset(hit);
    st.over = hit != nullptr;

    PointerEventData e;
    e.pointerId = pointerId;
    e.position = position;
    e.delta = delta;

    if (pressed) {
        st.pressed = true;
        st.pressPosition = position;
        SceneObject* down = FindHandler<IPointerDownHandler>(hit);
        st.clickHandler.Reset(FindHandler<IPointerClickHandler>(hit));
        st.dragHandler.Reset(FindHandler<IDragHandler>(hit));
        st.press.Reset(down ? down : st.clickHandler.get());
        e.pressPosition = position;
        e.pointerPress = st.press;
        if (down) {
            Remember(Record::Kind::Down, down, pointerId);
            Send<IPointerDownHandler>(*down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        }
        return;
    }
    if (!st.pressed) return;
    e.pressPosition = st.pressPosition;
    e.pointerPress = st.press;
    if (delta != glm::vec2(0.f)) {
        if (SceneObject* drag = st.dragHandler.get()) {
            Remember(Record::Kind::Drag, drag, pointerId);
            Send<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }
    if (!released && !canceled) return;
    const Ref<SceneObject> press = st.press;
    const Ref<SceneObject> clickHandler = st.clickHandler;
    st.pressed = false;
    st.press.Reset();
    st.clickHandler.Reset();
    st.dragHandler.Reset();
    if (SceneObject* p = press.get()) {
        Remember(Record::Kind::Up, p, pointerId);
        Send<IPointerUpHandler>(*p, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
    }
    if (!released) return;
    // Looked up after the up handlers, which may have switched handlers off.
    SceneObject* click = FindHandler<IPointerClickHandler>(hitRef.get());
    if (click && click == clickHandler.get()) {
        Remember(Record::Kind::Click, click, pointerId);
        Send<IPointerClickHandler>(*click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
}

void EventSystem::Remember(Record::Kind kind, SceneObject* target, int pointerId) {
    if (_history.size() >= kHistory) _history.erase(_history.begin());
    _history.push_back(Record{kind, Ref<SceneObject>(target), target ? target->name() : std::string(), pointerId,
                              Time::frameCount()});
}

}  // namespace Platform
