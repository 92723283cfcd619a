#pragma once

#include <cstdint>
#include <memory>

namespace Platform {

class BlockPool;
class TypeInfo;

// Liveness shared by an object and every handle that points at it. It dies when the object is
// destroyed (or its memory released, whichever comes first), so a handle can never dangle.
struct LifeToken {
    bool alive = true;
    std::uint64_t id = 0;
};

// Identity that survives the object: compares by a number that is never reused within a run,
// so a new object at a recycled address is a different identity.
struct ObjectId {
    std::uint64_t value = 0;
    friend bool operator==(ObjectId, ObjectId) = default;
    friend auto operator<=>(ObjectId, ObjectId) = default;
    explicit operator bool() const { return value != 0; }
};

// Root of everything that can be referenced by a weak handle, used as a sender or registered
// as a module: scene objects, components and plain models alike.
class Object {
public:
    // Selects the constructors of an object made ahead of its use, without an identity yet.
    struct Unnamed {};

    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId instanceId() const { return ObjectId{_token->id}; }
    // False once the object was destroyed; a plain model is alive until its memory goes.
    bool alive() const { return _token->alive; }
    const std::shared_ptr<LifeToken>& lifeToken() const { return _token; }

    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

protected:
    // For the plain models made and dropped per event (orders, tasks, interactions): the token
    // comes from `tokens` (the heap when null). Objects whose token is read every frame keep the
    // default form, which leaves it on the heap next to them.
    explicit Object(BlockPool* tokens);
    // For memory an owner makes ready ahead of its use (a spare walk warmed at a level's start):
    // no identity yet, reading as destroyed, until Renew gives it the next one when first used,
    // so that the ids of everything made meanwhile stay as they were without it.
    explicit Object(Unnamed);
    Object(BlockPool* tokens, Unnamed);
    // Called by the engine when destruction runs: every handle reads empty from here on.
    void MarkDead() { _token->alive = false; }
    // For a plain model reset in place by its owner: takes the next identity, as a new object
    // would, so that ids keep their order. Refused (false) while a handle holds the token.
    bool Renew();

private:
    std::shared_ptr<LifeToken> _token;
};

// The identity of any polymorphic object that derives from Object (interfaces included);
// an empty id for null or for a type outside the hierarchy.
template <class T>
ObjectId IdOf(const T* p) {
    if (!p) return {};
    if constexpr (std::is_base_of_v<Object, T>) {
        return static_cast<const Object*>(p)->instanceId();
    } else {
        const auto* o = dynamic_cast<const Object*>(p);
        return o ? o->instanceId() : ObjectId{};
    }
}
template <class T>
ObjectId IdOf(const T& r) {
    return IdOf(&r);
}

}  // namespace Platform

template <>
struct std::hash<Platform::ObjectId> {
    std::size_t operator()(Platform::ObjectId id) const noexcept {
        return std::hash<std::uint64_t>{}(id.value);
    }
};
