/*
 * Builds one view pool per item of the collection, then registers itself with the scene's fabrics
 * as the source of ItemView. Get and Return both find the pool through the id in its template's
 * config, so that id must match the item's id in the collection. Initialize has to run before Get
 * can serve a view.
 */
#include "GameCore/Game/Scripts/Items/ItemsPool.h"

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Core/SceneObject.h"

namespace GameCore::Game::Scripts::Items {

ItemsPool::ItemsPool() {
    frameCalls(Platform::FrameCalls::None);
}

ItemsPool::~ItemsPool() = default;

void ItemsPool::DeclareBinds(Platform::BindTable<ItemsPool>& t) {
    t.Add(&ItemsPool::fabrics, "fabrics");
}

void ItemsPool::Initialize() {
    if (_itemsCollection) {
        auto& templates = Platform::Engine::Current().templates();
        for (const auto& item : _itemsCollection->items) {
            if (!item) continue;
            Platform::SceneObject* source = templates.Get(item->view.name());
            ItemView* view = source ? source->GetComponent<ItemView>() : nullptr;
            if (!view) {
                // A missing template costs only this item: it is logged, gets no pool, and the
                // other items still load.
                Platform::Log::Error("item '" + item->id + "' has no ItemView template '" +
                                     item->view.name() + "'");
                continue;
            }
            auto pool = std::make_unique<ViewPool>(view, &transform(), _startSize, false);
            pool->Initialize();
            _pools.push_back(std::move(pool));
        }
    }
    if (auto* f = fabrics.get()) f->AddFabric<ItemView>(*this);
}

ItemsPool::ViewPool* ItemsPool::PoolOf(const std::string& id) const {
    for (const auto& pool : _pools) {
        // The id is read from the template on each search; a pool whose template is null or has no
        // config matches nothing.
        ItemView* source = pool->itemTemplate();
        if (source && source->config() && source->config()->id == id) return pool.get();
    }
    return nullptr;
}

ItemView* ItemsPool::Get(const std::string& id) {
    ViewPool* pool = PoolOf(id);
    return pool ? pool->Get() : nullptr;
}

void ItemsPool::Return(ItemView* view) {
    // Without a config there is no id to choose a pool by, so such a view is ignored.
    if (!view || !view->alive() || !view->config()) return;
    ViewPool* pool = PoolOf(view->config()->id);
    if (!pool) {
        // A view of an item outside the collection keeps a pool of its own from now on.
        _pools.push_back(std::make_unique<ViewPool>(view, &transform(), 0, false));
        pool = _pools.back().get();
        pool->Initialize();
    }
    pool->Return(view);
}

bool ItemsPool::Contains(const std::string& id) {
    // Asks the collection and not the pools, so an id known only from a returned view answers
    // false.
    return _itemsCollection && _itemsCollection->Find(id) != nullptr;
}

}  // namespace GameCore::Game::Scripts::Items
