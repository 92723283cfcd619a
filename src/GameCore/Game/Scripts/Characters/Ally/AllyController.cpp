/*
 * Turns characters that reach the combat field into allies, and serves those allies targets and
 * damage amounts. Initialize subscribes StartFight to the field's arrival signal; StartFight takes
 * a model from the spares or creates one, and Release puts it back among the spares when its ally
 * is done. OnPreUpdate refills the enemy grid that TryGetTarget searches, so targets are as fresh
 * as the last refill and are checked again when picked.
 */
#include "GameCore/Game/Scripts/Characters/Ally/AllyController.h"

#include <algorithm>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "GameCore/Game/Scripts/Combat/Field/CombatField.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemsController.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Math/Random.h"

namespace Game::Characters::Core::Ally {

AllyController::AllyController() {
    frameCalls(Platform::FrameCalls::None);
}

AllyController::~AllyController() {
    if (CombatField* f = field.get()) f->onAllyArrived.Off(this, &AllyController::StartFight);
}

void AllyController::DeclareBinds(Platform::BindTable<AllyController>& t) {
    t.Add(&AllyController::field, "field");
    t.Add(&AllyController::itemsController, "itemsController");
}

void AllyController::Initialize() {
    // TryGetTarget empties this list once it holds kUsedTargetsCap entries, so the room reserved
    // here is never outgrown.
    _usedTargets.reserve(kUsedTargetsCap);
    Reserve(kReservedAllies);
    _spareModels.reserve(kSpareModels);
    while (_spareModels.size() < kWarmModels)
        _spareModels.push_back(std::make_shared<AllyModel>(Platform::Object::Unnamed{}));
    // With this modifier alone, a critical hit turns a damage of 20 into 35.
    criticalValue.AddModifier(*this, FloatModifier(kCriticalMultiplier, NumericAction::Multiply), "null",
                              true);
    if (CombatField* f = field.get())
        f->onAllyArrived.On(
            Marvek::Core::Signals::SignalHandler<Character*>(this, &AllyController::StartFight), true);
}

void AllyController::StartFight(Character* character) {
    if (!character) return;
    // Searches from the newest spare to the oldest. A count of 1 means the list is the sole owner;
    // Reuse may still refuse because of a handle, and then the next spare is tried.
    for (auto it = _spareModels.rbegin(); it != _spareModels.rend(); ++it) {
        if (it->use_count() != 1 || !(*it)->Reuse(*character)) continue;
        std::shared_ptr<AllyModel> model = std::move(*it);
        // A reverse iterator's base lies one element past the one it refers to, so the step
        // forward is needed to erase the emptied slot itself. The iterator is invalid afterwards,
        // which is harmless as the loop is left here.
        _spareModels.erase(std::next(it).base());
        model->Init();
        return;
    }
    CharacterModel::Create<AllyModel>(*character);
}

// Expects a model that is still listed. One that is not found gets no place among the spares but
// is retired all the same.
void AllyController::Release(AllyModel& model) {
    const auto& list = models();
    auto it = std::find_if(list.begin(), list.end(),
                           [&model](const std::shared_ptr<AllyModel>& m) { return m.get() == &model; });
    // One a handle pins for good must not take the place for ever: the oldest goes.
    if (it != list.end()) {
        if (_spareModels.size() >= kSpareModels) _spareModels.erase(_spareModels.begin());
        // This copy gives the model an owner before Remove lets go of it, so that Retire still
        // runs on a living object.
        _spareModels.push_back(*it);
    }
    Remove(model);
    model.Retire();
}

void AllyController::OnUpdate() {
    if (_paused) return;
    CharacterController<AllyModel>::OnUpdate();
}

void AllyController::OnPreUpdate() {
    // The grid's list is overwritten in place: an unchanged handle is left alone (the enemies
    // change rarely, while copying every handle cost an atomic count update each), and no second
    // copy of the list is made.
    targetGrid.UpdateGridInPlace([this](std::vector<Platform::Ref<Character>>& enemies) {
        // Counts the entries written so far: existing slots are overwritten first, and the list
        // grows only beyond them.
        std::size_t n = 0;
        if (CombatField* f = field.get()) {
            for (const auto& r : f->combatRows()) {
                if (auto* row = r.get()) {
                    for (const Platform::Ref<Character>& enemy : row->enemyRow().characters()) {
                        if (n < enemies.size()) {
                            enemies[n] = enemy;
                        } else {
                            enemies.push_back(enemy);
                        }
                        ++n;
                    }
                }
            }
        }
        // Cuts off what is left from a longer list: with 5 old entries and 3 enemies now, the last
        // 2 go. Without a field the count stays 0 and the grid is emptied.
        enemies.resize(n);
    });
}

float AllyController::GetDamageAmount(const std::shared_ptr<const ItemConfig>& item) {
    // No item counts as a damage of 1, which can still turn critical.
    if (!item) return GetDamageAmount(1.f);
    ItemsController* items = itemsController.get();
    return GetDamageAmount(items ? items->GetDamage(item) : static_cast<float>(item->damage));
}

float AllyController::GetDamageAmount(float damage) {
    const int roll = Platform::Math::Random::Range(0, 100);
    // The comparison is strict: a chance of 25 makes the rolls 0 to 24 critical, and a chance of 0
    // makes none.
    return roll < criticalChance.Value() ? criticalValue.Calculate(damage) : damage;
}

// A character lacking either module cannot be attacked, so callers need not check for the parts
// themselves.
bool AllyController::CanAttack(const Character& character) const {
    if (!character.damageModule || character.damageModule->damageBlocker.isBlocked()) return false;
    if (!character.healthModule || character.healthModule->isDead()) return false;
    return character.sceneObject().activeInHierarchy();
}

Character* AllyController::TryGetTarget(const Character& ally) {
    const Platform::Ref<Character>* found =
        targetGrid.GetNearestTarget(ally.transform(), [this](const Platform::Ref<Character>& e) {
            const Character* c = e.get();
            if (!c || !CanAttack(*c)) return false;
            return std::none_of(_usedTargets.begin(), _usedTargets.end(),
                                [c](const Platform::Ref<Character>& u) { return u.get() == c; });
        });
    // With every attackable enemy handed out already, allies have to share: the second search
    // ignores the used list.
    if (!found) {
        found = targetGrid.GetNearestTarget(ally.transform(), [this](const Platform::Ref<Character>& e) {
            const Character* c = e.get();
            return c && CanAttack(*c);
        });
    }
    if (!found) return nullptr;
    // The list is cleared as a whole, not trimmed: the 11th target handed out starts it anew as
    // its single entry. A shared target is added again, so the cap counts targets handed out, not
    // different enemies.
    if (static_cast<int>(_usedTargets.size()) >= kUsedTargetsCap) _usedTargets.clear();
    _usedTargets.push_back(*found);
    return found->get();
}

}  // namespace Game::Characters::Core::Ally
