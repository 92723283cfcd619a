/*
 * Numbers the dynamic types of components and answers the listed cast questions for a whole
 * hierarchy ahead of use, going through each type once.
 */
#include "Platform/Core/ComponentCast.h"

#include "Platform/Core/SceneObject.h"

#include <typeindex>
#include <unordered_map>

namespace Platform {

std::uint32_t ComponentCast::SlotOf(const std::type_info& type) {
    static std::unordered_map<std::type_index, std::uint32_t> slots;
    // The size is read before the insertion, so the first type gets 0 and the next 1; a known type
    // keeps its number.
    const auto [it, added] =
        slots.try_emplace(std::type_index(type), static_cast<std::uint32_t>(slots.size()));
    return it->second;
}

std::vector<ComponentCast::Question>& ComponentCast::Questions() {
    // A local static, because questions are added during static initialisation, when a
    // namespace-level vector might not be constructed yet.
    static std::vector<Question> questions;
    return questions;
}

void ComponentCast::Learn(const SceneObject& root) {
    static std::vector<bool> learnt;
    root.ForEachComponentInChildren<Component>(
        [](Component& c) {
            const std::uint32_t slot = c.typeSlot();
            if (slot < learnt.size() && learnt[slot]) return;
            if (slot >= learnt.size()) learnt.resize(slot + 1, false);
            learnt[slot] = true;
            for (const Question& q : Questions()) {
                std::uint8_t& answer = q.answer(slot);
                // Answers already found by an ordinary lookup are kept.
                if (answer == kUnknown) answer = q.ask(&c) ? kYes : kNo;
            }
        },
        true);
}

}  // namespace Platform
