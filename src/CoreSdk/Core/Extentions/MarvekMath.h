/*
 * Squares a float, at compile time where the argument is constant.
 */
#pragma once

namespace Marvek::Core::Extentions {

class MarvekMath {
public:
    MarvekMath() = delete;

    static constexpr float Sqr(float value) { return value * value; }
};

}  // namespace Marvek::Core::Extentions
