#pragma once

#include <exception>
#include <string>

namespace Platform::Log {

// Messages go to stderr; errors are also counted so that tests can assert on them.
void Info(const std::string& message);
void Warning(const std::string& message);
void Error(const std::string& message);
// Reports an exception that escaped a callback the engine drives. An allocation failure is not
// contained: it is kept for RethrowFatal, which ends the frame with it (this runs inside noexcept
// code too, so it never throws itself).
void Exception(const std::exception_ptr& e, const std::string& where);
// Rethrows the first allocation failure that Exception met, if any, and forgets it.
void RethrowFatal();

int errorCount();
const std::string& lastError();
void ResetCounters();
// Silences stderr output (tests that expect errors); counting goes on.
void Quiet(bool quiet);

}  // namespace Platform::Log
