/*
 * Animates a whole number on a label: each tween step rounds its value into _count and redraws, so
 * count() gives the number shown, not the target, while a count runs.
 */
#include "CoreSdk/Core/UI/TextCounter.h"

#include <cmath>
#include <string>

#include "CoreSdk/Core/Extentions/NumberExtensions.h"
#include "Platform/Tweening/Tweens.h"

namespace Marvek::Core::UI {

using Platform::Tweening::Tweens;

int TextCounter::Round(float value) {
    return Extentions::NumberExtensions::RoundToNearestInt(value, 1);
}

void TextCounter::Show() {
    if (Platform::Label* label = _targetText.get()) label->text(std::to_string(_count));
}

void TextCounter::Awake() {
    _count = _startAmount;
    Show();
}

void TextCounter::SetCount(int n) {
    // Listeners run before the old count is stopped and still read the old number from count().
    onChangeStarted.Dispatch();
    const Platform::Tweening::TweenId id(instanceId());
    Tweens::Kill(id);
    Platform::Ref<TextCounter> self(this);
    // Starts from wherever _count stands: a count from 10 to 20 replaced at 14 by SetCount(5) goes
    // down from 14.
    Tweens::Virtual<float>(static_cast<float>(_count), static_cast<float>(n), _animationDuration,
                           [self](float value) {
                               if (TextCounter* c = self.get()) {
                                   c->_count = Round(value);
                                   c->Show();
                               }
                           })
        .SetId(id)
        .SetUnscaled(false)
        .SetLink(sceneObject())
        .OnComplete([self] {
            if (TextCounter* c = self.get()) c->onChangeCompleted.Dispatch();
        });
}

}  // namespace Marvek::Core::UI
