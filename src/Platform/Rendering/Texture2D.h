#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace Platform {

enum class TextureWrapMode { Repeat, Clamp };
enum class TextureFormat { RGBA32 };  // 8 bits per channel

// An image a material can show.
class Texture {
public:
    virtual ~Texture() = default;
    const std::string& name() const { return _name; }
    void name(std::string n) { _name = std::move(n); }
    int width() const { return _width; }
    int height() const { return _height; }
    TextureWrapMode wrapMode() const { return _wrapMode; }
    void wrapMode(TextureWrapMode m) { _wrapMode = m; }

protected:
    Texture(int width, int height) : _width(width), _height(height) {}

private:
    std::string _name;
    int _width;
    int _height;
    TextureWrapMode _wrapMode = TextureWrapMode::Repeat;
};

// A small texture written pixel by pixel on the CPU and uploaded by Apply. Pixels are stored at
// 8 bits per channel: a written colour reads back quantised. Row 0 is the bottom row.
class Texture2D : public Texture {
public:
    static constexpr int kMaxSize = 8192;

    // Throws std::invalid_argument for a side outside [1, kMaxSize]. Pixels start transparent black.
    Texture2D(int width, int height, TextureFormat format = TextureFormat::RGBA32, bool mipChain = false);

    TextureFormat format() const { return _format; }
    bool mipChain() const { return _mipChain; }

    // Outside the texture: nothing. Channels are held within [0, 1].
    void SetPixel(int x, int y, const glm::vec4& color);
    // Coordinates outside the texture wrap or clamp by the wrap mode.
    glm::vec4 GetPixel(int x, int y) const;
    // Every pixel as stored, row by row from the bottom.
    const std::vector<glm::u8vec4>& GetPixels32() const { return _pixels; }
    // Writes every pixel at once, as GetPixels32 reads them; throws std::invalid_argument for a
    // list of another size than width × height.
    void SetPixels32(const std::vector<glm::u8vec4>& pixels);
    // Uploads the written pixels.
    void Apply();
    int applyCount() const { return _applyCount; }
    // Pixels were written since the last Apply.
    bool dirty() const { return _dirty; }
    // The pixel as uploaded by the last Apply (what a renderer shows).
    glm::vec4 GetUploadedPixel(int x, int y) const;

private:
    std::size_t Index(int x, int y) const;

    TextureFormat _format;
    bool _mipChain;
    std::vector<glm::u8vec4> _pixels;
    std::vector<glm::u8vec4> _uploaded;
    int _applyCount = 0;
    bool _dirty = false;
};

}  // namespace Platform
