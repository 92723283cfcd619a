/*
 * Checks how a ModifiedValue turns a start value into its result: modifiers are applied grouped by
 * action (additions, subtractions, multiplications, divisions), in insertion order within a group,
 * and the limit caps the outcome. An entry belongs to a sender and carries an id; a plain
 * AddModifier replaces that sender's earlier entries, while a final argument of false stacks.
 * Removal works by sender, id or modifier object. The Recorder notes the signals together with the
 * value readable at that moment, which pins the order of change and announcement.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CoreSdk/Core/Utilities/Modifiers/FloatModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/IntModifier.h"
#include "CoreSdk/Core/Utilities/Modifiers/ModifiedValue.h"

namespace {

// Needed only for its identity, which ties modifiers to whoever added them.
class Sender : public Platform::Object {};

// Builds a shared modifier, so a test can add one object twice or keep a handle to remove it by.
std::shared_ptr<FloatModifier> F(float v, NumericAction a) {
    return std::make_shared<FloatModifier>(v, a);
}
std::shared_ptr<IntModifier> I(int v, NumericAction a) {
    return std::make_shared<IntModifier>(v, a);
}

// Records the signals of a value as text, with the value each handler reads.
template <class T>
struct Recorder {
    // The handlers capture this, so a Recorder must not move while its value can signal. What was
    // added before it was constructed is not recorded.
    explicit Recorder(ModifiedValue<T>& v) : value(v) {
        v.onRemoveModifier.On(
            [this](const auto& m) { events.push_back("remove " + Text(m) + " -> " + Now()); });
        v.onAddModifier.On([this](const auto& m) { events.push_back("add " + Text(m) + " -> " + Now()); });
        v.onChange.On([this] { events.push_back("change -> " + Now()); });
    }
    static std::string Text(const std::shared_ptr<ValueModifier<T>>& m) { return std::to_string(m->value()); }
    // The cast to int keeps the expected texts short; a fraction would be cut off.
    std::string Now() const { return std::to_string(static_cast<int>(value.Value())); }
    ModifiedValue<T>& value;
    std::vector<std::string> events;
};

}  // namespace

TEST(ModifiedValue, AppliesByActionValueKeepingInsertionOrder) {
    Sender s;
    ModifiedValue<float> v(10.f);
    EXPECT_FALSE(v.Modified());
    EXPECT_FLOAT_EQ(v.Value(), 10.f);

    // Inserted first but applied last of these three, since multiplication ranks after addition
    // and subtraction.
    v.AddModifier(s, F(2.f, NumericAction::Multiply), "a", false);
    v.AddModifier(s, F(5.f, NumericAction::Add), "b", false);
    v.AddModifier(s, F(1.f, NumericAction::Sub), "c", false);
    EXPECT_TRUE(v.Modified());
    EXPECT_FLOAT_EQ(v.Value(), 28.f);  // ((10 + 5) - 1) * 2
    v.AddModifier(s, F(4.f, NumericAction::Divide), "d", false);
    v.AddModifier(s, F(99.f, NumericAction::None), "e", false);
    // Division follows multiplication: 28 / 4 = 7. The None modifier changes nothing, whatever its
    // amount.
    EXPECT_FLOAT_EQ(v.Value(), 7.f);
    // Runs the same chain from another start value: ((2 + 5) - 1) * 2 / 4 = 3.
    EXPECT_FLOAT_EQ(v.Calculate(2.f), 3.f);

    // Within one action, insertion order matters once ints truncate: 3 * 1.5 -> 4, * 3 -> 12.
    ModifiedValue<int> n(3);
    n.AddModifier(s, IntModifier(1.5f), "x", false);
    n.AddModifier(s, IntModifier(3, NumericAction::Multiply), "y", false);
    EXPECT_EQ(n.Value(), 12);
    ModifiedValue<int> reversed(3);
    reversed.AddModifier(s, IntModifier(3, NumericAction::Multiply), "y", false);
    reversed.AddModifier(s, IntModifier(1.5f), "x", false);
    // The other order gives 3 * 3 = 9, then 9 * 1.5 = 13.5, truncated to 13.
    EXPECT_EQ(reversed.Value(), 13);

    // A multiplier-form modifier sorts by its action, yet always multiplies.
    IntModifier multiplyAmongAdds;
    from_json(nlohmann::json{{"_numericAction", 1}, {"_multiply", true}, {"_multiplier", 2.f}},
              multiplyAmongAdds);
    ModifiedValue<int> m(5);
    m.AddModifier(s, IntModifier(1, NumericAction::Sub), "", false);
    m.AddModifier(s, multiplyAmongAdds, "", false);
    // Sorted with the multiplications instead, it would come after the subtraction and give (5 -
    // 1) * 2 = 8.
    EXPECT_EQ(m.Value(), 9);  // 5 * 2 - 1
}

TEST(ModifiedValue, IntArithmeticAndLimits) {
    struct Case {
        int start;
        IntModifier modifier;
        int expected;
    };
    // Results truncate towards zero, so -7 / 2 gives -3 and 3 * -0.5 gives -1. Dividing by zero
    // yields 0 instead of trapping, and a sum of 4000000000 stops at the largest int.
    const std::vector<Case> cases = {
        {7, IntModifier(2, NumericAction::Divide), 3},
        {-7, IntModifier(2, NumericAction::Divide), -3},
        {7, IntModifier(0, NumericAction::Divide), 0},
        {5, IntModifier(1.5f), 7},
        {3, IntModifier(0.5f), 1},
        {3, IntModifier(-0.5f), -1},
        {2000000000, IntModifier(2000000000, NumericAction::Add), 2147483647},  // saturates
        {5, IntModifier(), 5},
    };
    Sender s;
    for (const auto& c : cases) {
        ModifiedValue<int> v(c.start);
        v.AddModifier(s, c.modifier);
        EXPECT_EQ(v.Value(), c.expected) << c.start;
    }

    ModifiedValue<float> f(10.f);
    f.limitModule().SetLimit(6);
    EXPECT_FLOAT_EQ(f.Value(), 6.f);
    ModifiedValue<int> i(10);
    i.limitModule().SetLimit(6);
    EXPECT_EQ(i.Value(), 6);
    i.limitModule().SetLimit(7.5f);
    // A fractional limit on an int is rounded with ties to even: 7.5 becomes 8 here, and 6.5
    // becomes 6 below.
    EXPECT_EQ(i.Value(), 8);
    i.limitModule().SetLimit(6.5f);
    EXPECT_EQ(i.Value(), 6);
    // This is 2^24 + 1, the first positive whole number a float cannot hold; a trip through float
    // would return 16777216.
    ModifiedValue<int> large(16777217);  // not exact as a float, so it must not be converted
    EXPECT_EQ(large.Value(), 16777217);
    EXPECT_FALSE(large.limitModule().isLimit());

    ModifiedValue<float> divided(1.f);
    divided.AddModifier(s, FloatModifier(0.f, NumericAction::Divide));
    EXPECT_EQ(divided.Value(), std::numeric_limits<float>::max());  // infinity meets the unset cap
    divided.SetStartValue(0.f);
    // Zero divided by zero is NaN, and unlike infinity it passes through the cap unchanged.
    EXPECT_TRUE(std::isnan(divided.Value()));
}

TEST(ModifiedValue, ReplacingAddAnnouncesInOrder) {
    Sender s;
    ModifiedValue<int> v(10);
    v.AddModifier(s, I(1, NumericAction::Add), "Items");
    Recorder<int> r(v);
    v.AddModifier(s, I(5, NumericAction::Add));  // replaces the entry under another id too
    // The removal handler sees the old entry gone and the new one not yet added.
    EXPECT_EQ(r.events, (std::vector<std::string>{"remove 1 -> 10", "add 5 -> 15", "change -> 15"}));
    ASSERT_EQ(v.modifiers().size(), 1u);
    // Leaving out the id in AddModifier stores the text "null", which differs from the id of a
    // bare sender below.
    EXPECT_EQ(v.modifiers()[0].Value1.id, "null");
    EXPECT_EQ(ModifiedValue<int>::SenderData(s).id, "default");  // a sender alone carries "default"
}

TEST(ModifiedValue, StackingAndRemovalSignals) {
    Sender s, other;
    ModifiedValue<int> v(0);
    auto shared = I(2, NumericAction::Add);
    v.AddModifier(s, shared, "Perks", false);
    v.AddModifier(s, shared, "Perks", false);  // the same object twice stacks
    v.AddModifier(other, I(3, NumericAction::Add), "Milestone", false);
    // The shared modifier counts once per entry: 2 + 2 + 3 = 7.
    EXPECT_EQ(v.Value(), 7);
    EXPECT_EQ(v.GetModifiers("Perks").size(), 2u);
    EXPECT_EQ(v.GetAllModifiers().size(), 3u);

    Recorder<int> r(v);
    v.RemoveModifier(s);
    // Each removed entry is announced with the value already reduced, and a single change signal
    // follows when all are gone. The other sender's 3 remains.
    EXPECT_EQ(r.events, (std::vector<std::string>{"remove 2 -> 5", "remove 2 -> 3", "change -> 3"}));

    r.events.clear();
    v.RemoveModifier(s);  // nothing left of that sender
    // The change signal fires even though nothing was removed, so its handlers cannot take it as
    // proof of a new value.
    EXPECT_EQ(r.events, std::vector<std::string>{"change -> 3"});

    r.events.clear();
    v.ClearModifiers();
    // Clearing sends no removal signal per entry, so a listener that tracks entries has to react
    // to the change signal too.
    EXPECT_EQ(r.events, std::vector<std::string>{"change -> 0"});

    auto kept = I(4, NumericAction::Add);
    v.AddModifier(s, kept, "a", false);
    v.AddModifier(s, I(4, NumericAction::Add), "b", false);
    // Both entries have the same sender, action and amount, so only the object's identity can tell
    // them apart.
    v.RemoveModifier(*kept);  // by identity, not by equal amounts
    EXPECT_EQ(v.GetAllModifiers().size(), 1u);
    v.RemoveModifier("b");
    EXPECT_FALSE(v.Modified());
}

TEST(ModifiedValue, HandlersMayChangeTheValueWhileItRemoves) {
    Sender a;
    ModifiedValue<int> v(0);
    v.AddModifier(a, I(1, NumericAction::Add), "x", false);
    v.AddModifier(a, I(2, NumericAction::Add), "x", false);
    v.AddModifier(a, I(3, NumericAction::Add), "x", false);
    int removals = 0;
    v.onRemoveModifier.On([&](const auto&) {
        ++removals;
        // The nested call re-enters this handler while the outer removal is still going on, so
        // entries vanish under the outer walk. An entry announced twice would push the count above
        // 3.
        v.RemoveModifier("x");  // removes the rest from inside the walk
    });
    v.RemoveModifier(a);
    EXPECT_EQ(removals, 3);  // each entry announced once
    EXPECT_FALSE(v.Modified());
}

TEST(ModifiedValue, SendersAreIdentitiesNotAddresses) {
    ModifiedValue<int> v(0);
    // Aligned raw storage puts the second sender at the address of the destroyed first one.
    alignas(Sender) unsigned char storage[sizeof(Sender)];
    auto* old = new (storage) Sender;
    v.AddModifier(*old, I(5, NumericAction::Add));
    old->~Sender();
    EXPECT_EQ(v.Value(), 5);  // a destroyed sender's entries stay in force

    auto* fresh = new (storage) Sender;
    ASSERT_EQ(static_cast<void*>(old), static_cast<void*>(fresh));
    v.RemoveModifier(*fresh);
    // A match by address would have removed the old entry and left 0.
    EXPECT_EQ(v.Value(), 5);
    v.AddModifier(*fresh, I(1, NumericAction::Add));  // replaces only its own entries
    // The old 5 and the new 1 add up, because replacement did not touch the dead sender's entry.
    EXPECT_EQ(v.Value(), 6);
    fresh->~Sender();
}

TEST(ModifiedValue, AddModifiersCollapsesEachSenderToItsLastEntry) {
    Sender a, b;
    ModifiedValue<float> source;
    source.AddModifier(a, F(1.f, NumericAction::Add), "one", false);
    source.AddModifier(a, F(2.f, NumericAction::Add), "two", false);
    source.AddModifier(b, F(3.f, NumericAction::Multiply), "three", false);
    ModifiedValue<float> target(1.f);
    target.AddModifier(b, F(100.f, NumericAction::Add));
    // Copies entry by entry with replacement: "two" displaces "one", and the source's
    // multiplication by 3 displaces the target's own addition of 100 from the same sender.
    target.AddModifiers(source);
    ASSERT_EQ(target.modifiers().size(), 2u);
    EXPECT_EQ(target.modifiers()[0].Value1.id, "two");
    // Keeping "one" as well would give (1 + 1 + 2) * 3 = 12.
    EXPECT_FLOAT_EQ(target.Value(), 9.f);  // (1 + 2) * 3
    // Replacing entries changes the very list being copied, so this would break if the walk ran
    // over the live one.
    target.AddModifiers(target);           // copying into itself is harmless
    EXPECT_FLOAT_EQ(target.Value(), 9.f);
}

TEST(Modifiers, ConversionsAndAssetFields) {
    const FloatModifier fromInt(IntModifier(3, NumericAction::Sub));
    EXPECT_EQ(fromInt.action(), NumericAction::Sub);
    EXPECT_FLOAT_EQ(fromInt.value(), 3.f);
    // The multiplier form keeps its effect as a float multiplication.
    const FloatModifier fromMultiplier = IntModifier(1.5f).ConvertToFloat();
    EXPECT_EQ(fromMultiplier.action(), NumericAction::Multiply);
    // The factor stays 1.5 and nothing is truncated: 4 * 1.5 = 6.
    EXPECT_FLOAT_EQ(fromMultiplier.ApplyModifier(4.f), 6.f);

    // Equality allows a small difference in the amount, here 0.005, but the action must match
    // exactly.
    EXPECT_TRUE(FloatModifier(1.f, NumericAction::Add) == FloatModifier(1.005f, NumericAction::Add));
    EXPECT_FALSE(FloatModifier(1.f, NumericAction::Add) == FloatModifier(1.f, NumericAction::Sub));

    FloatModifier asset;
    // Action number 3 is read as Multiply, so stored data depends on the numbering of the
    // enumeration.
    from_json(nlohmann::json{{"_numericAction", 3}, {"_valueModifier", 1.25f}}, asset);
    EXPECT_EQ(asset.action(), NumericAction::Multiply);
    EXPECT_FLOAT_EQ(asset.ApplyModifier(4.f), 5.f);
    // Text in a numeric field raises the JSON library's exception instead of being read as zero.
    EXPECT_THROW(from_json(nlohmann::json{{"_valueModifier", "much"}}, asset), nlohmann::json::exception);
}
