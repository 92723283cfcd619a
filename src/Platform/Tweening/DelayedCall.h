#pragma once

#include "Platform/Tweening/TweenCore.h"

namespace Platform::Tweening::detail {

// A wait of some seconds that then runs a callback (before on-complete). Without a callback
// it is a placeholder tween of that length.
class DelayedCallCore final : public TweenCore {
public:
    DelayedCallCore(float seconds, Callback cb)
        : TweenCore(false),
          callback(std::move(cb)),
          _duration(std::isfinite(seconds) ? std::max(0.f, seconds) : 0.f) {
        ease.ease = Ease::Linear;
    }

    Callback callback;

    double LoopDuration() const override { return _duration; }

protected:
    void Render(int, double) override {}
    bool ReachedEnd() override { return Invoke(callback); }
    void ReleaseClosures() override {
        TweenCore::ReleaseClosures();
        callback = nullptr;
    }

private:
    float _duration;
};

}  // namespace Platform::Tweening::detail
