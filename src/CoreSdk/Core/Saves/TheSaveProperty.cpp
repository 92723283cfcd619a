/*
 * Both helpers call MoveAsideIfNotAFile only while SaveFiles holds no copy of the file, and do so
 * before SaveFiles primes or hands out that copy.
 */
#include "CoreSdk/Core/Saves/TheSaveProperty.h"

namespace Marvek::Core::Saves::Detail {

void Prime(const std::string& file) {
    if (!Platform::SaveFiles::HasCopy(file)) Platform::SaveFiles::MoveAsideIfNotAFile(file);
    Platform::SaveFiles::Prime(file);
}

std::shared_ptr<Platform::SaveFileCopy> Attach(const std::string& file, bool make) {
    if (!Platform::SaveFiles::HasCopy(file)) Platform::SaveFiles::MoveAsideIfNotAFile(file);
    return Platform::SaveFiles::CopyOf(file, make);
}

}  // namespace Marvek::Core::Saves::Detail
