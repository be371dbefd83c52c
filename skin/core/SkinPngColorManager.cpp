/*
 * Turns one decoded PNG row into a bitmap scan line, and builds grey and colour palettes for
 * indexed targets. The setters check and record the source and target bits, samples and schemes,
 * and mark the manager as changed. The next ConvertLine then runs ChooseConverter, which picks one
 * row converter member by scheme pair and depth and refuses pairs it cannot handle. Each converter
 * walks target pixels through WalkPassMask and reads source samples densely, sharing the gamma
 * table, chroma tables and option bits the manager holds. The setters never rebuild the gamma
 * table, so BuildGammaTable must be called after the depths are set.
 */
#include "skin/core/SkinPngColorManager.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "png/PngRgbOrder.h"

namespace skin {

namespace {

// Every check and conversion failure in this file goes through here and raises
// EColorConversionError.
[[noreturn]] void Refuse(const wchar_t* text) { throw EColorConversionError(text); }

// Only the PNG sample depths pass; anything else throws before the setter touches its field, so
// the old value stays.
void CheckBits(uint8_t value) {
  if (value != 1 && value != 2 && value != 4 && value != 8 && value != 16)
    Refuse(L"Color depth is invalid. Bits per sample must be 1, 2, 4, 8 or 16.");
}

// Values outside 1..4 throw and leave the field unchanged.
void CheckSamples(uint8_t value) {
  if (value < 1 || value > 4) Refuse(L"Sample count per pixel does not correspond to the given color scheme.");
}

// ChooseConverter uses this to set or clear cvAlpha on each side, so these three schemes are the
// only ones whose alpha samples are read or skipped.
bool HasAlpha(TPixelScheme scheme) { return scheme == pxGreyAlpha || scheme == pxRGBA || scheme == pxBGRA; }
bool IsRgbFamily(TPixelScheme scheme) { return scheme == pxRGB || scheme == pxRGBA; }
bool IsBgrFamily(TPixelScheme scheme) { return scheme == pxBGR || scheme == pxBGRA; }

// Calls take(i) for each target pixel i the pass mask selects; the mask bit
// starts at 0x80 and rotates right with every target pixel.
template <class F>
void WalkPassMask(uint32_t count, uint8_t passMask, F&& take) {
  // 0xFF selects every pixel, so the bit rotation is skipped.
  if (passMask == 0xFF) {
    for (uint32_t i = 0; i < count; ++i) take(i);
    return;
  }
  // Example: mask 0x88 takes i = 0 and 4, then 8 and 12, since the bit reaches 0x08 at i = 4 and
  // wraps from 0x01 back to 0x80 at i = 8. Callers advance their source position only inside take,
  // so source pixels are read one after another while target pixels are spread out.
  uint8_t bit = 0x80;
  for (uint32_t i = 0; i < count; ++i) {
    if (passMask & bit) take(i);
    bit = bit == 0x01 ? 0x80 : static_cast<uint8_t>(bit >> 1);
  }
}

// With swap, the first byte is the high one (big-endian, as cvSwapBytes marks); otherwise the
// bytes are read little-endian.
uint16_t Read16(const uint8_t* p, bool swap) {
  return swap ? static_cast<uint16_t>((p[0] << 8) | p[1]) : static_cast<uint16_t>(p[0] | (p[1] << 8));
}
// Always little-endian, whatever the source order.
void Write16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// The largest value of a sample: 16 bits give 65535, 1 bit gives 1.
uint32_t MaxValue(uint8_t bits) { return (1u << bits) - 1; }

// Used on converter results that can fall outside 0..255, such as chroma offsets added to luma.
uint8_t ClampToByte(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }

// The first three samples in 8 bits: 16-bit ones narrowed (L*a*b*, YCbCr
// and PhotoYCC work on bytes).
std::array<uint32_t, 3> FirstThreeAsBytes(const uint32_t* v, uint32_t maxValue) {
  // The division truncates: 65535 gives 255 and 32768 gives 127.
  std::array<uint32_t, 3> bytes{};
  for (int c = 0; c < 3; ++c) bytes[static_cast<size_t>(c)] = maxValue == 255 ? v[c] : v[c] * 255 / 65535;
  return bytes;
}

// Packed samples of 1 to 8 bits, most significant bit first.
uint32_t ReadPacked(const uint8_t* row, uint64_t index, uint8_t bits) {
  // Example: for 2-bit samples, index 5 starts at bit 10, in byte 1, with shift 8 - 2 - 2 = 4, so
  // bits 5..4 of that byte are returned. Depths 1, 2, 4 and 8 divide a byte, so no sample spans
  // two bytes.
  const uint64_t bit = index * bits;
  return (row[bit >> 3] >> (8 - bits - (bit & 7))) & MaxValue(bits);
}
// The other samples in the byte are kept, which matters when a pass mask leaves some target pixels
// untouched.
void WritePacked(uint8_t* row, uint64_t index, uint8_t bits, uint32_t value) {
  const uint64_t bit = index * bits;
  const unsigned shift = 8 - bits - static_cast<unsigned>(bit & 7);
  const uint8_t mask = static_cast<uint8_t>(MaxValue(bits) << shift);
  row[bit >> 3] = static_cast<uint8_t>((row[bit >> 3] & ~mask) | ((value << shift) & mask));
}

}  // namespace

// The table starts from the default 8-bit depths and the gammas 1.0 and 2.2.
TColorManager::TColorManager() { BuildGammaTable(1.0f, 2.2f); }

// The flag is set only when the value actually changes, so repeated equal calls do not force a new
// converter choice.
void TColorManager::SetSourceBits(uint8_t value) {
  CheckBits(value);
  if (value != sourceBits_) sourceBits_ = value, changed_ = true;
}
void TColorManager::SetTargetBits(uint8_t value) {
  CheckBits(value);
  if (value != targetBits_) targetBits_ = value, changed_ = true;
}
void TColorManager::SetSourceSamples(uint8_t value) {
  CheckSamples(value);
  if (value != sourceSamples_) sourceSamples_ = value, changed_ = true;
}
void TColorManager::SetTargetSamples(uint8_t value) {
  CheckSamples(value);
  if (value != targetSamples_) targetSamples_ = value, changed_ = true;
}
void TColorManager::SetSourceScheme(TPixelScheme value) {
  if (value != sourceScheme_) sourceScheme_ = value, changed_ = true;
}
void TColorManager::SetTargetScheme(TPixelScheme value) {
  if (value != targetScheme_) targetScheme_ = value, changed_ = true;
}

// Example with the defaults: the exponent is 1/2.2, and input 128 of 255 gives 0.502^0.4545 × 255
// ≈ 186.4, stored as 186. Depths of 8 bits and above share the range 0..255, because 16-bit
// samples are narrowed before the table is read. For smaller depths only entries 0..maxIn are
// rewritten, and the rest keep their earlier values.
void TColorManager::BuildGammaTable(float mainGamma, float displayGamma) {
  mainGamma_ = mainGamma > 0 ? mainGamma : 1.0f;
  displayGamma_ = displayGamma > 0 ? displayGamma : 2.2f;
  const double exponent = 1.0 / (double{mainGamma_} * double{displayGamma_});
  const uint32_t maxIn = sourceBits_ >= 8 ? 255 : MaxValue(sourceBits_);
  const uint32_t maxOut = targetBits_ >= 8 ? 255 : MaxValue(targetBits_);
  for (uint32_t i = 0; i <= maxIn; ++i)  // nearbyint rounds ties to even
    gammaTable_[i] = static_cast<uint8_t>(std::nearbyint(std::pow(double(i) / maxIn, exponent) * maxOut));
}

// Any side other than 0 means the target. Examples: one sample of 2 bits gives pf4bit and one of
// 16 bits gives pf8bit; three samples of 8 or 16 bits give pf24bit; two samples, or four below 8
// bits, give pfCustom.
TPixelFormat TColorManager::PixelFormatFor(int side) const {
  const uint8_t samples = side == 0 ? sourceSamples_ : targetSamples_;
  const uint8_t bits = side == 0 ? sourceBits_ : targetBits_;
  switch (samples) {
    case 1:
      if (bits == 1) return TPixelFormat::pf1bit;
      if (bits <= 4) return TPixelFormat::pf4bit;
      if (bits >= 8) return TPixelFormat::pf8bit;
      return TPixelFormat::pfCustom;
    case 3: return bits >= 6 ? TPixelFormat::pf24bit : TPixelFormat::pf15bit;
    case 4: return bits >= 8 ? TPixelFormat::pf32bit : TPixelFormat::pfCustom;
    default: return TPixelFormat::pfCustom;
  }
}

// The pointer is cleared first, so any combination that matches no branch below, including pxCMY
// and pxUnknown sources, leaves it null and ConvertLine throws.
void TColorManager::ChooseConverter() {
  converter_ = nullptr;
  // A pxGreyAlpha target counts as non-indexed, so any indexed or grey source that asks for it is
  // refused.
  const bool sourceIndexed = sourceScheme_ == pxIndexed || sourceScheme_ == pxGrey || sourceScheme_ == pxGreyAlpha;
  const bool targetIndexed = targetScheme_ == pxIndexed || targetScheme_ == pxGrey;
  if (sourceIndexed != targetIndexed)
    Refuse(L"Conversion between indexed and non-indexed pixel formats is not supported.");
  // These overwrite whatever the reader put in the alpha bit, so after a choice cvAlpha follows
  // the schemes.
  SourceOptions = HasAlpha(sourceScheme_) ? (SourceOptions | cvAlpha) : (SourceOptions & ~cvAlpha);
  TargetOptions = HasAlpha(targetScheme_) ? (TargetOptions | cvAlpha) : (TargetOptions & ~cvAlpha);
  const bool source16 = sourceBits_ == 16, target16 = targetBits_ == 16;
  switch (sourceScheme_) {
    case pxIndexed:
      // When both sides are 16-bit the indices are copied; when only one side is, values are
      // rescaled between 16 bits and the packed depth.
      if (source16 && target16) converter_ = &TColorManager::ConvertRowIndex16;
      else if (source16) converter_ = &TColorManager::ConvertRowIndex16ToPacked;
      else if (target16) converter_ = &TColorManager::ConvertRowPackedToIndex16;
      else converter_ = &TColorManager::ConvertRowPacked;
      break;
    case pxGrey:
      // A 16-bit side works only against 8 or 16 bits on the other side; a packed depth of 1 to 4
      // against 16 bits leaves no converter.
      if (source16 || target16) {
        if (sourceBits_ >= 8 && targetBits_ >= 8) converter_ = &TColorManager::ConvertRowGrey;
      } else {
        converter_ = &TColorManager::ConvertRowPacked;
      }
      break;
    case pxGreyAlpha:
      // Grey with alpha needs byte or word samples on both sides.
      if ((sourceBits_ == 8 || source16) && (targetBits_ == 8 || target16)) converter_ = &TColorManager::ConvertRowGrey;
      break;
    case pxRGB:
    case pxRGBA:
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowRgbToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowRgbToBgr;
      break;
    case pxBGR:
    case pxBGRA:
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowBgrToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowBgrToBgr;
      break;
    case pxCMYK:
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowCmykToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowCmykToBgr;
      break;
    case pxCIELab:
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowLabToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowLabToBgr;
      break;
    case pxYCbCr:
      // The chroma tables depend on the source scheme, so they are rebuilt on every choice for
      // these schemes.
      BuildYCbCrTables();
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowYCbCrToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowYCbCrToBgr;
      break;
    case pxPhotoYCC:
      BuildYCbCrTables();
      if (IsRgbFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowPhotoYccToRgb;
      else if (IsBgrFamily(targetScheme_)) converter_ = &TColorManager::ConvertRowPhotoYccToBgr;
      break;
    default: break;
  }
  // The flag is cleared even when no converter was found, so later lines keep throwing until a
  // setter changes something.
  changed_ = false;
}

// The converter is chosen lazily here, so the setters may be called in any order between lines.
void TColorManager::ConvertLine(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                uint8_t passMask) {
  if (changed_) ChooseConverter();
  if (!converter_) Refuse(L"Color conversion failed. Could not find a proper method.");
  (this->*converter_)(sources, target, count, passMask);
}

// The narrowing truncates, so 0x8000 gives 127; the gamma table is then applied to the byte value.
uint8_t TColorManager::Narrow16(uint16_t value, bool gamma) const {
  const uint8_t narrow = static_cast<uint8_t>(uint32_t{value} * 255 / 65535);
  return gamma ? gammaTable_[narrow] : narrow;
}

// Depths other than 8 or 16, or too few planes, make this return without writing, so the target
// keeps its old contents. Planar input needs one plane per channel, and four planes when alpha
// goes from source to target.
void TColorManager::ConvertRowRgb(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                  uint8_t passMask, bool sourceBlueFirst, bool targetBlueFirst) {
  if (sources.empty() || (sourceBits_ != 8 && sourceBits_ != 16) || (targetBits_ != 8 && targetBits_ != 16)) return;
  const bool sourceAlpha = SourceOptions & cvAlpha, targetAlpha = TargetOptions & cvAlpha;
  const bool copyAlpha = sourceAlpha && targetAlpha;
  const bool planar = sources.size() > 1;
  if (planar && sources.size() < (copyAlpha ? 4u : 3u)) return;
  const bool gamma = TargetOptions & cvGamma;
  const bool swap = SourceOptions & cvSwapBytes;
  const size_t sampleBytes = sourceBits_ / 8;
  // Interleaved sources step over their alpha sample even when the target has none, so that alpha
  // is dropped.
  const size_t sourceStep = (planar ? 1 : (sourceAlpha ? 4 : 3)) * sampleBytes;
  const size_t targetSampleBytes = targetBits_ / 8;
  // The target reserves an alpha slot whenever its scheme has alpha; without source alpha that
  // slot is not written.
  const size_t targetStep = (targetAlpha ? 4 : 3) * targetSampleBytes;

  // The whole-row forms every plain 8-bit PNG row takes.
  if (!planar && passMask == 0xFF && !gamma && sampleBytes == 1 && targetSampleBytes == 1 &&
      sourceBlueFirst != targetBlueFirst && sourceAlpha == targetAlpha) {
    if (sourceAlpha) png::SwapRgbaOrder(sources[0], target, count);
    else png::SwapRgbOrder(sources[0], target, count);
    return;
  }

  // Offsets of red, green, blue and alpha in samples (interleaved) or plane numbers.
  const size_t red = sourceBlueFirst ? 2 : 0, blue = sourceBlueFirst ? 0 : 2;
  // For each of red, green, blue and alpha, the pointer the sample is read from and its byte
  // offset within a source pixel.
  const uint8_t* at[4];
  size_t offset[4] = {red, 1, blue, 3};
  for (int k = 0; k < 4; ++k) {
    // In planar input each channel has its own plane, chosen by channel. The index is capped at
    // the last plane, so with three planes alpha points at that plane, but alpha is read only when
    // four exist. Interleaved offsets are turned into bytes; for example, red in a 16-bit BGR
    // pixel lies 4 bytes in.
    at[k] = planar ? sources[std::min<size_t>(k == 0 ? red : k == 2 ? blue : k, sources.size() - 1)] : sources[0];
    if (planar) offset[k] = 0;
    offset[k] *= sampleBytes;
  }
  const size_t outRed = targetBlueFirst ? 2 : 0, outBlue = targetBlueFirst ? 0 : 2;
  const auto& table = gammaTable_;
  size_t s = 0;
  // s moves forward one source pixel for each selected target pixel.
  WalkPassMask(count, passMask, [&](uint32_t i) {
    uint8_t* out = target + size_t{i} * targetStep;
    uint32_t rgb[3];
    uint32_t alpha = 0;
    if (sampleBytes == 1) {
      // Gamma is applied to the colour channels only; alpha is copied as it is.
      for (int k = 0; k < 3; ++k) rgb[k] = gamma ? table[at[k][s + offset[k]]] : at[k][s + offset[k]];
      if (copyAlpha) alpha = at[3][s + offset[3]];
    } else {
      // 16-bit samples are narrowed to 8 bits first, even for a 16-bit target, so 16-bit output
      // carries only 8 bits of precision.
      for (int k = 0; k < 3; ++k) rgb[k] = Narrow16(Read16(at[k] + s + offset[k], swap), gamma);
      if (copyAlpha) alpha = Narrow16(Read16(at[3] + s + offset[3], swap), false);
    }
    if (targetSampleBytes == 1) {
      out[outRed] = static_cast<uint8_t>(rgb[0]);
      out[1] = static_cast<uint8_t>(rgb[1]);
      out[outBlue] = static_cast<uint8_t>(rgb[2]);
      if (copyAlpha) out[3] = static_cast<uint8_t>(alpha);
    } else {  // 16-bit targets: the narrowed values widened again, little-endian
      // Multiplying by 257 maps 255 to 65535 and 127 to 32639.
      Write16(out + outRed * 2, static_cast<uint16_t>(rgb[0] * 257));
      Write16(out + 2, static_cast<uint16_t>(rgb[1] * 257));
      Write16(out + outBlue * 2, static_cast<uint16_t>(rgb[2] * 257));
      if (copyAlpha) Write16(out + 6, static_cast<uint16_t>(alpha * 257));
    }
    s += sourceStep;
  });
}

// The four wrappers only fix which side stores blue first.
void TColorManager::ConvertRowRgbToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowRgb(s, t, n, m, false, true);
}
void TColorManager::ConvertRowRgbToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowRgb(s, t, n, m, false, false);
}
void TColorManager::ConvertRowBgrToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowRgb(s, t, n, m, true, true);
}
void TColorManager::ConvertRowBgrToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowRgb(s, t, n, m, true, false);
}

// The output is always one grey sample per pixel: the alpha of a grey-with-alpha source is never
// written, and no gamma is applied.
void TColorManager::ConvertRowGrey(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                   uint8_t passMask) {
  if (sources.empty()) return;
  const bool swap = SourceOptions & cvSwapBytes;
  const size_t sampleBytes = sourceBits_ / 8;
  // An alpha sample after each grey one is skipped (interleaved only).
  const size_t step = sampleBytes * ((SourceOptions & cvAlpha) && sources.size() == 1 ? 2 : 1);
  const uint8_t* in = sources[0];
  // A plain 8-bit row with no alpha and every pixel selected is copied straight across.
  if (sampleBytes == 1 && targetBits_ == 8 && step == 1 && passMask == 0xFF) {
    std::memcpy(target, in, count);
    return;
  }
  size_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    if (targetBits_ == 8) {
      target[i] = sampleBytes == 1 ? in[s] : Narrow16(Read16(in + s, swap), false);
    } else if (sampleBytes == 1) {
      // Going from 8 to 16 bits multiplies by 65535/255, so 255 becomes 65535 and 1 becomes 257.
      Write16(target + size_t{i} * 2, static_cast<uint16_t>(uint32_t{in[s]} * 65535 / 255));
    } else {
      // Going from 16 to 16 bits reorders the bytes so the target is little-endian whatever the
      // source order.
      target[size_t{i} * 2] = in[s + (swap ? 1 : 0)];
      target[size_t{i} * 2 + 1] = in[s + (swap ? 0 : 1)];
    }
    s += step;
  });
}

// Serves both indexed and grey packed rows; depths above 8 make it return without writing.
void TColorManager::ConvertRowPacked(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                     uint8_t passMask) {
  if (sources.empty() || sourceBits_ > 8 || targetBits_ > 8) return;
  if (sourceBits_ == targetBits_ && passMask == 0xFF) {
    // The byte count rounds up: 5 pixels of 2 bits copy 2 bytes.
    std::memcpy(target, sources[0], (uint64_t{sourceBits_} * count + 7) / 8);
    return;
  }
  // Values are rescaled to the target range with truncation: 2-bit 1 into 4 bits gives 1 × 15 / 3
  // = 5, and 4-bit 10 into 2 bits gives 10 × 3 / 15 = 2.
  const uint32_t maxIn = MaxValue(sourceBits_), maxOut = MaxValue(targetBits_);
  uint64_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    WritePacked(target, i, targetBits_, ReadPacked(sources[0], s++, sourceBits_) * maxOut / maxIn);
  });
}

// Copies 16-bit indices, reordering the bytes to little-endian when the source is big-endian.
void TColorManager::ConvertRowIndex16(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                      uint8_t passMask) {
  if (sources.empty()) return;
  const bool swap = SourceOptions & cvSwapBytes;
  size_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    Write16(target + size_t{i} * 2, Read16(sources[0] + s, swap));
    s += 2;
  });
}

void TColorManager::ConvertRowIndex16ToPacked(std::span<const uint8_t* const> sources, uint8_t* target,
                                              uint32_t count, uint8_t passMask) {
  if (sources.empty() || targetBits_ > 8) return;
  const bool swap = SourceOptions & cvSwapBytes;
  const uint32_t maxOut = MaxValue(targetBits_);
  size_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    // The scaling down truncates: into 4 bits, 32768 gives 7 and 65535 gives 15.
    WritePacked(target, i, targetBits_, uint32_t{Read16(sources[0] + s, swap)} * maxOut / 65535);
    s += 2;
  });
}

void TColorManager::ConvertRowPackedToIndex16(std::span<const uint8_t* const> sources, uint8_t* target,
                                              uint32_t count, uint8_t passMask) {
  if (sources.empty() || sourceBits_ > 8) return;
  const bool swap = SourceOptions & cvSwapBytes;
  const uint32_t maxIn = MaxValue(sourceBits_);
  uint64_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    // 4-bit 5 becomes 5 × 65535 / 15 = 21845. Unlike Write16, this stores the bytes big-endian
    // when the source swap flag is set.
    const auto v = static_cast<uint16_t>(ReadPacked(sources[0], s++, sourceBits_) * 65535 / maxIn);
    uint8_t* out = target + size_t{i} * 2;
    out[swap ? 1 : 0] = static_cast<uint8_t>(v);
    out[swap ? 0 : 1] = static_cast<uint8_t>(v >> 8);
  });
}

void TColorManager::BuildYCbCrTables() {
  const double r = lumaWeights_[0], g = lumaWeights_[1], b = lumaWeights_[2];
  const double crToRed = 2 - 2 * r, cbToBlue = 2 - 2 * b;
  const double crToGreen = r * (2 - 2 * r) / g, cbToGreen = b * (2 - 2 * b) / g;
  const bool photo = sourceScheme_ == pxPhotoYCC;
  const int crCentre = photo ? 137 : 128, cbCentre = photo ? 156 : 128;
  const auto rounded = [](double v) { return static_cast<int32_t>(std::nearbyint(v)); };
  for (int i = 0; i < 256; ++i) {
    const int cr = i - crCentre, cb = i - cbCentre;
    chromaTables_[ctCrToRed][i] = rounded(cr * crToRed);
    chromaTables_[ctCbToBlue][i] = rounded(cb * cbToBlue);
    chromaTables_[ctCrToGreen][i] = -rounded(cr * crToGreen);
    chromaTables_[ctCbToGreen][i] = -rounded(cb * cbToGreen);
  }
}

// Reads `samples` samples per source pixel (interleaved, or one plane each)
// in the source's width and writes the red, green and blue that toRgb makes
// of them, given the samples and their largest value. Only 8-bit targets;
// an alpha byte of the target pixel is left as it is.
template <class F>
void TColorManager::ConvertRowToColor(std::span<const uint8_t* const> sources, uint8_t* target, uint32_t count,
                                      uint8_t passMask, int samples, bool targetBlueFirst, F&& toRgb) {
  // Sources other than 8 or 16 bits, targets other than 8 bits, or fewer planes than samples make
  // this return without writing.
  if (sources.empty() || (sourceBits_ != 8 && sourceBits_ != 16) || targetBits_ != 8) return;
  const bool planar = sources.size() > 1;
  if (planar && sources.size() < static_cast<size_t>(samples)) return;
  const bool swap = SourceOptions & cvSwapBytes;
  const size_t sampleBytes = sourceBits_ / 8;
  const size_t sourceStep = (planar ? 1 : static_cast<size_t>(samples)) * sampleBytes;
  const size_t targetStep = (TargetOptions & cvAlpha) ? 4 : 3;
  // toRgb receives raw samples together with this ceiling, so each conversion scales 16-bit input
  // itself.
  const uint32_t maxValue = sampleBytes == 1 ? 255 : 65535;
  const size_t outRed = targetBlueFirst ? 2 : 0, outBlue = targetBlueFirst ? 0 : 2;
  size_t s = 0;
  WalkPassMask(count, passMask, [&](uint32_t i) {
    uint32_t v[4] = {};
    for (int k = 0; k < samples; ++k) {
      const uint8_t* p = planar ? sources[static_cast<size_t>(k)] + s : sources[0] + s + size_t(k) * sampleBytes;
      // At most four samples are read, which matches the size of v; entries that are not read stay
      // 0.
      v[k] = sampleBytes == 1 ? *p : Read16(p, swap);
    }
    const std::array<int32_t, 3> rgb = toRgb(v, maxValue);
    uint8_t* out = target + size_t{i} * targetStep;
    out[outRed] = ClampToByte(rgb[0]);
    out[1] = ClampToByte(rgb[1]);
    out[outBlue] = ClampToByte(rgb[2]);
    s += sourceStep;
  });
}

void TColorManager::ConvertRowCmyk(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m,
                                   bool blueFirst) {
  ConvertRowToColor(s, t, n, m, 4, blueFirst, [](const uint32_t* v, uint32_t maxValue) {
    // Worked through for 8 bits: C = 100 and K = 128 give ink 100 − 12800/255 (50) + 128 = 178, so
    // red is 255 − 178 = 77. Full black, K = 255, makes every ink 255 and the pixel black.
    const uint32_t k = v[3];
    std::array<int32_t, 3> rgb{};
    for (int c = 0; c < 3; ++c) {
      // The ink left after black, narrowed to 8 bits before it is taken from white.
      const uint64_t ink = uint64_t{v[c]} - uint64_t{v[c]} * k / maxValue + k;
      rgb[c] = 255 - static_cast<int32_t>(std::min<uint64_t>(ink * 255 / maxValue, 0x7FFFFFFF));
    }
    return rgb;
  });
}
void TColorManager::ConvertRowCmykToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowCmyk(s, t, n, m, false);
}
void TColorManager::ConvertRowCmykToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowCmyk(s, t, n, m, true);
}

void TColorManager::ConvertRowLab(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m,
                                  bool blueFirst) {
  // Both flags are read once per row and captured by value.
  const bool lightnessBytes = SourceOptions & cvLightnessBytes;
  const bool offset128 = SourceOptions & cvChromaOffset128;
  ConvertRowToColor(s, t, n, m, 3, blueFirst, [=](const uint32_t* v, uint32_t maxValue) {
    // 16-bit samples are narrowed to bytes before the flags below are applied to them.
    const std::array<uint32_t, 3> b8 = FirstThreeAsBytes(v, maxValue);
    // With cvLightnessBytes, byte 255 maps to L* 100; without it, the byte is L* itself.
    const double l = lightnessBytes ? b8[0] / 2.55 : double(b8[0]);
    const auto chroma = [=](uint32_t byte) {
      // Without the offset flag, chroma bytes are signed, so 200 means −56; with it, 200 means 72.
      return offset128 ? double(int32_t(byte) - 128) : double(static_cast<int8_t>(static_cast<uint8_t>(byte)));
    };
    const double a = chroma(b8[1]), b = chroma(b8[2]);
    const double tt = (l + 16) / 116;
    double x, y, z;
    // Dark colours use the linear segment of the L* curve instead of the cube; white comes out as
    // x = y = z = 1.
    if (l < 7.9996) {
      y = l / 903.3;
      x = a / 3893.5 + y;
      z = y - b / 1557.4;
    } else {
      x = std::pow(a / 500 + tt, 3);
      y = tt * tt * tt;
      z = std::pow(tt - b / 200, 3);
    }
    const auto channel = [](double value) {
      // Values are clamped to −1..256 here, and ClampToByte later brings them into 0..255.
      // Example: L* 100 with a* = b* = 0 gives x = y = z = 1, then 254.7, 255 and 255, all 255
      // after rounding.
      return static_cast<int32_t>(std::clamp(std::nearbyint(255 * value), -1.0, 256.0));
    };
    return std::array<int32_t, 3>{channel(2.998 * x - 1.458 * y - 0.541 * z),
                                  channel(-0.952 * x + 1.893 * y + 0.059 * z),
                                  channel(0.099 * x - 0.198 * y + 1.099 * z)};
  });
}
void TColorManager::ConvertRowLabToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowLab(s, t, n, m, false);
}
void TColorManager::ConvertRowLabToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowLab(s, t, n, m, true);
}

// YCbCr and PhotoYCC differ only in their tables.
void TColorManager::ConvertRowChroma(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m,
                                     bool blueFirst) {
  // The tables come from the last ChooseConverter, which rebuilt them for the current source
  // scheme.
  const TChromaTables& tables = chromaTables_;
  ConvertRowToColor(s, t, n, m, 3, blueFirst, [&](const uint32_t* v, uint32_t maxValue) {
    // 16-bit samples are narrowed first, because the tables are indexed by byte. Example for YCbCr
    // with Y = 100, Cb = 128, Cr = 200: red is 100 + 101 = 201, green is 100 + 0 − 51 = 49, and
    // blue is 100.
    const std::array<uint32_t, 3> b8 = FirstThreeAsBytes(v, maxValue);
    const int32_t y = static_cast<int32_t>(b8[0]);
    const uint32_t cb = b8[1], cr = b8[2];
    return std::array<int32_t, 3>{y + tables[ctCrToRed][cr],
                                  y + tables[ctCbToGreen][cb] + tables[ctCrToGreen][cr],
                                  y + tables[ctCbToBlue][cb]};
  });
}
void TColorManager::ConvertRowYCbCrToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowChroma(s, t, n, m, false);
}
void TColorManager::ConvertRowYCbCrToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowChroma(s, t, n, m, true);
}
void TColorManager::ConvertRowPhotoYccToRgb(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowChroma(s, t, n, m, false);
}
void TColorManager::ConvertRowPhotoYccToBgr(std::span<const uint8_t* const> s, uint8_t* t, uint32_t n, uint8_t m) {
  ConvertRowChroma(s, t, n, m, true);
}

// Entries step by 255 / (n − 1): 4 bits give 16 entries 0, 17, ..., 255, and 2 bits give 4 entries
// 0, 85, 170, 255; depths of 8 or more give 256 entries. Reversed puts white at index 0. Gamma is
// looked up by the level, not by the index.
std::vector<TPaletteEntry> TColorManager::MakeGreyPalette(bool reversed) const {
  const uint32_t n = 1u << std::min(targetBits_ * targetSamples_, 8);
  const uint32_t upper = n - 1;
  const uint32_t factor = 255 / upper;
  const bool gamma = TargetOptions & cvGamma;
  std::vector<TPaletteEntry> entries(n);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t level = i * factor;
    const uint8_t v = gamma ? gammaTable_[level] : static_cast<uint8_t>(level);
    entries[reversed ? upper - i : i] = {v, v, v, 0};
  }
  return entries;
}

std::vector<TPaletteEntry> TColorManager::MakeColorPalette(std::span<const uint8_t* const> sources, uint8_t layout,
                                                           uint32_t count, bool blueFirst) const {
  // Entries the data does not reach stay black.
  std::array<TPaletteEntry, 256> e{};
  // At most 256 entries are read, whatever count says.
  uint32_t n = std::min<uint32_t>(count, 256);
  const bool gamma = TargetOptions & cvGamma;
  const bool swap = SourceOptions & cvSwapBytes;
  auto byte = [&](uint8_t v) { return gamma ? gammaTable_[v] : v; };
  auto word = [&](const uint8_t* p) { return Narrow16(Read16(p, swap), gamma); };
  if (!sources.empty()) {
    for (uint32_t i = 0; i < n; ++i) {
      uint8_t c[3];
      switch (layout) {
        case 0:
        case 1: {
          // Layouts 0 and 1 differ only in stride, 3 or 4 bytes per entry; blueFirst moves the
          // first byte into Blue.
          const uint8_t* p = sources[0] + size_t{i} * (layout == 0 ? 3 : 4);
          for (int k = 0; k < 3; ++k) c[k] = byte(p[k]);
          if (blueFirst) std::swap(c[0], c[2]);
          break;
        }
        case 2:
        case 3:
          // Planar layouts need three planes; with fewer, an empty palette is returned.
          if (sources.size() < 3) return {};
          for (int k = 0; k < 3; ++k) c[k] = byte(sources[k][i]);
          break;
        case 4:
        case 5: {
          // Word layouts use 6 or 8 bytes per entry, and each word is narrowed and gamma-corrected
          // through Narrow16.
          const uint8_t* p = sources[0] + size_t{i} * (layout == 4 ? 6 : 8);
          for (int k = 0; k < 3; ++k) c[k] = word(p + 2 * k);
          if (!blueFirst) std::swap(c[0], c[2]);  // the 16-bit layouts read the flag the other way round
          break;
        }
        case 6:
        case 7:
          if (sources.size() < 3) return {};
          for (int k = 0; k < 3; ++k) c[k] = word(sources[k] + size_t{i} * 2);
          break;
        // Unknown layouts give black entries.
        default: c[0] = c[1] = c[2] = 0;
      }
      e[i] = {c[0], c[1], c[2], 0};
    }
  }
  // For packed targets the palette is resampled to the target depth: entry i takes source entry i
  // × maxIn / maxOut, and indices past 255 give black. Example, 2-bit source into 4-bit target:
  // entries 0..4 take 0, 5..9 take 1, 10..14 take 2 and 15 takes 3, and the palette grows to 16
  // entries.
  if (targetBits_ <= 8) {
    const uint32_t maxIn = MaxValue(std::min<uint8_t>(sourceBits_, 16)), maxOut = MaxValue(targetBits_);
    auto from = [&](uint32_t i) {
      const uint64_t j = uint64_t{i} * maxIn / maxOut;
      return j < e.size() ? e[j] : TPaletteEntry{};
    };
    if (maxIn < maxOut) {
      // Growing reads only indices at or below i, so walking downwards reads each source entry
      // before it is overwritten.
      for (uint32_t i = maxOut + 1; i-- > 0;) e[i] = from(i);
      n = maxOut + 1;
    } else if (maxIn > maxOut) {
      // Shrinking reads indices at or above i, so walking upwards keeps the source entries intact;
      // for example, 8-bit into 4-bit takes every 17th entry.
      for (uint32_t i = 0; i <= maxOut; ++i) e[i] = from(i);
      n = maxOut + 1;
    }
  }
  // With equal depths, or a target above 8 bits, the length stays min(count, 256).
  return {e.begin(), e.begin() + n};
}

}  // namespace skin
