#pragma once

#include "CoreSdk/Core/Progress/Views/MonoProgressListener.h"
#include "CoreSdk/Core/Views/ViewPresenter.h"
#include "GameCore/Game/Scripts/Interactions/TimeInteractionModel.h"
#include "Platform/UI/Image.h"

namespace GameCore::Game::Scripts::Interactions {

// The progress ring of a timed place: while switched on it fills with the running interaction's
// progress, shows its view when an interaction starts and hides it when the model completes. A
// duration of 0 reads as full, never as a division by zero.
class InteractionProgressView : public CoreSdk::Core::Progress::Views::MonoProgressListener {
    PLATFORM_OBJECT(InteractionProgressView, CoreSdk::Core::Progress::Views::MonoProgressListener)

    InteractionProgressView() { frameCalls(Platform::FrameCalls::None); }
    ~InteractionProgressView() override;

    // Configured.
    Platform::Ref<Platform::ShapeImage> _progressImage;
    Platform::Ref<CoreSdk::Core::Views::ViewPresenter> _view;

    static void DeclareBinds(Platform::BindTable<InteractionProgressView>& t) {
        t.Add(&InteractionProgressView::timeInteractionModel, "timeInteractionModel");
    }
    Platform::Ref<TimeInteractionModel> timeInteractionModel;

    Marvek::Core::Progress::ITimeProgressChanger* progressChanger() override {
        return timeInteractionModel.get();
    }
    void OnTimeProgress(const TimeProgressData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnModelStart();
    void OnModelComplete();
    void Leave();

    Platform::Ref<TimeInteractionModel> _subscribed;
};

}  // namespace GameCore::Game::Scripts::Interactions
