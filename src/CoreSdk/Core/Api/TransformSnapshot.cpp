/*
 * Captures a transform's placement and parent and writes the local part back later.
 */
#include "CoreSdk/Core/Api/TransformSnapshot.h"

namespace CoreSdk::Core::Api {

TransformSnapshot::TransformSnapshot(const Platform::Transform& source)
    : _position(source.position()),
      _localPosition(source.localPosition()),
      _rotation(source.rotation()),
      _localRotation(source.localRotation()),
      _parent(source.parent()),
      _localScale(source.localScale()) {}

bool TransformSnapshot::Apply(Platform::Transform& target) const {
    if (_parent.destroyed()) return false;
    // Parent first: re-parenting with the world placement kept rewrites the local values, which
    // the next lines then overwrite. A captured root passes null here.
    target.SetParent(_parent.get(), true);
    target.localPosition(_localPosition);
    target.localRotation(_localRotation);
    target.localScale(_localScale);
    return true;
}

}  // namespace CoreSdk::Core::Api
