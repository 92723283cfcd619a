/*
 * Prints messages and keeps process-wide counters. Exception turns whatever escaped a callback
 * into a counted error, and sets an allocation failure aside until RethrowFatal throws it from a
 * place where throwing is possible.
 */
#include "Platform/Core/Log.h"

#include <iostream>
#include <new>
#include <utility>

namespace Platform::Log {

namespace {
int g_errors = 0;
std::string g_lastError;
bool g_quiet = false;
std::exception_ptr g_fatal;
}  // namespace

void Info(const std::string& message) {
    std::cout << message << '\n';
}

void Warning(const std::string& message) {
    if (!g_quiet) std::cerr << "warning: " << message << '\n';
}

void Error(const std::string& message) {
    ++g_errors;
    g_lastError = message;
    if (!g_quiet) std::cerr << "error: " << message << '\n';
}

void Exception(const std::exception_ptr& e, const std::string& where) {
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc& ex) {
        // Only the first failure is kept, until RethrowFatal or ResetCounters empties the slot;
        // later ones are just counted.
        if (!g_fatal) g_fatal = e;
        Error(where + ": out of memory (" + ex.what() + "); the run stops");
    } catch (const std::exception& ex) {
        Error(where + ": " + ex.what());
    } catch (...) {
        Error(where + ": unknown exception");
    }
}

void RethrowFatal() {
    // The slot is emptied before the throw, so a second call does nothing.
    if (std::exception_ptr fatal = std::exchange(g_fatal, nullptr)) std::rethrow_exception(fatal);
}

int errorCount() {
    return g_errors;
}
const std::string& lastError() {
    return g_lastError;
}
void ResetCounters() {
    g_errors = 0;
    g_lastError.clear();
    g_fatal = nullptr;
}
void Quiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace Platform::Log
