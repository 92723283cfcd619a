#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Core/Engine.h"
#include "Platform/Core/Log.h"
#include "Platform/Tweening/Tweens.h"

namespace Platform::Tweening::testing {

// Headless frames are 1/60 s; one engine per test, current while it lives.
class TweenTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void Frames(int n) { engine.StepFrames(n); }
    // A float the tweens write, read back through a getter.
    Getter<float> Get(float& v) {
        return [&v] { return v; };
    }
    Setter<float> Set(float& v) {
        return [&v](const float& x) { v = x; };
    }

    Engine engine;
    std::vector<std::string> log;
};

}  // namespace Platform::Tweening::testing
