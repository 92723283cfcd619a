#pragma once

// How a modifier changes a value. Modifiers apply in the order of these numeric values (add,
// subtract, multiply, divide), not in the order they are declared.
enum class NumericAction : int {
    None = 0,
    Add = 1,
    Multiply = 3,
    Divide = 4,
    Sub = 2,
};

class NumericActionExtension {
public:
    NumericActionExtension() = delete;

    // Float division by 0 gives an infinity or NaN.
    static float Calculate(NumericAction action, float start, float amount);
    // Truncating division; dividing by 0 gives 0. Results saturate at the int range.
    static int Calculate(NumericAction action, int start, int amount);
};
