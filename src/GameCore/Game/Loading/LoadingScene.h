#pragma once

#include "CoreSdk/Core/Analytics/IAnalytics.h"
#include "Platform/Async/Task.h"
#include "Platform/Core/Component.h"

namespace GameCore::Game::Loading {

// The boot, started at this component's first frame in the loading scene: waits for the asset
// service, loads "GameScene_Static" in addition, prepares the first level root, waits for the
// analytics service and starts the level. A boot that fails (no level could be started) is kept
// as a faulted task; it is reported on the log when nobody reads it.
class LoadingScene : public Platform::Component {
    PLATFORM_OBJECT(LoadingScene, Platform::Component)

    static constexpr const char* kStaticScene = "GameScene_Static";

    // Read afresh on each use; empty when no analytics service is installed.
    CoreSdk::Core::Analytics::IAnalytics* analytics() const;

    bool bootStarted() const { return _boot.valid(); }
    bool bootFinished() const { return _boot.IsCompleted(); }
    // Rethrows the boot's failure; throws std::logic_error while it runs.
    void CheckBoot() const { _boot.Result(); }

protected:
    void Start() override;

private:
    static Platform::Task<void> Boot();

    Platform::Task<void> _boot;
};

}  // namespace GameCore::Game::Loading
