#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Platform/Tweening/ValueTween.h"

namespace Platform::Tweening {

// How a rotation tween reaches its Euler angles.
enum class RotateMode {
    Fast,           // the shortest way to the given orientation
    FastBeyond360,  // each Euler angle moves from its present value to the given one (full turns kept)
    LocalAxisAdd,   // turns by the given angles about the object's own axes, from where it is
    WorldAxisAdd,   // turns by the given angles about the world (or parent) axes
};

// The only axis a look-at may turn about (None: turn freely).
enum class AxisConstraint { None, X, Y, Z };

namespace detail {

// A punch of a vector: it swings out towards start + punch and back, `vibrato` times a second
// (at least once out and once back), the swings fading to nothing at the end, which is the
// start value exactly. Elasticity (0..1) scales the swings back past the start.
class PunchTween final : public TweenCore {
public:
    PunchTween(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& punch, float duration,
               int vibrato, float elasticity);
    double LoopDuration() const override { return _duration; }
    // The fraction of the punch vector at a point of the punch (0..1).
    static float Shape(float t, int swings, float elasticity);
    static int Swings(float duration, int vibrato);

protected:
    void Startup() override;
    void Render(int loop, double loopTime) override;
    void ReleaseClosures() override;

private:
    Getter<glm::vec3> _get;
    Setter<glm::vec3> _set;
    glm::vec3 _punch;
    float _duration;
    int _swings;
    float _elasticity;
    glm::vec3 _start{0.f};
};

// A shake: the value jumps between random points around the start, `vibrato` points a second,
// each at most `strength` away (per axis), and comes back to the start at the end. Randomness
// (0..180 degrees) is how far each new direction may stray from the opposite of the last one.
class ShakeTween final : public TweenCore {
public:
    ShakeTween(Getter<glm::vec3> get, Setter<glm::vec3> set, float duration, const glm::vec3& strength,
               int vibrato, float randomness, bool fadeOut);
    double LoopDuration() const override { return _duration; }

protected:
    void Startup() override;
    void Render(int loop, double loopTime) override;
    void ReleaseClosures() override;

private:
    Getter<glm::vec3> _get;
    Setter<glm::vec3> _set;
    float _duration;
    glm::vec3 _strength;
    int _vibrato;
    float _randomness;
    bool _fadeOut;
    glm::vec3 _start{0.f};
    std::vector<glm::vec3> _points;
};

// A jump: moves to the end point while hopping `jumps` times, each hop `power` high.
class JumpTween final : public TweenCore {
public:
    JumpTween(Getter<glm::vec3> get, Setter<glm::vec3> set, const glm::vec3& end, float power, int jumps,
              float duration);
    double LoopDuration() const override { return _duration; }

protected:
    void Startup() override;
    void Render(int loop, double loopTime) override;
    void ReleaseClosures() override;

private:
    Getter<glm::vec3> _get;
    Setter<glm::vec3> _set;
    glm::vec3 _end;
    float _power;
    int _jumps;
    float _duration;
    glm::vec3 _start{0.f};
    glm::vec3 _change{0.f};
};

// A rotation to (or by) Euler angles in degrees.
class RotationTween final : public TweenCore {
public:
    RotationTween(Getter<glm::quat> get, Setter<glm::quat> set, const glm::vec3& euler, RotateMode mode,
                  float duration);
    double LoopDuration() const override { return _duration; }

protected:
    void Startup() override;
    void Render(int loop, double loopTime) override;
    void ReleaseClosures() override;

private:
    Getter<glm::quat> _get;
    Setter<glm::quat> _set;
    glm::vec3 _euler;
    RotateMode _mode;
    float _duration;
    glm::quat _start{1.f, 0.f, 0.f, 0.f};
    glm::quat _change{1.f, 0.f, 0.f, 0.f};
    glm::vec3 _startEuler{0.f};
};

// The world rotation that looks from `from` at `point`, kept to one axis when constrained.
glm::quat LookRotationTowards(const glm::quat& current, const glm::vec3& from, const glm::vec3& point,
                              AxisConstraint axis, const glm::vec3& up);

}  // namespace detail
}  // namespace Platform::Tweening
