#pragma once

namespace App {

// SIGINT, SIGTERM and SIGHUP ask the run to stop: the handler only records the signal, and the run
// loop ends the game through its ordinary quit at the end of the frame. A second signal while the
// first is still being handled ends the process at once with 128 + its number.
class StopSignals {
public:
    StopSignals() = delete;

    static void Install();
    // The first stop signal received, or 0.
    static int received();
};

}  // namespace App
