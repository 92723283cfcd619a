#include "Platform/Saves/SaveWriter.h"

#include "Platform/Saves/SaveFiles.h"

namespace Platform {

SaveWriter::~SaveWriter() {
    // Changes made while the scenes were torn down.
    SaveFiles::Flush();
    SaveFiles::WriterGone();
}

void SaveWriter::Tick() {
    SaveFiles::WriteDue();
}

void SaveWriter::Shutdown() {
    SaveFiles::Flush();
}

}  // namespace Platform
