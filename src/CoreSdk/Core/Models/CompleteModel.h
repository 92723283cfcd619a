#pragma once

#include <functional>

#include "CoreSdk/Core/Models/ICompletable.h"
#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace Marvek::Core::Models {

// A once-only completion: Complete sets `completed`, runs the plain callback, then dispatches
// onComplete; later calls do nothing.
class CompleteModel : public Platform::Object, public ICompletable {
    PLATFORM_OBJECT(CompleteModel, Platform::Object, ICompletable)

    explicit CompleteModel(std::function<void()> onComplete = {}) : _onComplete(std::move(onComplete)) {}

    bool completed() const override { return _completed; }
    void Complete() {
        if (_completed) return;
        _completed = true;
        if (_onComplete) _onComplete();
        onComplete.Dispatch();
    }

private:
    bool _completed = false;
    std::function<void()> _onComplete;
};

}  // namespace Marvek::Core::Models
