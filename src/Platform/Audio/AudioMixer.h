#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// A mixer asset with exposed float parameters, set in decibels by name. Only exposed names can
// be set; values are held within [kMinDecibels, kMaxDecibels].
class AudioMixer {
public:
    static constexpr float kMinDecibels = -80.f;
    static constexpr float kMaxDecibels = 20.f;

    // `exposed` parameters start at `defaultDecibels`.
    explicit AudioMixer(std::string name, const std::vector<std::string>& exposed = {},
                        float defaultDecibels = 0.f);

    const std::string& name() const { return _name; }
    // Adds an exposed parameter (or resets the default of an existing one).
    void Expose(const std::string& parameter, float defaultDecibels = 0.f);
    bool IsExposed(const std::string& parameter) const { return _params.count(parameter) != 0; }

    // False, changing nothing, for an unknown name or a value that is not a number.
    bool SetFloat(const std::string& parameter, float decibels);
    // The value, or nothing for an unknown name.
    std::optional<float> GetFloat(const std::string& parameter) const;
    // Back to the parameter's default.
    bool ClearFloat(const std::string& parameter);

    // Gain factor of a level: 10^(dB / 20); the lowest level is silence.
    static float DecibelsToGain(float decibels);

private:
    struct Param {
        float value;
        float defaultValue;
    };
    std::string _name;
    std::map<std::string, Param> _params;
};

}  // namespace Platform
