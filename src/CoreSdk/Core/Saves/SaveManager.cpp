#include "CoreSdk/Core/Saves/SaveManager.h"

#include "CoreSdk/Core/Saves/SavesStorage.h"
#include "Platform/Saves/SaveFiles.h"

namespace Marvek::Core::Saves {

namespace {
// Everything reaches the disk before the application may be stopped.
void FlushAll() {
    SavesStorage::Store();
    Platform::SaveFiles::Flush();
}
}  // namespace

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) FlushAll();
}

void SaveManager::OnApplicationQuit() {
    FlushAll();
}

}  // namespace Marvek::Core::Saves
