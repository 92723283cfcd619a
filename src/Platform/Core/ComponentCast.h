#pragma once

#include <array>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace Platform {

class Component;
class SceneObject;

// What a lookup by type learns about each dynamic type of component: whether a component of that
// exact type converts to a requested type never changes, so each pair is answered once by a
// dynamic_cast and from then on by a table read. The answers are exactly dynamic_cast's, even for
// classes that do not declare their own type information.
class ComponentCast {
public:
    // A dense number for a dynamic type, given in order of first sight.
    static std::uint32_t SlotOf(const std::type_info& type);
    // Answers every type the program asks about anywhere for the dynamic types of the components
    // under `root` (switched off included) not seen here before, so that no lookup of them pays
    // for a first dynamic_cast later: an owner readying objects ahead of their use (a pool at the
    // level's start) calls it, and a fighter's first blow in a frame finds its answers known.
    static void Learn(const SceneObject& root);

    // `c` as a T when dynamic_cast would give one, else null.
    template <class T>
    static T* To(Component* c, std::uint32_t slot) {
        using Plain = std::remove_cv_t<T>;
        static_cast<void>(&s_listed<Plain>);  // lists the question at the program's start
        std::uint8_t& answer = Answer<Plain>(slot);
        if (answer == kUnknown) {
            T* t = dynamic_cast<T*>(c);
            answer = t ? kYes : kNo;
            return t;
        }
        if (answer == kNo) return nullptr;
        // A class below Component is a plain down-cast; an interface beside it still needs the
        // cross-cast, now only for the components that have it.
        if constexpr (requires { static_cast<T*>(c); })
            return static_cast<T*>(c);
        else
            return dynamic_cast<T*>(c);
    }

private:
    static constexpr std::uint8_t kUnknown = 0;
    static constexpr std::uint8_t kYes = 1;
    static constexpr std::uint8_t kNo = 2;

    // Room for every dynamic type the game has, so that a type's first lookup (in a frame as
    // often as not) costs no allocation; the rare slot beyond goes to a list that grows.
    static constexpr std::uint32_t kInlineSlots = 1024;

    template <class T>
    static std::uint8_t& Answer(std::uint32_t slot) {
        if (slot < kInlineSlots) return s_known<T>[slot];
        std::vector<std::uint8_t>& more = s_more<T>;
        const std::size_t at = slot - kInlineSlots;
        if (at >= more.size()) more.resize(at + 1, kUnknown);
        return more[at];
    }

    // One type asked about: its answers and the cast that answers it.
    struct Question {
        std::uint8_t& (*answer)(std::uint32_t slot);
        bool (*ask)(Component* c);
    };
    static std::vector<Question>& Questions();
    template <class T>
    static bool Ask(Component* c) {
        return dynamic_cast<T*>(c) != nullptr;
    }
    template <class T>
    static bool List() {
        Questions().push_back(Question{&Answer<T>, &Ask<T>});
        return true;
    }
    template <class T>
    static inline const bool s_listed = List<T>();

    // Per requested type, the answer for each dynamic type's slot (zero: unknown).
    template <class T>
    static inline std::array<std::uint8_t, kInlineSlots> s_known{};
    template <class T>
    static inline std::vector<std::uint8_t> s_more;
};

}  // namespace Platform
