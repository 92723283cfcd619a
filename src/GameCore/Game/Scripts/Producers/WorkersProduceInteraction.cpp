/*
 * Hands a produced item to the worker whose interaction has just completed. The object announces
 * itself to the world's producers container on awake, then joins and leaves it as it is switched
 * on and off. OnComplete captures the worker at once but takes the item from the pool only after
 * the delay, when producer, worker, config and pool must all still be there.
 */
#include "GameCore/Game/Scripts/Producers/WorkersProduceInteraction.h"

#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Containers/World.h"
#include "GameCore/Game/Scripts/Interactions/Interaction.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionPlace.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"
#include "GameCore/Game/Scripts/Items/ItemsPool.h"
#include "Platform/Core/SceneObject.h"
#include "Platform/Tweening/Tweens.h"

namespace GameCore::Game::Scripts::Producers {

WorkersProduceInteraction::WorkersProduceInteraction() = default;
WorkersProduceInteraction::~WorkersProduceInteraction() = default;

void WorkersProduceInteraction::DeclareBinds(Platform::BindTable<WorkersProduceInteraction>& t) {
    t.Add(&WorkersProduceInteraction::itemsPool, "itemsPool");
    t.Add(&WorkersProduceInteraction::world, "world");
}

Interactions::TimeInteractionPlace* WorkersProduceInteraction::place() {
    // A separate flag records the lookup, so an object without a timed place is not searched again
    // on each call.
    if (!_placeLooked) {
        _placeLooked = true;
        _place = Platform::Ref<Interactions::TimeInteractionPlace>(
            sceneObject().GetComponent<Interactions::TimeInteractionPlace>());
    }
    return _place.get();
}

void WorkersProduceInteraction::OnAwake() {
    if (world) world->producersContainer.FutureAdd(*this);
}

void WorkersProduceInteraction::OnActivate() {
    InteractionEffect::OnActivate();
    if (world) world->producersContainer.Add(*this);
}

void WorkersProduceInteraction::OnDeactivate() {
    InteractionEffect::OnDeactivate();
    if (world) world->producersContainer.Remove(*this);
}

void WorkersProduceInteraction::OnComplete(const Interactions::InteractionPtr& interaction) {
    // An empty interaction has no character to read, so it schedules nothing.
    if (!interaction) return;
    // The character of this interaction, not whoever stands at the place when the delay ends.
    Platform::Ref<Interactions::Character> character(interaction->character());
    Platform::Ref<WorkersProduceInteraction> self(this);
    // Each completion schedules its own call and cancels none: with a delay of 1 second,
    // completions at 0 and 0.5 seconds deliver at about 1 and 1.5. Capturing references instead of
    // raw pointers lets the call notice that either object has gone.
    Platform::Tweening::Tweens::DelayedCall(_addDelay, [self, character] {
        WorkersProduceInteraction* producer = self.get();
        Interactions::Character* worker = character.get();
        // Config and pool are read now, so a change made during the delay decides which item is
        // given.
        if (!producer || !worker || !producer->_produceConfig || !producer->itemsPool) return;
        auto* container = worker->container.get();
        // Checked before the pool is asked, so no item is taken out that has nowhere to go.
        if (!container) return;
        // An item the pool does not know gives nothing.
        if (Items::ItemView* view = producer->itemsPool->Get(producer->_produceConfig->id))
            container->Add(*view);
    }).SetLink(sceneObject());
}

}  // namespace GameCore::Game::Scripts::Producers
