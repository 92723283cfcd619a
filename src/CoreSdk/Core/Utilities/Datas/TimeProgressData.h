#pragma once

namespace Marvek::Core::Utilities::Datas {

// One progress announcement: seconds elapsed of seconds in total. A record never changes after
// it is made.
class TimeProgressData {
public:
    TimeProgressData() = default;
    TimeProgressData(float currentTime, float targetTime)
        : _currentTime(currentTime), _targetTime(targetTime) {}

    float currentTime() const { return _currentTime; }
    float targetTime() const { return _targetTime; }
    float leftTime() const { return _targetTime - _currentTime; }
    // Not finite for a target of 0.
    float progress() const { return _currentTime / _targetTime; }

private:
    float _currentTime = 0.f;
    float _targetTime = 0.f;
};

}  // namespace Marvek::Core::Utilities::Datas
