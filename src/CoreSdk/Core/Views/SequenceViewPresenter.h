#pragma once

#include "CoreSdk/Core/Views/ViewPresenter.h"

namespace CoreSdk::Core::Views {

// Shows its views one after another: for each view, the wait of a ViewDelay on the view's object
// (none without one), then the view's Show from a callback. The views' own tweens run outside
// the sequence, so a Hide does not stop them; the presenter's `_showDelay` is not used. The hide
// joins every view's Hide at the start, with no wait.
class SequenceViewPresenter : public ViewPresenter {
    PLATFORM_OBJECT(SequenceViewPresenter, ViewPresenter)

protected:
    Platform::Tweening::Sequence GetShowSequence() override;
    Platform::Tweening::Sequence GetHideSequence() override;
};

}  // namespace CoreSdk::Core::Views
