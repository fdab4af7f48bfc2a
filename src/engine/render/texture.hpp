#pragma once
// A 2D image in CPU memory (RGBA, 8 bits a channel, rows bottom to top as the GL backend
// uploads them). The renderer keeps its GPU copy; headless runs only use the size.
#include <cstdint>
#include <string>
#include <vector>

namespace wf {

enum class TextureWrap { Repeat, Clamp };

struct Texture {
  static constexpr const char* kAssetKind = "texture";

  int width = 0;
  int height = 0;
  TextureWrap wrap = TextureWrap::Clamp;
  std::vector<uint8_t> pixels;  // width * height * 4, may be empty for size-only textures
  uint32_t version = 0;         // bump after changing pixels so the renderer uploads again
  uint32_t gpuHandle = 0;       // owned by the renderer backend
  /// Draws the pixels of a texture made in code the first time they are wanted, so
  /// headless runs never pay for them (see texture_library.hpp).
  void (*paint)(Texture&) = nullptr;

  /// Fills the pixels now if they are still to be painted; false when there are none.
  bool ensurePixels() {
    if (pixels.empty() && paint && width > 0 && height > 0) {
      pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
      paint(*this);
      ++version;
    }
    return !pixels.empty();
  }

  Texture() = default;
  Texture(int w, int h, TextureWrap wr = TextureWrap::Clamp)
      : width(w), height(h), wrap(wr), pixels(static_cast<size_t>(w) * h * 4, 0) {}
  void setPixel(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    size_t i = (static_cast<size_t>(y) * width + x) * 4;
    pixels[i] = r;
    pixels[i + 1] = g;
    pixels[i + 2] = b;
    pixels[i + 3] = a;
  }
};

}  // namespace wf
