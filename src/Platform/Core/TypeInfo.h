#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Platform/Core/Ref.h"

namespace Platform {

class Object;
class TypeInfo;

// One injectable member: its declared type and a setter that takes the module as an Object.
// `isSet` tells whether the member holds a live target (absent for setters, which cannot be
// read back); an `optional` member may stay empty in a complete level.
struct BindMember {
    const TypeInfo* type = nullptr;
    std::string name;
    std::function<void(Object& target, Object* module)> set;
    std::function<bool(const Object& target)> isSet;
    bool optional = false;
};

template <class Self>
class BindTable {
public:
    // A member held as a weak handle.
    template <class T>
    void Add(Ref<T> Self::*member, std::string name = {}) {
        _members.push_back(BindMember{&T::StaticType(), std::move(name),
                                      [member](Object& target, Object* module) {
                                          auto& self = dynamic_cast<Self&>(target);
                                          self.*member = Ref<T>(dynamic_cast<T*>(module));
                                      },
                                      [member](const Object& target) {
                                          return static_cast<bool>(dynamic_cast<const Self&>(target).*member);
                                      }});
    }
    // A member the class works without, left empty where its level has no such module.
    template <class T>
    void AddOptional(Ref<T> Self::*member, std::string name = {}) {
        Add(member, std::move(name));
        _members.back().optional = true;
    }
    // A writable property: a setter taking the module.
    template <class T>
    void AddSetter(void (Self::*setter)(T*), std::string name = {}) {
        _members.push_back(
            BindMember{&T::StaticType(), std::move(name), [setter](Object& target, Object* module) {
                           auto& self = dynamic_cast<Self&>(target);
                           (self.*setter)(dynamic_cast<T*>(module));
                       }});
    }
    std::vector<BindMember> Take() { return std::move(_members); }

private:
    std::vector<BindMember> _members;
};

// Type information a class declares about itself (PLATFORM_OBJECT / PLATFORM_INTERFACE):
// a simple name, its class base chain, the interfaces it implements and its Bind members.
class TypeInfo {
public:
    const std::string& name() const { return _name; }
    // The next class up the chain (null above Object); interfaces have none.
    const TypeInfo* base() const { return _base; }
    bool isInterface() const { return _isInterface; }
    const std::vector<const TypeInfo*>& directBases() const { return _directBases; }

    // Same type, a class derived from `other`, or implementing the interface `other`.
    bool IsA(const TypeInfo& other) const;
    bool Implements(const TypeInfo& iface) const { return IsA(iface); }

    // Bind members of this class and its bases: base-class members first, each class in
    // declaration order.
    const std::vector<BindMember>& bindMembers() const;

    template <class Self, class... Bases>
    static TypeInfo Create(std::string name, bool isInterface) {
        (static_assert_base<Self, Bases>(), ...);
        TypeInfo info;
        info._name = std::move(name);
        info._isInterface = isInterface;
        (info._directBases.push_back(&Bases::StaticType()), ...);
        for (const TypeInfo* b : info._directBases) {
            if (!b->isInterface() && !info._base && !isInterface) info._base = b;
        }
        // Read on first use, not here: a member's type may be a class whose own type information
        // names this class among its members (two components binding each other), and asking
        // for it now would re-enter this class's static initialisation.
        if constexpr (requires(BindTable<Self> & t) { Self::DeclareBinds(t); }) {
            info._declareBinds = [] {
                BindTable<Self> table;
                Self::DeclareBinds(table);
                return table.Take();
            };
        }
        return info;
    }

private:
    template <class Self, class B>
    static constexpr void static_assert_base() {
        static_assert(std::is_base_of_v<B, Self>, "a declared base must be a C++ base of the class");
    }

    std::string _name;
    const TypeInfo* _base = nullptr;
    bool _isInterface = false;
    std::vector<const TypeInfo*> _directBases;
    std::vector<BindMember> (*_declareBinds)() = nullptr;
    mutable std::vector<BindMember> _allBinds;
    mutable bool _bindsResolved = false;
};

}  // namespace Platform

// Declares a class to the type system: PLATFORM_OBJECT(Self, BaseClass, Interfaces...).
// The base class comes first; every implemented interface must be listed too. Ends in `public:`.
#define PLATFORM_OBJECT(Self, ...)                                         \
public:                                                                    \
    static const ::Platform::TypeInfo& StaticType() {                      \
        static const ::Platform::TypeInfo info =                           \
            ::Platform::TypeInfo::Create<Self, __VA_ARGS__>(#Self, false); \
        return info;                                                       \
    }                                                                      \
    const ::Platform::TypeInfo& GetType() const override {                 \
        return StaticType();                                               \
    }                                                                      \
                                                                           \
public:

// Declares an interface: PLATFORM_INTERFACE(Self, BaseInterfaces...). Ends in `public:`.
#define PLATFORM_INTERFACE(Self, ...)                                                   \
public:                                                                                 \
    static const ::Platform::TypeInfo& StaticType() {                                   \
        static const ::Platform::TypeInfo info =                                        \
            ::Platform::TypeInfo::Create<Self __VA_OPT__(, ) __VA_ARGS__>(#Self, true); \
        return info;                                                                    \
    }                                                                                   \
    virtual ~Self() = default;                                                          \
                                                                                        \
public:
