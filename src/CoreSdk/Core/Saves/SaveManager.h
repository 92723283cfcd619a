#pragma once

#include "Platform/Core/Component.h"

namespace Marvek::Core::Saves {

// Flushes every registered save property (SavesStorage::Store) and writes every pending save file
// (SaveFiles::Flush) when the application is sent to the background and when it quits. It must live for the
// whole run (on an object that survives scene loads) for the flush to happen.
class SaveManager : public Platform::Component {
    PLATFORM_OBJECT(SaveManager, Platform::Component)

    // Read by nothing; the flush does not consult it.
    bool canSave() const { return _enableSaves; }

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    bool _enableSaves = true;
};

}  // namespace Marvek::Core::Saves
