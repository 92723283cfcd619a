/*
 * Draws a timed model's progress into an image and shows or hides a view as the model starts and
 * completes. On enable and disable the base class goes first, then this class joins or leaves the
 * model's two signals. _subscribed keeps the joined model, so the right one is left even if the
 * binding has changed since.
 */
#include "GameCore/Game/Scripts/Interactions/InteractionProgressView.h"

namespace GameCore::Game::Scripts::Interactions {

InteractionProgressView::~InteractionProgressView() {
    // After OnDisable this finds _subscribed empty and does nothing.
    Leave();
}

void InteractionProgressView::OnTimeProgress(const TimeProgressData& data) {
    Platform::ShapeImage* image = _progressImage.get();
    if (!image) return;
    // A zero (or negative) target is a run that ends at once: it reads as full.
    image->fillAmount(data.targetTime() > 0.f ? data.progress() : 1.f);
}

void InteractionProgressView::OnEnable() {
    MonoProgressListener::OnEnable();
    // Without this, a second enable would leave the handlers on a previously bound model.
    Leave();
    TimeInteractionModel* model = timeInteractionModel.get();
    if (!model) return;
    model->onStart.On(this, &InteractionProgressView::OnModelStart);
    model->onComplete.On(this, &InteractionProgressView::OnModelComplete);
    _subscribed = timeInteractionModel;
}

void InteractionProgressView::OnDisable() {
    MonoProgressListener::OnDisable();
    Leave();
}

void InteractionProgressView::Leave() {
    if (TimeInteractionModel* model = _subscribed.get()) {
        model->onStart.Off(this, &InteractionProgressView::OnModelStart);
        model->onComplete.Off(this, &InteractionProgressView::OnModelComplete);
    }
    _subscribed = Platform::Ref<TimeInteractionModel>();
}

void InteractionProgressView::OnModelStart() {
    if (auto* view = _view.get()) view->Show(*this);
}

void InteractionProgressView::OnModelComplete() {
    if (auto* view = _view.get()) view->Hide(*this);
}

}  // namespace GameCore::Game::Scripts::Interactions
