/*
 * Stores two or three values, moved in from by-value parameters, and value-initializes them when
 * default constructed.
 */
#pragma once

#include <utility>

namespace Marvek::Core::Extentions {

// A plain pair (or triple) of values.
template <class T1, class T2, class T3 = void>
struct STuple {
    STuple() = default;
    STuple(T1 t1, T2 t2, T3 t3) : Value1(std::move(t1)), Value2(std::move(t2)), Value3(std::move(t3)) {}
    T1 Value1{};
    T2 Value2{};
    T3 Value3{};
};

// Leaving out the third type makes T3 void and selects this form, since a void member cannot
// exist.
template <class T1, class T2>
struct STuple<T1, T2, void> {
    STuple() = default;
    STuple(T1 t1, T2 t2) : Value1(std::move(t1)), Value2(std::move(t2)) {}
    T1 Value1{};
    T2 Value2{};
};

}  // namespace Marvek::Core::Extentions
