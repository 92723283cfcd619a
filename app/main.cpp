#include <iostream>

#include <CLI/CLI.hpp>

#include "Platform/Core/Engine.h"

int main(int argc, char** argv) {
    CLI::App app{"shoplanes: a shop that serves customers who fight on the lanes beside it"};
    double seconds = 1.0;
    app.add_option("--seconds", seconds, "Seconds of game time to run")->check(CLI::NonNegativeNumber);
    CLI11_PARSE(app, argc, argv);

    Platform::Engine engine;
    engine.StepSeconds(seconds);
    std::cout << "ran " << engine.time().frameCount << " frames (" << engine.time().time << " s of game time)\n";
    return 0;
}
