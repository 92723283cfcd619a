/*
 * Builds the sequences that the base presenter plays: the show walks the views in collected order
 * through waits and callbacks, the hide overlaps their tweens.
 */
#include "CoreSdk/Core/Views/SequenceViewPresenter.h"

#include "CoreSdk/Core/Views/ViewDelay.h"

namespace CoreSdk::Core::Views {

using Platform::Ref;
using Platform::Tweening::Sequence;

Sequence SequenceViewPresenter::GetShowSequence() {
    Sequence s = NewSequence();
    for (const Ref<IView>& ref : views()) {
        IView* v = ref.get();
        if (!v) continue;
        const ViewDelay* delay = v->gameObject().GetComponent<ViewDelay>();
        // The waits add up: delays of 0.2 and 0.3 s start two views at 0.2 and 0.5 s.
        s.AppendInterval(delay ? delay->_showDelay : 0.f);
        s.AppendCallback([ref] {
            if (IView* view = ref.get()) view->Show();
        });
    }
    return s;
}

Sequence SequenceViewPresenter::GetHideSequence() {
    Sequence s = NewSequence();
    for (const Ref<IView>& ref : views()) {
        if (IView* v = ref.get()) s.Join(v->Hide());
    }
    return s;
}

}  // namespace CoreSdk::Core::Views
