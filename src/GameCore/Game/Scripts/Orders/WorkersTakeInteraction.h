#pragma once

#include "CoreSdk/Core/Signals/TheSignal.h"
#include "GameCore/Game/Scripts/Interactions/InteractionEffect.h"

namespace Marvek::Core::UI {
class UiMessagePresenter;
}
namespace Game::Fx {
class CoinSound;
class CoinBastParticle;
}  // namespace Game::Fx
namespace GameCore::Game::Scripts::Income {
class IncomeManager;
}
namespace GameCore::Game::Scripts::Items {
class ItemView;
}

namespace GameCore::Game::Scripts::Orders {

// The hand-over at an order point's workers place: the item the worker carries is sold (its
// income paid into the soft currency) and passed on with onGetOut. A worker with empty hands
// sells nothing and passes nothing.
class WorkersTakeInteraction : public Interactions::InteractionEffect {
    PLATFORM_OBJECT(WorkersTakeInteraction, Interactions::InteractionEffect)

    static void DeclareBinds(Platform::BindTable<WorkersTakeInteraction>& t);
    Platform::Ref<Income::IncomeManager> incomeManager;
    Platform::Ref<Marvek::Core::UI::UiMessagePresenter> messages;
    Platform::Ref<::Game::Fx::CoinBastParticle> particle;
    Platform::Ref<::Game::Fx::CoinSound> sound;

    void OnComplete(const Interactions::InteractionPtr& interaction) override;

    Marvek::Core::Signals::TheSignal<Items::ItemView*> onGetOut;
};

}  // namespace GameCore::Game::Scripts::Orders
