/*
 * Prints messages and keeps a running error count with the last error text; Exception reports
 * through Error, so it is counted too. Quiet mutes warnings and errors but not Info, which writes
 * to standard output.
 */
#include "Platform/Core/Log.h"

#include <iostream>

namespace Platform::Log {

namespace {
int g_errors = 0;
std::string g_lastError;
bool g_quiet = false;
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
        // Rethrowing gives access to the exception behind the pointer, which must not be null.
        std::rethrow_exception(e);
    } catch (const std::exception& ex) {
        Error(where + ": " + ex.what());
    } catch (...) {
        Error(where + ": unknown exception");
    }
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
}
void Quiet(bool quiet) {
    g_quiet = quiet;
}

}  // namespace Platform::Log
