/*
 * Turns a TrueType file into packed glyph atlases and lays out UTF-8 text with them. Font::load
 * keeps the file's bytes, face() finds or bakes a FontFace for a pixel size, and callers then
 * measure with lineWidth and position glyphs with place. Baked faces sit in a process-wide map
 * under a mutex, and each Font copies from it into its own faces_. Both measuring and placing
 * decode through nextCodepoint and look up through glyph(), so widths and pen movement agree.
 */
#include "engine/gui/font.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <mutex>

#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace wf {

namespace {
constexpr uint32_t kFirst = 32, kLast = 255;
constexpr uint32_t kFallback = '?';
}  // namespace

// Defined here so that only this source needs the stb types; the header just forward-declares it.
struct Font::Info {
  stbtt_fontinfo font;
};

// Needs i < s.size(). Each call consumes at least one byte, so a loop over a string ends even on
// malformed input.
uint32_t nextCodepoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i++);
  if (c < 0x80) return c;
  int extra = (c & 0xE0) == 0xC0 ? 1 : (c & 0xF0) == 0xE0 ? 2 : (c & 0xF8) == 0xF0 ? 3 : -1;
  if (extra < 0) return 0xFFFD;
  // The mask keeps the lead byte's payload: 0x1F, 0x0F or 0x07 for one, two or three following
  // bytes. For C3 A9, C3 gives 3, then (3 << 6) | 0x29 = 233, which is é.
  uint32_t cp = c & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    // The byte that breaks the sequence is not consumed, so decoding resumes on it and a following
    // ASCII character survives.
    if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return 0xFFFD;
    cp = (cp << 6) | (byte(i++) & 0x3F);
  }
  return cp;
}

std::unique_ptr<Font> Font::load(const std::filesystem::path& file, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + file.string();
    return nullptr;
  }
  std::unique_ptr<Font> f(new Font());
  f->path_ = file.string();
  f->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  f->info_ = std::make_unique<Info>();
  // An empty file never reaches stb, which would read its header from the buffer; it is reported
  // like any other bad font.
  int offset = f->data_.empty() ? -1 : stbtt_GetFontOffsetForIndex(f->data_.data(), 0);
  // stb keeps a pointer into data_ rather than a copy, so data_ must not be changed or resized
  // once this has succeeded.
  if (offset < 0 || !stbtt_InitFont(&f->info_->font, f->data_.data(), offset)) {
    if (error) *error = file.string() + " is not a TrueType font";
    return nullptr;
  }
  return f;
}

// Defaulted here because destroying info_ needs the complete Info type.
Font::~Font() = default;

namespace {
// Baking is the slow part (a tenth of a second a size in debug builds), so baked faces
// are kept for the whole process and every Font gets its own copy (its own atlas
// texture, which its renderer owns).
std::mutex bakedMutex;
// Keyed by file path and pixel size. Call it only with bakedMutex held.
std::map<std::pair<std::string, int>, FontFace>& bakedFaces() {
  static std::map<std::pair<std::string, int>, FontFace> faces;
  return faces;
}
}  // namespace

// Clamping comes before the lookup, so sizes 1 and 4 share one entry. The returned reference lasts
// as long as this Font, since entries are never removed from faces_.
const FontFace& Font::face(int pixelSize) {
  if (pixelSize < 4) pixelSize = 4;
  if (pixelSize > 128) pixelSize = 128;
  auto it = faces_.find(pixelSize);
  if (it != faces_.end()) return *it->second;

  // Held through the bake too, so two Fonts asking for the same face do the slow work once. It
  // guards the shared map only; faces_ is read before the lock is taken.
  std::lock_guard lock(bakedMutex);
  auto key = std::make_pair(path_, pixelSize);
  auto baked = bakedFaces().find(key);
  if (baked == bakedFaces().end()) baked = bakedFaces().emplace(key, bake(pixelSize)).first;
  return *faces_.emplace(pixelSize, std::make_unique<FontFace>(baked->second)).first->second;
}

FontFace Font::bake(int pixelSize) const {
  auto face = std::make_unique<FontFace>();
  face->pixelSize_ = pixelSize;
  const stbtt_fontinfo& info = info_->font;
  float scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(pixelSize));
  int asc, desc, gap;
  stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
  face->ascent_ = static_cast<float>(asc) * scale;
  // In TrueType metrics desc is normally negative, below the baseline, so subtracting it adds to
  // the height.
  face->lineHeight_ = static_cast<float>(asc - desc + gap) * scale;

  // Pack both Latin-1 ranges, growing the atlas until everything fits.
  std::vector<stbtt_packedchar> ascii(127 - kFirst), latin(kLast + 1 - 160);
  stbtt_pack_range ranges[2] = {};
  // STBTT_POINT_SIZE makes stb scale by the em square, matching the scale used for the metrics
  // above; a plain size would scale by ascent to descent instead.
  ranges[0].font_size = STBTT_POINT_SIZE(static_cast<float>(pixelSize));
  ranges[0].first_unicode_codepoint_in_range = static_cast<int>(kFirst);
  ranges[0].num_chars = static_cast<int>(ascii.size());
  ranges[0].chardata_for_range = ascii.data();
  ranges[1] = ranges[0];
  ranges[1].first_unicode_codepoint_in_range = 160;
  ranges[1].num_chars = static_cast<int>(latin.size());
  ranges[1].chardata_for_range = latin.data();

  int side = 128;
  std::vector<unsigned char> bitmap;
  for (;; side *= 2) {
    // Each attempt starts from a blank bitmap, since a failed pack may have drawn some glyphs.
    // Sides run 128, 256, 512 and so on, and 4096 is the last size tried after a failed fit.
    bitmap.assign(static_cast<size_t>(side) * side, 0);
    stbtt_pack_context ctx;
    if (!stbtt_PackBegin(&ctx, bitmap.data(), side, side, 0, 1, nullptr)) continue;
    int ok = stbtt_PackFontRanges(&ctx, data_.data(), 0, ranges, 2);
    stbtt_PackEnd(&ctx);
    if (ok || side >= 4096) break;
  }

  // RGBA, white with the coverage as alpha; rows bottom to top.
  face->atlas_ = Texture(side, side, TextureWrap::Clamp);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x)
      face->atlas_.setPixel(x, side - 1 - y, 255, 255, 255, bitmap[static_cast<size_t>(y) * side + x]);
  face->atlas_.version = 1;

  face->glyphs_.assign(kLast + 1 - kFirst, FontFace::Glyph{});
  // Slots are offset by kFirst, so code point 160 lands at index 128. The slots for 127 to 159
  // keep their zeroed glyphs, and glyph() never hands them out.
  auto copy = [&](const std::vector<stbtt_packedchar>& src, uint32_t first) {
    for (size_t i = 0; i < src.size(); ++i) {
      const auto& p = src[i];
      face->glyphs_[first + i - kFirst] = {p.x0, p.y0, p.x1, p.y1, p.xoff, p.yoff, p.xadvance, p.xoff2, p.yoff2};
    }
  };
  copy(ascii, kFirst);
  copy(latin, 160);
  return std::move(*face);
}

// Never returns null: control codes, the 127 to 159 gap and anything past 255 become '?',
// including the U+FFFD that nextCodepoint gives for malformed bytes.
const FontFace::Glyph* FontFace::glyph(uint32_t cp) const {
  if (cp < kFirst || cp > kLast || (cp >= 127 && cp < 160)) cp = kFallback;
  return &glyphs_[cp - kFirst];
}

float FontFace::advance(uint32_t cp) const { return glyph(cp)->xadvance; }

// Only the drawn box is rounded; penX keeps its fraction, so rounding does not build up along a
// line. With penX 10.3 and xoff 1.4 the box starts at floor(12.2) = 12. When it returns false, out
// is left untouched.
bool FontFace::place(uint32_t cp, float& penX, float baselineY, PlacedGlyph& out) const {
  const Glyph& g = *glyph(cp);
  // Whole-pixel placement keeps unrotated text crisp.
  float x = std::floor(penX + g.xoff + 0.5f);
  float y = std::floor(baselineY + g.yoff + 0.5f);
  float w = static_cast<float>(g.x1 - g.x0), h = static_cast<float>(g.y1 - g.y0);
  penX += g.xadvance;
  if (w <= 0 || h <= 0) return false;
  float iw = 1.0f / static_cast<float>(atlas_.width), ih = 1.0f / static_cast<float>(atlas_.height);
  out = {x, y, x + w, y + h, g.x0 * iw, g.y0 * ih, g.x1 * iw, g.y1 * ih};
  return true;
}

float FontFace::lineWidth(std::string_view s) const {
  float w = 0;
  for (size_t i = 0; i < s.size();) w += advance(nextCodepoint(s, i));
  return w;
}

// The lines are views into text, so text must outlive them. Empty text gives one empty line, and a
// trailing '\n' adds one after it.
void wrapLines(std::string_view text, const FontFace& face, float maxWidth, std::vector<std::string_view>& lines,
               float scale) {
  lines.clear();
  auto width = [&](std::string_view s) { return face.lineWidth(s) * scale; };
  size_t begin = 0;
  while (begin <= text.size()) {
    size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view para = text.substr(begin, end - begin);
    if (!std::isfinite(maxWidth) || width(para) <= maxWidth) {
      lines.push_back(para);
    } else {
      // Greedy: take words while they fit; a word wider than the line stands alone.
      size_t lineStart = 0, lastBreak = std::string_view::npos;
      // The end of the paragraph counts as a break, so the last word is measured too. If five
      // characters fit, "aa bb cc" passes at "aa" and "aa bb", fails at the third break, emits "aa
      // bb" and leaves "cc" for the push after the loop.
      for (size_t i = 0; i <= para.size(); ++i) {
        if (i < para.size() && para[i] != ' ') continue;
        std::string_view candidate = para.substr(lineStart, i - lineStart);
        if (width(candidate) > maxWidth && lastBreak != std::string_view::npos) {
          lines.push_back(para.substr(lineStart, lastBreak - lineStart));
          lineStart = lastBreak + 1;
        }
        // Moves on even when the candidate was too wide, so an overlong word is emitted alone at
        // the next break.
        lastBreak = i;
      }
      if (lineStart <= para.size()) lines.push_back(para.substr(lineStart));
    }
    if (end == text.size()) break;
    begin = end + 1;
  }
}

}  // namespace wf
