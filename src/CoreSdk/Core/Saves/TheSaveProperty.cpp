#include "CoreSdk/Core/Saves/TheSaveProperty.h"

namespace Marvek::Core::Saves::Detail {

void PrimeIfDropped(const std::string& file) {
    if (!Platform::SaveFiles::HasCopy(file)) Platform::SaveFiles::Prime(file);
}

}  // namespace Marvek::Core::Saves::Detail
