#pragma once

#include <memory>

#include "CoreSdk/Core/Progress/ITimeProgressChanger.h"
#include "Platform/Core/Component.h"

namespace CoreSdk::Core::Progress::Views {

// Follows a time-progress source while switched on.
class MonoProgressListener : public Platform::Component {
    PLATFORM_OBJECT(MonoProgressListener, Platform::Component)

    using TimeProgressData = Marvek::Core::Utilities::Datas::TimeProgressData;

    ~MonoProgressListener() override;

    // The source to follow; read at each switch-on (none: nothing is followed).
    virtual Marvek::Core::Progress::ITimeProgressChanger* progressChanger() = 0;
    virtual void OnTimeProgress(const TimeProgressData& data) = 0;

protected:
    void OnEnable() override;
    // Leaves the source it joined at switch-on, even if progressChanger answers another by now.
    void OnDisable() override;

private:
    using Signal = Marvek::Core::Signals::TheSignal<TimeProgressData>;
    Signal::CallbackPtr _subscription;
};

}  // namespace CoreSdk::Core::Progress::Views
