/*
 * Keeps the shop supplied with customers up to a changeable maximum. Requests become delayed steps
 * in a tween sequence; each step looks for a free order point, prepares an order there, takes a
 * matching customer from the scene fabrics and starts a CustomerModel for the visit. When a visit
 * ends, the point is freed, replacements are scheduled and the customer is sent to the combat
 * field. New producers, points switching on and a changed maximum prompt further requests. The
 * steps check the limits again when they run, because the state may have changed since they were
 * scheduled.
 */
#include "GameCore/Game/Scripts/Orders/CustomersManager.h"

#include <algorithm>
#include <limits>

#include "CoreSdk/Core/Modules/Modules.h"
#include "CoreSdk/Core/Pool/SceneFabrics.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"
#include "Platform/Core/BlockPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Random.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Orders {

namespace Tw = Platform::Tweening;
using ::Game::Characters::Core::Character;

CustomersManager::CustomersManager() = default;

CustomersManager::~CustomersManager() {
    // The points were recorded when subscribing, so they can be released even if the world is
    // already gone.
    for (const auto& p : _watchedPoints) {
        if (OrderPoint* point = p.get()) point->onSwitchOn.Off(this, &CustomersManager::OnPointSwitchOn);
    }
    if (Containers::World* w = world.get()) {
        w->producersContainer.onAdd.Off(this, &CustomersManager::OnProducerAdded);
        w->producersPoints.onAdd.Off(this, &CustomersManager::OnFirstProducerPoint);
    }
    _maxCustomers.onChange.Off(this, &CustomersManager::OnMaxCustomersChange);
}

void CustomersManager::DeclareBinds(Platform::BindTable<CustomersManager>& t) {
    t.Add(&CustomersManager::world, "world");
    t.Add(&CustomersManager::fabrics, "fabrics");
}

void CustomersManager::OnStart() {
    if (_started) return;
    _started = true;
    _finished.reserve(1);  // holds the one visit just ended: no room to grow in a frame
    // The signals are connected before the first request, so a change that follows it is not
    // missed.
    _maxCustomers.onChange.On(this, &CustomersManager::OnMaxCustomersChange);
    if (Containers::World* w = world.get()) {
        w->producersContainer.onAdd.On(this, &CustomersManager::OnProducerAdded);
        for (const auto& p : w->orderPlaces()) {
            if (OrderPoint* point = p.get()) {
                point->onSwitchOn.On(this, &CustomersManager::OnPointSwitchOn);
                _watchedPoints.emplace_back(point);
            }
        }
    }
    TryRequestCustomer();
}

void CustomersManager::OnMaxCustomersChange() {
    TryRequestCustomer();
}

bool CustomersManager::TryRequestCustomer() {
    Containers::World* w = world.get();
    if (!w) return false;
    w->Log();
    // Without a producer point no customer is requested yet; the first one added starts the
    // requests through a one-time handler.
    if (w->points().empty()) {
        w->producersPoints.onAdd.Once(this, &CustomersManager::OnFirstProducerPoint);
        return false;
    }
    RequestCustomers();
    return true;
}

void CustomersManager::OnFirstProducerPoint(Producers::ProducersUpgradePoint* /*point*/) {
    RequestCustomers();
}

bool CustomersManager::CanMakeRequest() const {
    // Customers count from the moment they are spawned, including those still walking; scheduled
    // steps do not count.
    return static_cast<int>(_customers.size()) < _maxCustomers.Value();
}

void CustomersManager::RequestCustomers() {
    if (!CanMakeRequest()) return;
    // One step for each missing customer, spaced by the delay: with a maximum of 3 and one
    // customer present, two steps run, after one delay and after two.
    const int n = _maxCustomers.Value() - static_cast<int>(_customers.size());
    // The callbacks run later, so they hold a Ref and check it instead of capturing this.
    Platform::Ref<CustomersManager> self(this);
    Tw::Sequence sequence = Tw::Tweens::Sequence();
    for (int i = 0; i < n; ++i) {
        sequence.AppendInterval(_newCustomerDelay);
        sequence.AppendCallback([self] {
            if (CustomersManager* m = self.get()) m->OnRequestStep();
        });
    }
    _scheduled += n;
    // Ties the sequence to this object's lifetime.
    sequence.SetLink(sceneObject());
}

void CustomersManager::OnRequestStep() {
    // Counted down before the early returns, so a step that brings no customer still leaves the
    // count. Otherwise AskAgain would stay shut.
    if (_scheduled > 0) --_scheduled;
    // Overlapping sequences can hold more steps than there are places; the surplus ones end here.
    if (!CanMakeRequest()) return;
    OrderPoint* point = FreePoint();
    if (!point) return;
    OrderModelPtr order = GenerateOrder();
    if (!order) return;
    // The order goes to the point first, because MakeRequest reads it back from there to choose
    // the customer.
    point->PrepareOrder(std::move(order));
    MakeRequest(*point);
}

OrderPoint* CustomersManager::FreePoint() const {
    Containers::World* w = world.get();
    if (!w) return nullptr;
    for (const auto& p : w->orderPlaces()) {
        OrderPoint* point = p.get();
        // A locked counter (behind a buy zone, or not built yet) takes nobody.
        if (point && !point->reserved() && point->active()) return point;
    }
    return nullptr;
}

OrderModelPtr CustomersManager::GenerateOrder() {
    Containers::World* w = world.get();
    if (!w) return nullptr;
    // The list is one round of the producers' items and is refilled only once it is used up. With
    // producers of A and B the orders go A, B, then a new round; a producer added in between joins
    // at the next refill. Two producers of the same item give it two turns.
    if (_configs.empty()) {
        for (const auto& p : w->producers()) {
            if (auto* producer = p.get(); producer && producer->produceConfig()) {
                _configs.push_back(producer->produceConfig());
            }
        }
    }
    if (_configs.empty()) return nullptr;
    std::shared_ptr<const Items::ItemConfig> item = _configs.front();
    _configs.erase(_configs.begin());
    // A maximum below 1 counts as 1. A maximum of 3 calls Range(1, 4), and 0 calls Range(1, 2).
    const int maximum = std::max(1, _maxOrdersAmount.Value());
    const int amount = Platform::Math::Random::Range(1, maximum + 1);
    return Platform::MakePooled<OrderModel>(Platform::CurrentBlocks(), std::move(item), amount);
}

Platform::Transform* CustomersManager::NearestSpawnPoint(const glm::vec3& to) const {
    Platform::Transform* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    for (const auto& s : _spawnPoints) {
        Platform::Transform* spawn = s.get();
        if (!spawn) continue;
        const glm::vec3 d = spawn->position() - to;
        // Squared distance is enough for comparing and saves the root. On a tie the earlier spawn
        // point stays; with no live spawn point the result is null and MakeRequest leaves the
        // customer where it is.
        const float distance = glm::dot(d, d);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = spawn;
        }
    }
    return best;
}

bool CustomersManager::MakeRequest(OrderPoint& point) {
    const OrderModelPtr& order = point.orderModel();
    CoreSdk::Core::Pool::SceneFabrics* sceneFabrics = fabrics.get();
    if (!order || !order->config() || !sceneFabrics) return false;
    auto* customer = dynamic_cast<Customer*>(sceneFabrics->Get<Character>(order->config()->id));
    // No customer for the item: the request is dropped and the point stays free.
    if (!customer) return false;
    if (Platform::Transform* spawn = NearestSpawnPoint(point.transform().position())) {
        customer->transform().position(spawn->position());
    }
    _customers.emplace_back(customer);
    Platform::Ref<CustomersManager> self(this);
    auto model = Platform::MakePooled<CustomerModel>(Platform::CurrentBlocks(), *customer, point,
                                                     [self](CustomerModel& m) {
                                                         if (CustomersManager* manager = self.get())
                                                             manager->OnComplete(m);
                                                     });
    // Stored before it runs, so OnComplete can find the model even if the visit ends at once.
    _models.push_back(model);
    model->Execute();
    return true;
}

void CustomersManager::OnComplete(CustomerModel& model) {
    // This runs inside the model's own callback, so erasing the last reference would destroy the
    // model while it is still executing. Moving it to _finished keeps it alive until the next
    // visit ends.
    _finished.clear();
    auto it = std::find_if(_models.begin(), _models.end(), [&](const auto& m) { return m.get() == &model; });
    if (it != _models.end()) {
        _finished.push_back(*it);
        _models.erase(it);
    }
    Customer* customer = model.customer();
    OrderPoint* point = model.orderPoint();
    if (point) {
        point->UnReserve(customer);
        point->Complete();
    }
    // Removed before RequestCustomers so that the vacated place is counted as free. Refs to
    // destroyed customers go too, or they would use up places for good.
    _customers.erase(
        std::remove_if(_customers.begin(), _customers.end(),
                       [customer](const Platform::Ref<Customer>& c) { return !c || c.get() == customer; }),
        _customers.end());
    Platform::Ref<Customer> leaving(customer);
    RequestCustomers();
    if (auto* field = CoreSdk::Core::Modules::Modules::Get<Combat::Field::CombatField>(); field && leaving) {
        field->AllyStartFight(*leaving);
    }
}

void CustomersManager::OnProducerAdded(Producers::WorkersProduceInteraction* /*place*/) {
    AskAgain();
}

void CustomersManager::OnPointSwitchOn(OrderPoint* /*point*/) {
    AskAgain();
}

void CustomersManager::AskAgain() {
    // Steps still pending will look for a free point themselves, so another sequence is needed
    // only when none is left.
    if (_scheduled > 0 || !CanMakeRequest()) return;
    Containers::World* w = world.get();
    if (!w || w->points().empty()) return;
    RequestCustomers();
}

void CustomersManager::HideAllCustomers() {
    for (const auto& c : _customers) {
        Customer* customer = c.get();
        if (!customer) continue;
        Platform::Ref<Customer> ref(customer);
        // Each customer shrinks to nothing in a quarter of a second and is then switched off; the
        // Ref covers one destroyed during the tween. The customers stay in the list and still
        // count towards the maximum.
        Tw::Tweens::Scale(customer->transform(), 0.f, 0.25f).OnComplete([ref] {
            if (Customer* cu = ref.get()) cu->sceneObject().SetActive(false);
        });
    }
}

}  // namespace GameCore::Game::Scripts::Orders
