#pragma once

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "CoreSdk/Core/Pool/MonoPool.h"
#include "CoreSdk/Core/Signals/TheSignal.h"
#include "Platform/Core/Component.h"
#include "Platform/Core/Ref.h"
#include "Platform/Tweening/Tweens.h"

namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views {

// A slot-machine reel: `_pointsCount` slots stacked `_yOffset` apart above the visible position
// (Y = 0). A spin scrolls a whole number of slots at full speed, then a whole number more while
// slowing down, and stops with the target in the visible slot. A slot that passes one slot below
// the window wraps to the top. Every step's time is proportional to its length, so all slots move
// together.
template <class TPoint, class TConfig>
class RollView2D : public Platform::Component {
    PLATFORM_OBJECT(RollView2D, Platform::Component)

    Core::Pool::MonoPool<TPoint> _slotPointsPool;
    int _pointsCount = 10;
    float _yOffset = 100.f;
    float _rotationSpeed = 18.f;
    float _rotationSpeedSlowDown = 9.f;
    int _direction = -1;

    Marvek::Core::Signals::TheSignal<> onRotate;

    virtual bool isIndependentUpdate() const { return false; }

    int currentIndex() const { return _currentIndex; }
    bool rotating() const { return _rotationSequence.active(); }

    // Spawned on first access.
    const std::vector<Platform::Ref<TPoint>>& slotPoints() {
        if (_slotPoints.empty()) SpawnSlotPoints();
        return _slotPoints;
    }

    void SetTargetToRotateTo(std::shared_ptr<const TConfig> config, std::string sprite) {
        _targetToRotateToConfig = std::move(config);
        _targetSprite = std::move(sprite);
    }

    // A running spin is cut first (without its end), its slots put at rest around the index it was
    // heading for, so that the new spin starts from whole positions and still stops on its target.
    void Rotate(float duration, float slowDownDuration, std::function<void()> onEnd) {
        const auto& slots = slotPoints();
        if (_rotationSequence.active()) {
            _rotationSequence.Kill();
            SetRotationInternal(_currentIndex);
        }
        const int count = static_cast<int>(slots.size());
        const int a = static_cast<int>(_rotationSpeed * duration);
        const int b = static_cast<int>(_rotationSpeedSlowDown * slowDownDuration);
        if (count > 0) _currentIndex = (_currentIndex + a + b) % count;
        if (_targetToRotateToConfig && count > 0) {
            if (TPoint* target = slots[static_cast<std::size_t>(_currentIndex)].get())
                target->SetConfig(_targetToRotateToConfig, _targetSprite);
        }

        using Platform::Tweening::Ease;
        using Platform::Tweening::Tweens;
        Platform::Ref<RollView2D> self(this);
        _rotationSequence = Tweens::Sequence();
        _rotationSequence.SetUnscaled(isIndependentUpdate()).SetLink(sceneObject()).OnUpdate([self] {
            if (RollView2D* r = self.get()) r->onRotate.Dispatch();
        });
        for (const auto& ref : slots) {
            TPoint* slot = ref.get();
            if (!slot) continue;
            Platform::Ref<TPoint> slotRef(slot);
            auto slotSequence = Tweens::Sequence();
            slotSequence.AppendCallback([slotRef] {
                if (TPoint* p = slotRef.get()) p->ApplyMotionBlur(1.f);
            });
            const float y0 = slot->transform().localPosition().y;
            auto [fast, y1] = SequenceMoveSlotPoint(*slot, a, duration, y0);
            slotSequence.Append(fast);
            auto slow = SequenceMoveSlotPoint(*slot, b, slowDownDuration, y1).first;
            slow.SetEase(Ease::OutQuad);
            slotSequence.Append(slow);
            if (auto blur = slot->MotionBlurFadeTween(slowDownDuration); blur.valid())
                slotSequence.Join(blur);
            _rotationSequence.Join(slotSequence);
        }
        _rotationSequence.AppendCallback([self, end = std::move(onEnd)] {
            if (RollView2D* r = self.get()) {
                r->_targetToRotateToConfig = nullptr;
                r->_targetSprite.clear();
            }
            if (end) end();
        });
    }

    // Stops the spin where it is, without its end, and puts the reel back on slot 0.
    void KillRotation() {
        _rotationSequence.Kill();
        for (const auto& ref : slotPoints()) {
            if (TPoint* slot = ref.get()) slot->transform().localScale(glm::vec3(1.f));
        }
        SetRotationInternal(0);
    }

    void SetRotationInternal(int index) {
        const auto& slots = slotPoints();
        const int count = static_cast<int>(slots.size());
        _currentIndex = index;
        if (count == 0) return;
        for (int i = 0; i < count; ++i) {
            const int step = ((i - index) % count + count) % count;
            if (TPoint* slot = slots[static_cast<std::size_t>(i)].get())
                slot->transform().localPosition(glm::vec3(0.f, _yOffset * static_cast<float>(step), 0.f));
        }
    }

    // The `count` slots from the current index on, wrapping past the last.
    std::vector<TPoint*> GetVisibleSlotPoints(int count) {
        const auto& slots = slotPoints();
        std::vector<TPoint*> out;
        const int n = static_cast<int>(slots.size());
        for (int i = 0; n > 0 && i < count; ++i)
            out.push_back(slots[static_cast<std::size_t>((_currentIndex + i) % n)].get());
        return out;
    }

protected:
    void OnDestroy() override { _rotationSequence.Kill(); }

private:
    void SpawnSlotPoints() {
        _slotPoints.clear();
        for (int i = 0; i < _pointsCount; ++i) {
            TPoint* slot = _slotPointsPool.Get();
            if (!slot) break;
            slot->Initialize(i);
            slot->transform().localPosition(glm::vec3(0.f, static_cast<float>(i) * _yOffset, 0.f));
            slot->transform().localRotation(glm::quat(1.f, 0.f, 0.f, 0.f));
            _slotPoints.emplace_back(slot);
        }
    }

    // The slot's moves over `count` slots in `duration`, starting at local Y `y0`, with the wraps
    // to the top; answers the Y where it ends.
    std::pair<Platform::Tweening::Sequence, float> SequenceMoveSlotPoint(TPoint& slot, int count,
                                                                         float duration, float y0) {
        using Platform::Tweening::Ease;
        using Platform::Tweening::Tweens;
        auto sequence = Tweens::Sequence();
        sequence.SetLink(sceneObject());
        const float total = _yOffset * static_cast<float>(count);
        float remaining = total;
        float y = y0;
        const float top = static_cast<float>(_pointsCount - 1) * _yOffset;
        Platform::Ref<TPoint> slotRef(&slot);
        while (remaining > 0.f) {
            const float room = std::max(y + _yOffset, 0.f);
            const float step = std::min(remaining, room);
            const float to = y + step * static_cast<float>(_direction);
            const float seconds = total > 0.f ? duration * step / total : 0.f;
            sequence.Append(Tweens::LocalMoveY(slot.transform(), to, seconds).SetEase(Ease::Linear));
            if (remaining > room) {
                sequence.AppendCallback([slotRef, top] {
                    if (TPoint* p = slotRef.get()) p->transform().localPosition(glm::vec3(0.f, top, 0.f));
                });
                y = top;
            } else {
                y = to;
            }
            remaining -= step;
        }
        return {sequence, y};
    }

    std::vector<Platform::Ref<TPoint>> _slotPoints;
    int _currentIndex = 0;
    Platform::Tweening::Sequence _rotationSequence;
    std::shared_ptr<const TConfig> _targetToRotateToConfig;
    std::string _targetSprite;
};

}  // namespace CoreSdk::AutoBattlers::SelectUpgrade::Scripts::Views
