#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "Platform/Core/Object.h"
#include "Platform/Core/Ref.h"

namespace Platform::Tweening {

// The tag a tween is found by for kills and queries. Any value serves: an object (by its
// identity, which outlives it), a bool, an integer or a string. Ids compare by value and
// kind: the bool true, the integer 1 and the string "1" are three different ids. An empty id
// matches nothing.
class TweenId {
public:
    TweenId() = default;
    TweenId(std::nullptr_t) {}
    TweenId(ObjectId object) {
        if (object) _value = object;
    }
    // An object or an interface of one, by identity.
    template <class T>
    requires std::is_polymorphic_v<T> TweenId(const T* object) : TweenId(IdOf(object)) {}
    template <class T>
    requires std::is_polymorphic_v<T> TweenId(const T& object) : TweenId(IdOf(object)) {}
    template <class T>
    TweenId(const Ref<T>& object) : TweenId(object.id()) {}
    TweenId(bool value) : _value(value) {}
    template <std::integral I>
    requires(!std::same_as<I, bool>) TweenId(I value) : _value(static_cast<std::int64_t>(value)) {}
    TweenId(std::string value) : _value(std::move(value)) {}
    TweenId(const char* value) : _value(std::string(value ? value : "")) {}
    TweenId(std::string_view value) : _value(std::string(value)) {}

    bool empty() const { return std::holds_alternative<std::monostate>(_value); }
    // True when both are set and equal.
    bool Matches(const TweenId& other) const { return !empty() && _value == other._value; }
    friend bool operator==(const TweenId&, const TweenId&) = default;

    // For messages: "object#12", "true", "7", "\"fade\"".
    std::string ToString() const;

private:
    std::variant<std::monostate, ObjectId, bool, std::int64_t, std::string> _value;
};

inline std::string TweenId::ToString() const {
    struct Visitor {
        std::string operator()(std::monostate) const { return "<none>"; }
        std::string operator()(ObjectId id) const { return "object#" + std::to_string(id.value); }
        std::string operator()(bool b) const { return b ? "true" : "false"; }
        std::string operator()(std::int64_t i) const { return std::to_string(i); }
        std::string operator()(const std::string& s) const { return "\"" + s + "\""; }
    };
    return std::visit(Visitor{}, _value);
}

}  // namespace Platform::Tweening
