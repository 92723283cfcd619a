#include "StopSignals.h"

#include <unistd.h>

#include <csignal>
#include <initializer_list>

namespace App {

namespace {

volatile std::sig_atomic_t g_received = 0;

extern "C" void OnStopSignal(int number) {
    // Only async-signal-safe work here.
    if (g_received != 0) _exit(128 + number);
    g_received = number;
}

}  // namespace

void StopSignals::Install() {
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // Interrupted writes of the story resume rather than fail.
    action.sa_flags = SA_RESTART;
    for (int number : {SIGINT, SIGTERM, SIGHUP}) sigaction(number, &action, nullptr);
}

int StopSignals::received() {
    return g_received;
}

}  // namespace App
