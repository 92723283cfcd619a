#pragma once

#include <memory>
#include <vector>

#include "CoreSdk/Core/Utilities/Blocker.h"
#include "CoreSdk/Core/Views/IView.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/InlineFunction.h"
#include "Platform/Tweening/Sequence.h"

namespace CoreSdk::Core::Views {

// Shows and hides the views on its object and below it as one group, held shown for as many
// senders as asked for it: the first Show plays the show sequence, later ones only add their
// hold, and the hide sequence plays when the last hold is released. Linked presenters follow
// with the same sender.
//
// A presenter starts shown (`showed`), so a Hide right after creation plays the hide sequence.
//
// A Hide's completion is always called or, when the presenter goes, released: a caller that gives
// pooled views back from it never loses one. It is called when the hide sequence completes or a
// later Show kills it, at once when another sender still holds the group or the group is already
// hidden, and at the end of the running hide when the group is hiding. When the hide is killed from
// outside, it is called if the presenter is still active, and dropped uncalled if the presenter is
// switched off or being destroyed (nothing it would touch may be read any more). A Show's
// completion runs only when its show sequence completes.
//
// Hides and shows come with the shop's events: once a presenter has shown and hidden, the next
// ones allocate nothing of its own (its holds have room, its hide completions are reused).
class ViewPresenter : public Platform::Component {
    PLATFORM_OBJECT(ViewPresenter, Platform::Component)

    // A completion capturing a few handles stays inside the callable, off the heap.
    using Callback = Platform::InlineFunction<void()>;

    ViewPresenter();

    std::vector<Platform::Ref<ViewPresenter>> _linkedViews;
    bool _hideAtStart = false;
    // With `_hideAtStart`: take the hidden look at once instead of playing the hide.
    bool _hideAtStartHidden = false;
    float _showDelay = 0.f;
    float _hideDelay = 0.f;

    // While it holds a sender, Show is ignored (and not remembered).
    Marvek::Core::Utilities::Blocker showBlocker;
    // The senders that want the group shown.
    Marvek::Core::Utilities::Blocker hideBlocker;

    void Show(const Platform::Object& sender, Callback onComplete = {});
    void Hide(const Platform::Object& sender, Callback onComplete = {});
    // Every view's hidden look at once; neither the running sequence nor the holds change.
    void ForceHide();

    bool showed() const { return _showed; }
    // The views of its object and below, inactive ones included, collected on first use.
    const std::vector<Platform::Ref<IView>>& views();
    // The running (or last) show or hide sequence.
    const Platform::Tweening::Sequence& sequence() const { return _showSequence; }

protected:
    // A leading wait of `_showDelay`, then the first view's show appended and every further
    // one joined: each starts where the one before it started plus its own delay.
    virtual Platform::Tweening::Sequence GetShowSequence();
    // A wait of `_hideDelay` with every view's hide joined at its start: the hides begin at once
    // and the wait only sets how long the sequence (and its completion) takes.
    virtual Platform::Tweening::Sequence GetHideSequence();
    // A new sequence on scaled time, linked to this object.
    Platform::Tweening::Sequence NewSequence();

    void Awake() override;

private:
    // The completions waiting for one hide sequence; delivered once, when it ends.
    struct HideCompletions {
        std::vector<Callback> callbacks;
        bool delivered = false;
        // Marks them delivered and hands them over.
        std::vector<Callback> Take();
        // Takes them and runs them; their list keeps its room for the next hide.
        void Deliver();
    };

    void Replace(Platform::Tweening::Sequence next);
    // The completions for a new hide: the last ones, reset, once no sequence's closure holds them.
    std::shared_ptr<HideCompletions> FreshCompletions();

    bool _showed = true;
    bool _viewsCollected = false;
    std::vector<Platform::Ref<IView>> _views;
    Platform::Tweening::Sequence _showSequence;
    std::shared_ptr<HideCompletions> _hiding;  // set while the running sequence is a hide
    std::shared_ptr<HideCompletions> _lastCompletions;
};

}  // namespace CoreSdk::Core::Views
