#pragma once

#include <cstddef>
#include <cstdint>

#include "CoreSdk/Core/Saves/ISaveProperty.h"

namespace Marvek::Core::Saves {

// The registry of save properties, in registration order, and its flush. Entries are weak: a
// destroyed property is skipped and forgotten.
class SavesStorage {
public:
    SavesStorage() = delete;

    // Appends the property; no duplicate test (each property registers once, when built).
    static void AddSave(ISaveProperty& property);
    // The flush: walks a copy of the registry in registration order and saves every live entry
    // (and stores those that do not store by themselves). A property never read nor set writes
    // nothing. An error of the save files ends the flush.
    static void Store();
    // Drops the file copy of every registered property, then forgets them all and starts a new
    // generation.
    static void ClearCash();

    // Registered properties still alive.
    static std::size_t count();
    // Raised by every ClearCash.
    static std::uint64_t generation();
};

}  // namespace Marvek::Core::Saves
