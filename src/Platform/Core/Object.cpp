/*
 * Hands out identities from one counter that starts at 1, so 0 stays free for "none", and keeps
 * liveness in a shared token that outlives the object while a handle holds it.
 */
#include "Platform/Core/Object.h"

#include "Platform/Core/BlockPool.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {

namespace {
std::uint64_t g_nextId = 1;
}

Object::Object() : _token(std::make_shared<LifeToken>()) {
    _token->id = g_nextId++;
}

Object::Object(BlockPool* tokens) : _token(MakePooled<LifeToken>(tokens)) {
    _token->id = g_nextId++;
}

Object::Object(Unnamed) : _token(std::make_shared<LifeToken>()) {
    _token->alive = false;
}

Object::Object(BlockPool* tokens, Unnamed) : _token(MakePooled<LifeToken>(tokens)) {
    _token->alive = false;
}

bool Object::Renew() {
    // A count of 1 means no handle shares the token; otherwise an old handle would come alive
    // again on the renewed object.
    if (_token.use_count() != 1) return false;
    _token->alive = true;
    _token->id = g_nextId++;
    return true;
}

Object::~Object() {
    _token->alive = false;
}

const TypeInfo& Object::StaticType() {
    static const TypeInfo info = TypeInfo::Create<Object>("Object", false);
    return info;
}

const TypeInfo& Object::GetType() const {
    return StaticType();
}

}  // namespace Platform
