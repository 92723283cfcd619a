#pragma once

#include <map>
#include <optional>
#include <string>

#include "Platform/Core/Component.h"

namespace Platform {

class Transform;

// Bones of a humanoid rig, addressed by id.
enum class HumanBone {
    Hips,
    Spine,
    Chest,
    UpperChest,
    Neck,
    Head,
    Jaw,
    LeftEye,
    RightEye,
    LeftShoulder,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightShoulder,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    LeftToes,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    RightToes,
};

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

// Named animation parameters and bone lookups. No state machine runs here: parameters keep the
// values they are given (a fired trigger stays set until ResetTrigger), and triggerCount tells
// how often a trigger was fired. A parameter's type is fixed by its declaration or its first
// set; a set or get of another type is reported as a warning and changes nothing.
class Animator : public Component {
    PLATFORM_OBJECT(Animator, Component)

    // Declares a parameter with its default (0, false, not set).
    void AddParameter(const std::string& name, AnimatorParameterType type);
    bool HasParameter(const std::string& name) const { return _params.count(name) != 0; }
    std::optional<AnimatorParameterType> parameterType(const std::string& name) const;

    void SetFloat(const std::string& name, float value);
    float GetFloat(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    int GetInteger(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    bool GetBool(const std::string& name) const;
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    int triggerCount(const std::string& name) const;

    float speed() const { return _speed; }
    void speed(float v) { _speed = v; }
    bool applyRootMotion() const { return _applyRootMotion; }
    void applyRootMotion(bool v) { _applyRootMotion = v; }

    // Registers the transform that stands for `bone`; it must be the animator's object or lie below it
    // (a warning otherwise, and nothing changes). Null removes the bone.
    void SetBoneTransform(HumanBone bone, Transform* boneTransform);
    // The bone's transform; null when none was registered or it is gone.
    Transform* GetBoneTransform(HumanBone bone) const;
    // A rig with at least one bone.
    bool isHuman() const;

private:
    struct Param {
        AnimatorParameterType type;
        float f = 0.f;
        int i = 0;
        bool b = false;
        int fired = 0;
    };
    Param* Typed(const std::string& name, AnimatorParameterType type, bool create);
    const Param* Typed(const std::string& name, AnimatorParameterType type) const;

    std::map<std::string, Param> _params;
    // The entry found last (entries are never removed): a parameter set every frame, as a walker's
    // speed, is matched by one comparison instead of a walk down the map. A copy starts empty, as
    // its entries are the copy's own.
    struct LastParam {
        LastParam() = default;
        LastParam(const LastParam&) {}
        LastParam& operator=(const LastParam&) {
            entry = nullptr;
            return *this;
        }
        std::pair<const std::string, Param>* entry = nullptr;
    };
    mutable LastParam _last;
    std::map<HumanBone, Ref<Transform>> _bones;
    float _speed = 1.f;
    bool _applyRootMotion = false;
};

}  // namespace Platform
