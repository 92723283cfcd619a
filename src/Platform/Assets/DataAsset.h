#pragma once

#include "Platform/Core/Object.h"
#include "Platform/Core/TypeInfo.h"

namespace Platform {

// Base of data assets: objects authored outside the code and read by Assets::Load through their
// from_json. An asset is an Object (it can be referenced weakly, used as a sender or compared by
// identity), and a copy is a new asset with an identity of its own, so that loading can build
// one by value.
class DataAsset : public Object {
    PLATFORM_OBJECT(DataAsset, Object)

    DataAsset() = default;
    DataAsset(const DataAsset&) : Object() {}
    DataAsset& operator=(const DataAsset&) { return *this; }
    ~DataAsset() override = default;
};

}  // namespace Platform
