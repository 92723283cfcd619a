#include "Platform/Saves/SaveWriter.h"

#include <exception>

#include "Platform/Core/Log.h"
#include "Platform/Saves/SaveFiles.h"

namespace Platform {

namespace {
void FlushGuarded() {
    try {
        SaveFiles::Flush();
    } catch (...) {
        Log::Exception(std::current_exception(), "save writer");
    }
}
}  // namespace

SaveWriter::~SaveWriter() {
    // Changes made while the scenes were torn down.
    FlushGuarded();
    SaveFiles::WriterGone();
}

void SaveWriter::Tick() {
    SaveFiles::WriteDue();
}

void SaveWriter::Shutdown() {
    FlushGuarded();
}

}  // namespace Platform
