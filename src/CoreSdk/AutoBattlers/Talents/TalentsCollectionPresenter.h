#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "CoreSdk/AutoBattlers/Talents/TalentCardView.h"
#include "CoreSdk/AutoBattlers/Talents/TalentsManager.h"
#include "CoreSdk/Core/Api/LifecycleInterfaces.h"
#include "CoreSdk/Core/Api/MonoCallbackModel.h"
#include "CoreSdk/Core/Modules/ISceneInitializer.h"
#include "CoreSdk/Core/Pool/MonoPool.h"

namespace CoreSdk::AutoBattlers::Talents {

// The collection screen: every talent as a card, the owned ones first (face up, with their
// stars), then the others face down, one card per `_cardShowDelay`. A talent won while the screen
// is open turns the first face-down card; a further copy adds a star to its card. The cards are
// built at each switch-on and returned at switch-off.
class TalentsCollectionPresenter : public CoreSdk::Core::Api::CallbackMono,
                                   public CoreSdk::Core::Api::IOnEnable,
                                   public CoreSdk::Core::Api::IOnDisable,
                                   public CoreSdk::Core::Modules::ISceneInitializer {
    PLATFORM_OBJECT(TalentsCollectionPresenter, CoreSdk::Core::Api::CallbackMono,
                    CoreSdk::Core::Api::IOnEnable, CoreSdk::Core::Api::IOnDisable,
                    CoreSdk::Core::Modules::ISceneInitializer)

    struct CardData {
        Platform::Ref<TalentModel> model;
        Platform::Ref<TalentCardView> card;
    };

    CoreSdk::Core::Pool::MonoPool<TalentCardView> _cardPool;
    float _cardShowDelay = 0.1f;
    // The engine has no layout groups: with `_columns` > 0 the n-th card dealt is placed in a
    // grid of that many columns, `_cellSize` apart, starting at the parent's origin.
    int _columns = 0;
    glm::vec2 _cellSize{0.f, 0.f};
    Platform::Ref<TalentsManager> upgradeManager;
    static void DeclareBinds(Platform::BindTable<TalentsCollectionPresenter>& t) {
        t.Add(&TalentsCollectionPresenter::upgradeManager, "upgradeManager");
    }

    CoreSdk::Core::Modules::InitializeOrder order() const override {
        return CoreSdk::Core::Modules::InitializeOrder::Init;
    }
    void Initialize() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnUpgrade(TalentModel* model);

    const std::vector<CardData>& usedCards() const { return _usedCards; }
    const std::vector<Platform::Ref<TalentCardView>>& unavailableCards() const { return _unavailableCards; }

private:
    TalentCardView* TakeCard(int& siblingIndex);
    void AddCard(TalentModel& model, TalentCardView& card);
    static void Actualize(const CardData& data);

    std::vector<CardData> _usedCards;
    std::vector<Platform::Ref<TalentCardView>> _unavailableCards;
    // The models OnUpgrade listens to, so that the switch-off reaches each one once.
    std::vector<Platform::Ref<TalentModel>> _subscribed;
};

}  // namespace CoreSdk::AutoBattlers::Talents
