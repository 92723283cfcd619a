/*
 * Answers type queries by walking the declared bases, and builds a class's bind list once, on
 * first request, from its base's list plus its own.
 */
#include "Platform/Core/TypeInfo.h"

#include "Platform/Core/Object.h"

namespace Platform {

// Types compare by address, so this relies on StaticType returning one shared instance per type.
bool TypeInfo::IsA(const TypeInfo& other) const {
    if (this == &other) return true;
    for (const TypeInfo* b : _directBases) {
        if (b->IsA(other)) return true;
    }
    return false;
}

const std::vector<BindMember>& TypeInfo::bindMembers() const {
    if (!_bindsResolved) {
        if (_base) _allBinds = _base->bindMembers();
        if (_declareBinds) {
            std::vector<BindMember> own = _declareBinds();
            _allBinds.insert(_allBinds.end(), own.begin(), own.end());
        }
        _bindsResolved = true;
    }
    return _allBinds;
}

}  // namespace Platform
