/*
 * Keeps two copies of an image: writes go to one and mark it dirty, and Apply copies it whole to
 * the other, the one GetUploadedPixel reads. A write after Apply therefore stays out of the
 * uploaded copy until the next Apply. Both reads go through Index, which brings coordinates inside
 * by the wrap mode, while SetPixel drops those outside.
 */
#include "Platform/Rendering/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Platform {

namespace {
glm::u8vec4 Quantise(const glm::vec4& c) {
    glm::u8vec4 out;
    for (int i = 0; i < 4; ++i) {
        const float v = std::isfinite(c[i]) ? std::clamp(c[i], 0.f, 1.f) : 0.f;
        // Rounds to nearest: 0.5 gives 127.5, is stored as 128 and reads back as about 0.502.
        out[i] = static_cast<std::uint8_t>(std::lround(v * 255.f));
    }
    return out;
}

glm::vec4 Expand(const glm::u8vec4& p) {
    return glm::vec4(p) / 255.f;
}

int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Clamp) return std::clamp(v, 0, size - 1);
    // The remainder takes the sign of v: with size 4, -1 gives -1 and is lifted to 3, while 5
    // gives 1.
    const int m = v % size;
    return m < 0 ? m + size : m;
}
}  // namespace

Texture2D::Texture2D(int width, int height, TextureFormat format, bool mipChain)
    : Texture(width, height), _format(format), _mipChain(mipChain) {
    // Checked before the allocation, so a negative side is never cast to a huge pixel count.
    if (width < 1 || height < 1 || width > kMaxSize || height > kMaxSize) {
        throw std::invalid_argument("texture size " + std::to_string(width) + "x" + std::to_string(height) +
                                    " is outside 1.." + std::to_string(kMaxSize));
    }
    _pixels.assign(static_cast<std::size_t>(width) * height, glm::u8vec4(0));
    _uploaded = _pixels;
}

std::size_t Texture2D::Index(int x, int y) const {
    return static_cast<std::size_t>(Wrap(y, height(), wrapMode())) * width() + Wrap(x, width(), wrapMode());
}

void Texture2D::SetPixel(int x, int y, const glm::vec4& color) {
    if (x < 0 || y < 0 || x >= width() || y >= height()) return;
    _pixels[static_cast<std::size_t>(y) * width() + x] = Quantise(color);
    _dirty = true;
}

void Texture2D::SetPixels32(const std::vector<glm::u8vec4>& pixels) {
    if (pixels.size() != _pixels.size()) {
        throw std::invalid_argument("SetPixels32: " + std::to_string(pixels.size()) + " pixels for a " +
                                    std::to_string(width()) + "x" + std::to_string(height()) + " texture");
    }
    _pixels = pixels;
    _dirty = true;
}

glm::vec4 Texture2D::GetPixel(int x, int y) const {
    return Expand(_pixels[Index(x, y)]);
}

glm::vec4 Texture2D::GetUploadedPixel(int x, int y) const {
    return Expand(_uploaded[Index(x, y)]);
}

void Texture2D::Apply() {
    _uploaded = _pixels;
    _dirty = false;
    ++_applyCount;
}

}  // namespace Platform
