#include "CoreSdk/Core/Saves/SaveManager.h"

#include "CoreSdk/Core/Saves/SavesStorage.h"

namespace Marvek::Core::Saves {

void SaveManager::OnApplicationPause(bool paused) {
    if (paused) SavesStorage::Store();
}

void SaveManager::OnApplicationQuit() {
    SavesStorage::Store();
}

}  // namespace Marvek::Core::Saves
