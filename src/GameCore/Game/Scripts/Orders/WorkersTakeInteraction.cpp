/*
 * Turns a worker's finished interaction into a sale. The item comes from the worker's container,
 * its effects and income message are played at its position, the income manager is told of the
 * sale, and the item then goes to the onGetOut listeners, where an order point stacks and counts
 * it. Each bound helper is optional and is skipped when absent.
 */
#include "GameCore/Game/Scripts/Orders/WorkersTakeInteraction.h"

#include "CoreSdk/Core/Extentions/TextFormatter.h"
#include "CoreSdk/Core/UI/MessagePresenter.h"
#include "CoreSdk/Core/UI/MessageViewModel.h"
#include "GameCore/Game/Scripts/Characters/Character.h"
#include "GameCore/Game/Scripts/Characters/CharacterContainer.h"
#include "GameCore/Game/Scripts/Fx/GameParticles.h"
#include "GameCore/Game/Scripts/Fx/GameSounds.h"
#include "GameCore/Game/Scripts/Income/IncomeManager.h"
#include "GameCore/Game/Scripts/Items/ItemConfig.h"
#include "GameCore/Game/Scripts/Items/ItemView.h"

namespace GameCore::Game::Scripts::Orders {

void WorkersTakeInteraction::DeclareBinds(Platform::BindTable<WorkersTakeInteraction>& t) {
    t.Add(&WorkersTakeInteraction::incomeManager, "incomeManager");
    t.Add(&WorkersTakeInteraction::messages, "messages");
    t.Add(&WorkersTakeInteraction::particle, "particle");
    t.Add(&WorkersTakeInteraction::sound, "sound");
}

void WorkersTakeInteraction::OnComplete(const Interactions::InteractionPtr& interaction) {
    auto* worker = interaction ? interaction->character() : nullptr;
    auto* container = worker ? worker->container.get() : nullptr;
    Items::ItemView* item = container ? container->Get() : nullptr;
    // Empty hands: nothing is sold and nothing is counted.
    if (!item || !item->config()) return;
    const Items::ItemConfig& config = *item->config();
    const glm::vec3 at = item->transform().position();
    if (auto* p = particle.get()) p->Play(at);
    Income::IncomeManager* income = incomeManager.get();
    if (auto* m = messages.get()) {
        // This figure is only for the message; the payment is made by Sell below. Without an
        // income manager 0 is formatted and nothing is paid.
        const int shown = income ? income->GetIncome(config) : 0;
        if (auto view = m->GetMessageView(at)) {
            view->SetMessage("+" + Marvek::Core::Extentions::TextFormatter::ResourceCountIdleFormat(shown));
        }
    }
    if (auto* s = sound.get()) s->Play();
    // Selling comes before onGetOut, so the income of the last piece is handled before its
    // delivery completes the order.
    if (income) income->Sell(config);
    Platform::Ref<Items::ItemView> passed(item);
    onGetOut.Dispatch(passed.get());
}

}  // namespace GameCore::Game::Scripts::Orders
