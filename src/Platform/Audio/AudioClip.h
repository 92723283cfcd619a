#pragma once

#include <memory>
#include <string>

namespace Platform {

// A sound asset: a name and a length. Shared by every source that plays it; compare clips by
// pointer.
class AudioClip {
public:
    // A negative or non-finite length reads as 0.
    AudioClip(std::string name, double lengthSeconds);

    static std::shared_ptr<AudioClip> Create(std::string name, double lengthSeconds) {
        return std::make_shared<AudioClip>(std::move(name), lengthSeconds);
    }

    const std::string& name() const { return _name; }
    double length() const { return _length; }

private:
    std::string _name;
    double _length;
};

}  // namespace Platform
