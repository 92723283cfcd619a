#include "Platform/UI/EventSystem.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <utility>

#include "Platform/Core/HierarchyVersion.h"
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
    // Handlers are gathered before the first call, because a handler may add or remove components
    // and so disturb the list being walked.
    std::vector<Ref<Component>> handlers;
    for (Component* c : o.components()) {
        if (c->isActiveAndEnabled() && dynamic_cast<I*>(c)) handlers.emplace_back(c);
    }
    Engine& engine = Engine::Current();
    for (auto& r : handlers) {
        Component* c = r.get();
        // An earlier handler may have destroyed this component or switched it off.
        if (!c || !c->isActiveAndEnabled()) continue;
        engine.RunGuarded("UI event", [&] { fn(*dynamic_cast<I*>(c)); });
    }
}

// Where an object sits in the hierarchy of all scenes, for ordering root canvases.

// Cheap and conservative, before HitLocal: false only when the ray's line passes farther from the
// element's origin than any point of its rectangle lies (|x c0 + y c1|^2 <= 2 (x^2 |c0|^2 + y^2 |c1|^2)),
// with room for rounding; squared lengths, no roots. Most elements of a crowd fail it.
bool MayHit(const glm::mat4& world, const Ray& ray, const glm::vec2& size, const glm::vec2& pivot) {
    const glm::vec3 v = glm::vec3(world[3]) - ray.origin;
    const float vv = glm::dot(v, v);
    const float vd = glm::dot(v, ray.direction);
    // Squared distance from the element's origin to the ray's line, by Pythagoras: with v = (3, 4,
    // 0) and direction (1, 0, 0) it is 25 - 9 = 16. Dividing by the direction's squared length
    // spares normalising it.
    const float miss = vv - vd * vd / glm::dot(ray.direction, ray.direction);
    // The farther edge from the pivot on this axis: width 100 gives 50 for a centred pivot and 100
    // for a pivot at 0.
    const float ax = std::max(std::abs(pivot.x), std::abs(1.f - pivot.x)) * std::abs(size.x);
    const float ay = std::max(std::abs(pivot.y), std::abs(1.f - pivot.y)) * std::abs(size.y);
    const glm::vec3 c0(world[0]);
    const glm::vec3 c1(world[1]);
    const float reach = 2.f * (ax * ax * glm::dot(c0, c0) + ay * ay * glm::dot(c1, c1));
    // Written as a negated comparison so that a NaN answers true and leaves the decision to
    // HitLocal. The slack grows with vv, since subtracting two large, nearly equal numbers loses
    // precision.
    return !(miss > reach * 1.01f + 1e-5f * vv + 1e-12f);
}

// How far the rectangle reaches from its pivot: no point of it lies farther.
float Reach(const glm::vec2& size, const glm::vec2& pivot) {
    const float ax = std::max(std::abs(pivot.x), std::abs(1.f - pivot.x)) * std::abs(size.x);
    const float ay = std::max(std::abs(pivot.y), std::abs(1.f - pivot.y)) * std::abs(size.y);
    return std::sqrt(ax * ax + ay * ay);
}

// How much a local placement lengthens distances from its origin, at most: its largest scale, the
// rotation keeping lengths. NaN for a rotation too far from unit length to be one.
float LocalStretch(const Transform& t) {
    const glm::quat& q = t.localRotation();
    if (!(std::abs(glm::dot(q, q) - 1.f) < 1e-3f)) return std::numeric_limits<float>::quiet_NaN();
    const glm::vec3 s = glm::abs(t.localScale());
    return std::max({s.x, s.y, s.z});
}

// Where a ray meets the plane of an element with the given local-to-world matrix, in the element's
// local space; none when it runs along the plane, meets it behind its start (camera rays) or the
// element is scaled to nothing.
std::optional<glm::vec3> HitLocal(const glm::mat4& world, const Transform& element, const Ray& ray,
                                  bool needsFront) {
    const glm::vec3 origin(world[3]);
    const glm::vec3 normal = glm::cross(glm::vec3(world[0]), glm::vec3(world[1]));
    const float len = glm::length(normal);
    // The cross product vanishes when either axis is scaled to zero; the negated test also rejects
    // NaN.
    if (!(len > 1e-12f)) return std::nullopt;
    const glm::vec3 n = normal / len;
    const float denom = glm::dot(ray.direction, n);
    if (!std::isfinite(denom) || std::abs(denom) < 1e-6f) return std::nullopt;
    // Distance along the ray in multiples of its direction; a negative value puts the plane behind
    // the ray's start.
    const float t = glm::dot(origin - ray.origin, n) / denom;
    if (!std::isfinite(t) || (needsFront && t < 0.f)) return std::nullopt;
    const glm::vec3 local = element.InverseTransformPoint(ray.GetPoint(t));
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

bool ByAddress(const std::pair<const SceneObject*, int>& a, const std::pair<const SceneObject*, int>& b) {
    return std::less<>()(a.first, b.first);
}

// A camera canvas without a camera must count as an overlay here because Refit then lays it out in
// screen pixels too.
bool BehavesAsOverlay(const Canvas& root) {
    return root.renderMode() == RenderMode::ScreenSpaceOverlay ||
           (root.renderMode() == RenderMode::ScreenSpaceCamera && !root.worldCamera());
}
}  // namespace

EventSystem& EventSystem::current() {
    return Engine::Current().System<EventSystem>();
}

EventSystem::EventSystem() {
    // Pointer work hangs on this input stage; Tick stays empty.
    InputSystem::current().AddStage(kStageOrder, [this] { Process(); });
}

void EventSystem::Register(Canvas& canvas) {
    Release(canvas);  // switched on again: it moves to the end
    canvas._eventSlot = static_cast<int>(_canvases.size());
    _canvases.emplace_back(&canvas);
    HierarchyVersion::Bump();
}

void EventSystem::Unregister(Canvas& canvas) {
    Release(canvas);
    HierarchyVersion::Bump();
}

void EventSystem::Release(Canvas& canvas) {
    const int slot = std::exchange(canvas._eventSlot, -1);
    if (slot < 0) return;  // not switched on
    if (static_cast<std::size_t>(slot) < _canvases.size() &&
        _canvases[static_cast<std::size_t>(slot)].get() == &canvas) {
        _canvases[static_cast<std::size_t>(slot)].Reset();
        ++_vacant;
    } else {
        // Not in its slot: switched on under another event system. Searched for all the same.
        for (Ref<Canvas>& r : _canvases) {
            if (r.get() == &canvas) {
                r.Reset();
                ++_vacant;
            }
        }
    }
    if (_vacant < 32 || _vacant * 2 < _canvases.size()) return;
    // Destroyed canvases' slots go too.
    std::erase_if(_canvases, [](const Ref<Canvas>& r) { return !r; });
    for (std::size_t i = 0; i < _canvases.size(); ++i) _canvases[i]->_eventSlot = static_cast<int>(i);
    _vacant = 0;
}

void EventSystem::RefitCanvases() {
    // Refit only moves and sizes rectangles: the list cannot change under the loop.
    for (std::size_t i = 0; i < _canvases.size(); ++i) {
        // World canvases are never refitted: skipping them first spares a crowd's health bars.
        Canvas* c = _canvases[i].get();
        if (c && c->renderMode() != RenderMode::WorldSpace && c->isActiveAndEnabled()) c->Refit();
    }
}

void EventSystem::Collect(SceneObject& o, WalkState st, int& depth) {
    if (!o.activeInHierarchy()) return;
    // One pass over the components, told apart by their declared types (cheaper than casts).
    Canvas* canvas = nullptr;
    // This object's graphics sit at the end of the walk's scratch list until its children come.
    const std::size_t firstGraphic = _walkGraphics.size();
    bool groupsHere = true;
    bool ignoreParents = false;
    for (Component* c : o.components()) {
        if (!c->enabled()) continue;
        const TypeInfo& type = c->GetType();
        if (type.IsA(Graphic::StaticType())) {
            _walkGraphics.push_back(static_cast<Graphic*>(c));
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
            if (canvas->renderMode() == RenderMode::WorldSpace) {
                st.worldRoot = static_cast<int>(_worldRoots.size());
                WorldRoot& root = _worldRoots.emplace_back();
                root.canvas.Reset(&o.transform());
                if (SceneObject* parent = o.parent()) root.anchor.Reset(&parent->transform());
            }
        }
        if (canvas == st.root || canvas->overrideSorting()) st.sortingOrder = canvas->sortingOrder();
        st.canvas = canvas;
    }
    st.raycastable = groupsHere && (ignoreParents || st.raycastable);

    if (RectTransform* rt = o.rectTransform(); st.canvas && rt) {
        const bool overlay = BehavesAsOverlay(*st.root);
        for (std::size_t i = firstGraphic; i < _walkGraphics.size(); ++i) {
            Graphic* g = _walkGraphics[i];
            _drawn.push_back(Drawn{Ref<Graphic>(g), Ref<RectTransform>(rt), Ref<Canvas>(st.canvas),
                                   Ref<Camera>(st.camera), overlay ? 1 : 0, st.sortingOrder, depth++,
                                   st.raycastable && g->raycastTarget(), overlay, st.worldRoot});
        }
    }
    _walkGraphics.resize(firstGraphic);
    for (std::size_t i = 0; i < o.childCount(); ++i) Collect(o.GetChild(i), st, depth);
}

void EventSystem::IndexSiblings(std::span<const std::pair<std::vector<int>, Canvas*>> roots) {
    _siblingParents.clear();
    _siblingScenes.clear();
    for (const auto& [path, c] : roots) {
        for (const SceneObject* o = &c->sceneObject(); o; o = o->parent()) {
            if (const SceneObject* parent = o->parent()) {
                _siblingParents.push_back(parent);
            } else if (const Scene* scene = o->scene()) {
                _siblingScenes.push_back(scene);
            }
        }
    }
    std::sort(_siblingParents.begin(), _siblingParents.end(), std::less<>());
    _siblingParents.erase(std::unique(_siblingParents.begin(), _siblingParents.end()), _siblingParents.end());
    std::sort(_siblingScenes.begin(), _siblingScenes.end(), std::less<>());
    _siblingScenes.erase(std::unique(_siblingScenes.begin(), _siblingScenes.end()), _siblingScenes.end());
    _siblings.clear();
    for (const SceneObject* parent : _siblingParents) {
        for (std::size_t i = 0; i < parent->childCount(); ++i)
            _siblings.emplace_back(&parent->GetChild(i), static_cast<int>(i));
    }
    for (const Scene* scene : _siblingScenes) {
        const std::vector<Ref<SceneObject>> list = scene->roots();
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (const SceneObject* o = list[i].get()) _siblings.emplace_back(o, static_cast<int>(i));
        }
    }
    std::sort(_siblings.begin(), _siblings.end(), ByAddress);
}

int EventSystem::SiblingIndex(const SceneObject& o) const {
    const auto it = std::lower_bound(_siblings.begin(), _siblings.end(), std::pair(&o, 0), ByAddress);
    return it != _siblings.end() && it->first == &o ? it->second : o.GetSiblingIndex();
}

void EventSystem::HierarchyPath(const SceneObject& o, const std::vector<Scene*>& scenes,
                                std::vector<int>& path) const {
    path.clear();
    for (const SceneObject* p = &o; p; p = p->parent()) path.push_back(SiblingIndex(*p));
    const Scene* scene = o.scene();
    const auto it = std::find(scenes.begin(), scenes.end(), scene);
    path.push_back(static_cast<int>(it - scenes.begin()));
    std::reverse(path.begin(), path.end());
}

std::vector<EventSystem::Drawn>& EventSystem::DrawList() {
    const std::uint64_t version = HierarchyVersion::current();
    const std::uint64_t layout = HierarchyVersion::layout();
    if (version == _drawnVersion) {
        if (layout != _drawnLayout) {
            for (Drawn& d : _drawn) {
                if (const RectTransform* rt = d.rect.get()) {
                    d.size = rt->size();
                    d.pivot = rt->pivot();
                    d.reach = Reach(d.size, d.pivot);
                    d.boundAt = 0;
                }
            }
            _drawnLayout = layout;
        }
        return _drawn;
    }

    auto& sm = Engine::Current().scenes();
    std::vector<Scene*> scenes = sm.loadedScenes();
    scenes.push_back(&sm.survivors());
    // The paths' lists are kept between builds for their capacity.
    std::size_t count = 0;
    for (const auto& r : _canvases) {
        Canvas* c = r.get();
        if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
        if (count == _rootPaths.size()) _rootPaths.emplace_back();
        _rootPaths[count++].second = c;
    }
    const auto roots = std::span(_rootPaths).first(count);
    IndexSiblings(roots);
    for (auto& [path, c] : roots) HierarchyPath(c->sceneObject(), scenes, path);
    // Canvases mostly come switched on in hierarchy order: a list already strictly in order is
    // the only order the sort could give, so it is kept without one.
    const auto notBefore = [](const auto& a, const auto& b) { return !(a.first < b.first); };
    if (std::adjacent_find(roots.begin(), roots.end(), notBefore) != roots.end())
        std::sort(roots.begin(), roots.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

    _drawn.clear();
    _worldRoots.clear();
    int depth = 0;
    for (const auto& [path, c] : roots) {
        SceneObject& o = c->sceneObject();
        WalkState st;
        if (SceneObject* parent = o.parent()) st.raycastable = CanvasGroup::AllowsRaycasts(*parent);
        Collect(o, st, depth);
    }
    // Depths are unique, so the order is total and a list already in it stays as it is.
    const auto before = [](const Drawn& a, const Drawn& b) { return DrawnBefore(a, b); };
    if (!std::is_sorted(_drawn.begin(), _drawn.end(), before))
        std::sort(_drawn.begin(), _drawn.end(), before);
    for (Drawn& d : _drawn) {
        d.size = d.rect->size();
        d.pivot = d.rect->pivot();
        d.reach = Reach(d.size, d.pivot);
    }
    _drawnVersion = version;
    _drawnLayout = layout;
    return _drawn;
}

std::vector<Graphic*> EventSystem::GraphicsInDrawOrder() {
    RefitCanvases();
    std::vector<Graphic*> out;
    for (const Drawn& d : DrawList()) {
        if (Graphic* g = d.graphic.get()) out.push_back(g);
    }
    return out;
}

template <class F>
void EventSystem::VisitHits(const glm::vec2& screenPoint, F&& hit) {
    RefitCanvases();
    std::vector<Drawn>& drawn = DrawList();
    // Neighbours in the list mostly share a camera: the ray is made again only when it changes.
    const Camera* rayCamera = nullptr;
    Ray ray{};
    bool haveRay = false;
    for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
        Drawn& d = *it;
        if (!d.raycastable) continue;
        const RectTransform* rt = d.rect.get();
        if (!rt) continue;
        const Camera* cam = d.camera.get();
        if (!cam && !d.overlay) continue;  // a world canvas with no camera to see it
        if (!haveRay || cam != rayCamera) {
            ray = RectTransformUtility::ScreenPointToRay(cam, screenPoint);
            rayCamera = cam;
            haveRay = true;
        }
        if (d.worldRoot >= 0 && FarFromRay(d, *rt, ray)) continue;
        const glm::mat4 elementWorld = rt->localToWorldMatrix();
        const glm::vec2 size = d.size;
        const glm::vec2 pivot = d.pivot;
        if (!MayHit(elementWorld, ray, size, pivot)) continue;
        const auto local = HitLocal(elementWorld, *rt, ray, cam != nullptr);
        if (!local) continue;
        const Rect rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        if (!rect.Contains(glm::vec2(*local))) continue;
        Graphic* g = d.graphic.get();
        if (!g) continue;
        const glm::vec3 world = rt->TransformPoint(*local);
        RaycastResult r;
        r.gameObject.Reset(&g->sceneObject());
        r.graphic.Reset(g);
        r.canvas = d.canvas;
        r.worldPosition = world;
        r.distance = cam ? glm::dot(world - cam->transform().position(), cam->transform().forward()) : 0.f;
        r.sortingOrder = d.sortingOrder;
        r.depth = d.depth;
        if (!hit(std::move(r))) return;
    }
}

bool EventSystem::FarFromRay(Drawn& d, const Transform& element, const Ray& ray) {
    const std::uint64_t placement = Transform::placementVersion();
    if (d.boundAt != placement) {
        WorldRoot& root = _worldRoots[static_cast<std::size_t>(d.worldRoot)];
        const Transform* top = root.canvas.get();
        if (!top || root.anchor.destroyed()) return false;
        if (root.boundAt != placement) {
            root.boundAt = placement;
            const float own = LocalStretch(*top);
            if (const Transform* anchor = root.anchor.get()) {
                const glm::mat4& m = anchor->localToWorldMatrix();
                root.centre = glm::vec3(m * glm::vec4(top->localPosition(), 1.f));
                // The matrix's largest stretch is at most its Frobenius norm.
                const glm::vec3 c0(m[0]), c1(m[1]), c2(m[2]);
                root.stretch = own * std::sqrt(glm::dot(c0, c0) + glm::dot(c1, c1) + glm::dot(c2, c2));
            } else {
                root.centre = top->localPosition();
                root.stretch = own;
            }
        }
        // A point within r of an object's origin lies within |t| + s r of its parent's, where t
        // and s are the object's local position and largest scale.
        float radius = d.reach;
        for (const Transform* t = &element; t != top; t = t->parent()) {
            if (!t) return false;
            radius = glm::length(t->localPosition()) + LocalStretch(*t) * radius;
        }
        d.centre = root.centre;
        d.radius = root.stretch * radius * 1.01f;
        d.boundAt = placement;
    }
    const glm::vec3 v = d.centre - ray.origin;
    const float vv = glm::dot(v, v);
    const float vd = glm::dot(v, ray.direction);
    const float miss = vv - vd * vd / glm::dot(ray.direction, ray.direction);
    // Room for rounding as in MayHit; any NaN or infinity keeps the element.
    return miss > d.radius * d.radius + 1e-5f * vv + 1e-12f;
}

std::vector<RaycastResult> EventSystem::RaycastAll(const glm::vec2& screenPoint) {
    std::vector<RaycastResult> out;
    VisitHits(screenPoint, [&](RaycastResult&& r) {
        out.push_back(std::move(r));
        return true;
    });
    return out;
}

std::optional<RaycastResult> EventSystem::Raycast(const glm::vec2& screenPoint) {
    std::optional<RaycastResult> top;
    VisitHits(screenPoint, [&](RaycastResult&& r) {
        top = std::move(r);
        // Answering false ends the walk at the first, topmost hit.
        return false;
    });
    return top;
}

bool EventSystem::IsPointerOverGameObject() const {
    // Uses the stored flag and not the hovered reference, so the answer holds for the frame even
    // if a handler destroyed the element.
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
    // Touches change only when the input state is built, before this stage.
    for (std::size_t i = 0; i < input.touches().size(); ++i) {
        const Touch& t = input.touches()[i];
        ProcessPointer(t.fingerId, t.position, t.deltaPosition, t.phase == TouchPhase::Began,
                       t.phase == TouchPhase::Ended, t.phase == TouchPhase::Canceled);
    }
    if (input.mousePresent()) {
        ProcessPointer(PointerEventData::kMousePointerId, input.mousePosition(), input.mouseDelta(),
                       input.GetMouseButtonDown(0), input.GetMouseButtonUp(0), false);
    }
    // A pointer not processed this frame, such as a finger lifted earlier or an absent mouse,
    // loses its state, including any press it held.
    std::erase_if(_pointers, [frame](const auto& p) { return p.second.seenFrame != frame; });
}

void EventSystem::ProcessPointer(int pointerId, const glm::vec2& position, const glm::vec2& delta,
                                 bool pressed, bool released, bool canceled) {
    // Creates the state on a pointer's first frame. References into a std::map stay valid when
    // other pointers are added.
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
        // The three searches are separate, so the press, click and drag handlers may sit on
        // different objects above the same hit.
        SceneObject* down = FindHandler<IPointerDownHandler>(hit);
        st.clickHandler.Reset(FindHandler<IPointerClickHandler>(hit));
        st.dragHandler.Reset(FindHandler<IDragHandler>(hit));
        // Without a down handler the click handler's object takes the press, and so receives the
        // release.
        st.press.Reset(down ? down : st.clickHandler.get());
        e.pressPosition = position;
        e.pointerPress = st.press;
        if (down) {
            Remember(Record::Kind::Down, down, pointerId);
            Send<IPointerDownHandler>(*down, [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
        }
        return;
    }
    // A pointer that is merely hovering stops here, with only its hover state updated.
    if (!st.pressed) return;
    e.pressPosition = st.pressPosition;
    e.pointerPress = st.press;
    if (delta != glm::vec2(0.f)) {
        // The target was fixed at the press, so dragging goes on after the pointer leaves the
        // element. On the release frame the last movement is sent before the up event.
        if (SceneObject* drag = st.dragHandler.get()) {
            Remember(Record::Kind::Drag, drag, pointerId);
            Send<IDragHandler>(*drag, [&](IDragHandler& h) { h.OnDrag(e); });
        }
    }
    if (!released && !canceled) return;
    // The press is copied and cleared before the handlers run, so the pointer already counts as
    // released while they do.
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
    // A cancelled touch still gets its up event, so that a pressed look can be undone, but no
    // click.
    if (!released) return;
    // Looked up after the up handlers, which may have switched handlers off.
    SceneObject* click = FindHandler<IPointerClickHandler>(hitRef.get());
    // Pressing on button A and releasing over button B sends the up event to A and clicks neither.
    // Releasing over another child of A still finds A and clicks it.
    if (click && click == clickHandler.get()) {
        Remember(Record::Kind::Click, click, pointerId);
        Send<IPointerClickHandler>(*click, [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
    }
}

void EventSystem::Remember(Record::Kind kind, SceneObject* target, int pointerId) {
    if (_history.size() >= kHistory) _history.erase(_history.begin());
    // The name is copied so that the entry stays readable after its target is destroyed.
    _history.push_back(Record{kind, Ref<SceneObject>(target), target ? target->name() : std::string(),
                              pointerId, Time::frameCount()});
}

}  // namespace Platform
