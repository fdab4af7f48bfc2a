#pragma once
// TrueType text for the GUI: a font file rasterised with stb_truetype into one atlas
// texture per pixel size (Latin-1 glyphs, baked on first use and never changed after,
// so the renderer uploads each atlas once).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/texture.hpp"

namespace wf {

/// The default GUI font (fonts-dejavu-core).
inline constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
/// Its bold face, for UI titles.
inline constexpr const char* kDefaultBoldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

/// One glyph placed at a pen position: a box in pixels (y down) and its atlas
/// coordinates (s across, t down from the atlas top, as stb gives them).
struct PlacedGlyph {
  float x0, y0, x1, y1;
  float s0, t0, s1, t1;
};

class FontFace {
 public:
  int pixelSize() const { return pixelSize_; }
  /// Baseline distance below the line top, and the distance between line tops.
  float ascent() const { return ascent_; }
  float lineHeight() const { return lineHeight_; }
  const Texture& atlas() const { return atlas_; }
  /// Horizontal advance of a code point (unknown ones advance like '?').
  float advance(uint32_t codepoint) const;
  /// Places a glyph with its baseline at (penX, baselineY) and advances penX. Returns
  /// false for glyphs with no ink (spaces), which still advance.
  bool place(uint32_t codepoint, float& penX, float baselineY, PlacedGlyph& out) const;
  /// Width of a single line of UTF-8 text.
  float lineWidth(std::string_view utf8) const;

 private:
  friend class Font;
  struct Glyph {
    uint16_t x0, y0, x1, y1;
    float xoff, yoff, xadvance, xoff2, yoff2;
  };
  const Glyph* glyph(uint32_t codepoint) const;

  int pixelSize_ = 0;
  float ascent_ = 0, lineHeight_ = 0;
  Texture atlas_;
  std::vector<Glyph> glyphs_;  // code points 32..255; 127..159 unused
};

class Font {
 public:
  /// Reads a TrueType file; nullptr (with the reason in `error`) when it cannot.
  static std::unique_ptr<Font> load(const std::filesystem::path& file, std::string* error = nullptr);
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  /// The face for a pixel size (clamped to 4..128), baked on first use.
  const FontFace& face(int pixelSize);

 private:
  Font() = default;
  FontFace bake(int pixelSize) const;
  std::string path_;
  std::vector<unsigned char> data_;
  struct Info;
  std::unique_ptr<Info> info_;
  std::map<int, std::unique_ptr<FontFace>> faces_;
};

/// Splits UTF-8 text into lines at '\n' and, when `maxWidth` is finite, between words;
/// a word wider than the line stands alone. Widths are the face's times `scale`, so a
/// face can measure the same text at another size. Replaces the contents of `out`.
void wrapLines(std::string_view text, const FontFace& face, float maxWidth, std::vector<std::string_view>& out,
               float scale = 1.0f);

/// Decodes one UTF-8 code point at `i` and advances it; malformed bytes give U+FFFD.
uint32_t nextCodepoint(std::string_view s, size_t& i);

}  // namespace wf
