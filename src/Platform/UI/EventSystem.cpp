#include "Platform/UI/EventSystem.h"

#include <algorithm>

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

void EventSystem::Collect(SceneObject& o, Canvas* canvas, Canvas* root, int sortingOrder, bool raycastable,
                          std::vector<Drawn>& out, int& depth) {
    if (!o.activeInHierarchy()) return;
    if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
        if (!root) root = c;
        if (c == root || c->overrideSorting()) sortingOrder = c->sortingOrder();
        canvas = c;
    }
    bool groupsHere = true;
    bool ignoreParents = false;
    for (CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        groupsHere = groupsHere && g->blocksRaycasts();
        ignoreParents = ignoreParents || g->ignoreParentGroups();
    }
    raycastable = groupsHere && (ignoreParents || raycastable);
    if (canvas) {
        const int tier = BehavesAsOverlay(*root) ? 1 : 0;
        for (Graphic* g : o.GetComponents<Graphic>()) {
            if (!g->enabled()) continue;
            out.push_back(Drawn{g, canvas, root, tier, sortingOrder, depth++, raycastable && g->raycastTarget()});
        }
    }
    for (std::size_t i = 0; i < o.childCount(); ++i) {
        Collect(o.GetChild(i), canvas, root, sortingOrder, raycastable, out, depth);
    }
}

std::vector<EventSystem::Drawn> EventSystem::CollectDrawn() {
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
        const bool raycastable = !o.parent() || CanvasGroup::AllowsRaycasts(*o.parent());
        Collect(o, nullptr, nullptr, 0, raycastable, out, depth);
    }
    std::stable_sort(out.begin(), out.end(), [](const Drawn& a, const Drawn& b) {
        if (a.tier != b.tier) return a.tier < b.tier;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.depth < b.depth;
    });
    return out;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    std::vector<Graphic*> out;
    for (const Drawn& d : CollectDrawn()) out.push_back(d.graphic);
    return out;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
    std::vector<RaycastResult> hits;
    const auto drawn = CollectDrawn();
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        const Drawn& d = *it;
        if (!d.raycastable) continue;
        const RectTransform* rt = d.graphic->rectTransform();
        if (!rt) continue;
        const Camera* cam = d.canvas->eventCamera();
        if (!cam && !BehavesAsOverlay(*d.root)) continue;  // a world canvas with no camera to see it
        glm::vec3 world;
        if (!RectTransformUtility::ScreenPointToWorldPointInRectangle(*rt, screenPoint, cam, world)) continue;
        const glm::vec3 local = rt->InverseTransformPoint(world);
        if (!RectTransformUtility::GetLocalRect(*rt).Contains(glm::vec2(local))) continue;
        RaycastResult r;
        r.gameObject.Reset(&d.graphic->sceneObject());
        r.graphic.Reset(d.graphic);
        r.canvas.Reset(d.canvas);
        r.worldPosition = world;
        r.distance = cam ? glm::dot(world - cam->transform().position(), cam->transform().forward()) : 0.f;
        r.sortingOrder = d.sortingOrder;
        r.depth = d.depth;
        hits.push_back(std::move(r));
    }
    return hits;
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
