/*
 * Each kernel class here gets its filter function, and the file also holds the width and weight
 * helpers and the registry of kernel classes. Filter maps a distance in source pixels to a weight.
 * The windowed-sinc kernels multiply Sinc by their own Window, which reads Width. Every setter
 * goes through Set, which calls Changed only when the value really differs, and Changed passes the
 * news to the observer if one is set. KernelList builds the standard kernels into a list once, and
 * RegisterKernel appends further classes to that same list.
 */
#include "bitmap/Bmp32_Kernels.h"

#include "bitmap/Bmp32_PropertyCopy.h"
#include "bitmap/Bmp32_Registration.h"

#include <cmath>
#include <numbers>

namespace bmp32 {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Normalised sinc, sin(pi x) / (pi x). The zero case is taken first because the formula would be
// 0/0 there. For example, Sinc(0.5) = 1 / (pi / 2) ≈ 0.6366.
float Sinc(float x) {
  if (x == 0.0f) return 1.0f;
  const float px = kPi * x;
  return std::sin(px) / px;
}

}  // namespace

void TCustomKernel::Changed() {
  // Without an observer a change goes unreported.
  if (observer_) observer_->Changed();
}

void TCustomKernel::Assign(const classlib::TPersistent* source) {
  if (const auto* other = dynamic_cast<const TCustomKernel*>(source)) {
    // The property descriptions must exist before CopyPublishedProperties can walk them, so
    // registration runs first. It does its work only once.
    RegisterBitmap32Classes();
    CopyPublishedProperties(*other, *this, AllKindsButMethods());
    return;
  }
  // Any source that is not a kernel goes to the base class.
  TPersistent::Assign(source);
}

// The test includes both ends, so a sample exactly halfway between two pixels gets weight 1 from
// each of them.
float TBoxKernel::Filter(float value) const { return value >= -0.5f && value <= 0.5f ? 1.0f : 0.0f; }

float TLinearKernel::Filter(float value) const {
  const float t = std::fabs(value);
  // Tent shape: for example, 0.25 gives 0.75, and 1 or more gives 0.
  return t < 1.0f ? 1.0f - t : 0.0f;
}

float TCosineKernel::Filter(float value) const {
  // At 0.5 this gives (cos(pi/2) + 1) / 2 = 0.5. It is 1 at the centre and falls to 0 at distance
  // 1.
  return std::fabs(value) < 1.0f ? (std::cos(kPi * value) + 1.0f) * 0.5f : 0.0f;
}

float TSplineKernel::Filter(float value) const {
  const float t = std::fabs(value);
  // At t = 0 the weight is 2/3. At t = 1 both branches give 1/6 (0.5 - 1 + 2/3, and u = 1 giving
  // 1/6), so the curve is continuous.
  if (t < 1.0f) return 0.5f * t * t * t - t * t + 2.0f / 3.0f;
  if (t < 2.0f) {
    const float u = 2.0f - t;
    return u * u * u / 6.0f;
  }
  return 0.0f;
}

float TMitchellKernel::Filter(float value) const {
  const float t = std::fabs(value);
  const float t2 = t * t, t3 = t2 * t;
  // At 0 this gives 16/18. At t = 1 both branches give 1/18 ((21 - 36 + 16) / 18 and (-7 + 36 - 60
  // + 32) / 18).
  if (t < 1.0f) return (21.0f * t3 - 36.0f * t2 + 16.0f) / 18.0f;
  if (t < 2.0f) return (-7.0f * t3 + 36.0f * t2 - 60.0f * t + 32.0f) / 18.0f;
  return 0.0f;
}

float TCubicKernel::Filter(float value) const {
  const float a = coeff_;
  const float t = std::fabs(value);
  const float t2 = t * t, t3 = t2 * t;
  // For any a, the weight is 1 at t = 0 and 0 at t = 1 and t = 2 ((a + 2) - (a + 3) + 1 = 0, and
  // a(8 - 20 + 16 - 4) = 0), so whole-pixel samples pass through unchanged.
  if (t < 1.0f) return (a + 2.0f) * t3 - (a + 3.0f) * t2 + 1.0f;
  if (t < 2.0f) return a * (t3 - 5.0f * t2 + 8.0f * t - 4.0f);
  return 0.0f;
}

float THermiteKernel::Filter(float value) const {
  const float p = (1.0f - tension_) / 2.0f;
  const float m0 = (1.0f - bias_) * p;
  const float m1 = (1.0f + bias_) * p;
  // z picks one of four unit segments, from -2 to 1, and d is the distance into it. With bias and
  // tension at 0, m0 = m1 = 0.5. A value of 0 then gives 1, and 0.5 gives 1 - 0.5 + 0.0625 =
  // 0.5625. Values below -2 or from 2 up give 0.
  const float z = std::floor(value);
  const float d = std::fabs(z - value);
  const float d2 = d * d, d3 = d2 * d;
  const float h1 = 3.0f * d2 - 2.0f * d3;
  const float h2 = d3 - 2.0f * d2 + d;
  const float h3 = d3 - d2;
  if (z == -2.0f) return h3 * m0;
  if (z == -1.0f) return h2 * m0 + h1 + (m1 - m0) * h3;
  if (z == 0.0f) return (m1 - m0) * h2 + 1.0f - h1 - h3 * m1;
  if (z == 1.0f) return -h2 * m1;
  return 0.0f;
}

float TSinshKernel::Filter(float value) const {
  // Zero is handled first because the ratio would be 0/0 there. Near 0, sin(pi v) * c / sinh(pi c
  // v) tends to 1, so the special case matches the limit.
  if (value == 0.0f) return 1.0f;
  if (std::fabs(value) >= width_) return 0.0f;
  return std::sin(kPi * value) * coeff_ / std::sinh(kPi * coeff_ * value);
}

float TWindowedSincKernel::Filter(float value) const {
  // The weight is 0 at and beyond Width, whatever the window would give.
  if (std::fabs(value) >= width_) return 0.0f;
  return Sinc(value) * Window(value);
}

// Width is held to 0..kMaxSampleWidth: 20 becomes 16, and negative or not-a-number becomes 0.
void TWindowedSincKernel::SetWidth(float value) { Set(width_, HeldKernelWidth(value, kMaxSampleWidth)); }

// Sinc is stretched to Width, so at value = Width the window is Sinc(1), about 0.
float TLanczosKernel::Window(float value) const { return Sinc(value / Width()); }

float TGaussianKernel::Window(float value) const {
  // This is exp(-ln2 * x² / sigma), so the window is 0.5 where x² = sigma. With the default 1.33,
  // that happens at x ≈ 1.153.
  return std::exp(value * value * (-std::numbers::ln2_v<float> / sigma_));
}

float TBlackmanKernel::Window(float value) const {
  const float c = std::cos(kPi * value / Width());
  // At x = 0, c = 1 and the window is 0.16 + 0.5 + 0.34 = 1. At x = Width, c = -1 and it is 0.16 -
  // 0.5 + 0.34 = 0.
  return 0.16f * c * c + 0.5f * c + 0.34f;
}

// The window is 1 at the centre and 0 at Width.
float THannKernel::Window(float value) const { return 0.5f + 0.5f * std::cos(kPi * value / Width()); }

// The window is 1 at the centre and 0.08 at Width, not 0.
float THammingKernel::Window(float value) const { return 0.54f + 0.46f * std::cos(kPi * value / Width()); }

namespace {

// One row per term count (2..11): the window as a polynomial in
// c = cos(pi x / Width), lowest power first; each row sums to 1. They are the
// minimum-sidelobe cosine sums sum a_k cos(k t) of that many terms written
// in powers of cos t (cos(k t) = T_k(cos t), Chebyshev), so the window is
// evaluated by Horner in c alone.
constexpr double kAlbrecht2[] = {0.5383553946707251, 0.4616446053292749};
constexpr double kAlbrecht3[] = {0.34610082201862477, 0.4973406350967378, 0.15655854288463746};
constexpr double kAlbrecht4[] = {0.2269824127920687, 0.457254070828427, 0.2731990279573842, 0.04256448842212012};
constexpr double kAlbrecht5[] = {0.14894260601582978, 0.38600117363917618, 0.34097740321405298,
                                 0.11398796042459976, 0.010090856706341416};
constexpr double kAlbrecht6[] = {0.097167620010742893, 0.30884522252405493, 0.36262337143791726,
                                 0.18895332552511573,  0.040209571414875144, 0.0022008890872942032};
constexpr double kAlbrecht7[] = {0.0639644241143904, 0.239938645993528,  0.350159563238205,
                                 0.247741118970808,  0.085438256055858,  0.0123202033692932,
                                 0.000437788257917735};
constexpr double kAlbrecht8[] = {0.042107210704213667, 0.18207622663377634,  0.31771378105994178,
                                 0.28443800137344164,  0.13676223777738324,  0.033403805350402522,
                                 0.00341677216705768,  8.1964933783134848e-5};
constexpr double kAlbrecht9[] = {0.027614373161261352, 0.13538222875884362, 0.27528723447223276,
                                 0.29884333531780132,  0.18531933027929614, 0.064888448254906286,
                                 0.011764191028557284, 0.0008859875801068992, 1.4871146994340621e-5};
constexpr double kAlbrecht10[] = {0.017990822535253814, 0.098795958606521016, 0.229883817001211,
                                  0.29411301909518325,  0.22433897781432503,  0.10324880624809862,
                                  0.027567410944852297, 0.0038395862294712322, 0.00021897170843010586,
                                  2.629816653478889e-6};
constexpr double kAlbrecht11[] = {0.011871712779660159, 0.071953365195114177, 0.18788716092258478,
                                  0.27580817409729145,  0.24890424324446356,  0.14172986720071214,
                                  0.050200297622825562, 0.010458964908498436, 0.001136151127416595,
                                  4.9628598170343629e-5, 4.3430326268572006e-7};

// A coefficient row and how many terms it holds.
struct TAlbrechtRow {
  const double* Coef;
  std::int32_t Count;
};

// Terms is kept within 2..11.
TAlbrechtRow AlbrechtRow(std::int32_t terms) {
  static const TAlbrechtRow rows[] = {
      {kAlbrecht2, 2}, {kAlbrecht3, 3}, {kAlbrecht4, 4},   {kAlbrecht5, 5},   {kAlbrecht6, 6},
      {kAlbrecht7, 7}, {kAlbrecht8, 8}, {kAlbrecht9, 9}, {kAlbrecht10, 10}, {kAlbrecht11, 11},
  };
  // Terms 2 maps to the first row. An index outside 2..11 would read past the array, and SetTerms
  // is what keeps terms_ in range.
  return rows[terms - 2];
}

}  // namespace

float TAlbrechtKernel::Window(float value) const {
  const TAlbrechtRow row = AlbrechtRow(terms_);
  // The sum runs in double and is narrowed only once at the end.
  const double c = std::cos(kPi * value / Width());
  double sum = row.Coef[row.Count - 1];
  // Horner evaluation: it starts from the highest power and folds down, ((a_n c + a_{n-1}) c +
  // ...) + a_0. At the centre c = 1, so the window equals the row's sum.
  for (std::int32_t k = row.Count - 2; k >= 0; --k) sum = sum * c + row.Coef[k];
  return static_cast<float>(sum);
}

// For example, 0 is stored as 2 and 20 as 11. Changed fires only if the clamped value differs from
// the stored one.
void TAlbrechtKernel::SetTerms(std::int32_t value) { Set(terms_, value < 2 ? 2 : (value > 11 ? 11 : value)); }

float HeldKernelWidth(float width, float most) {
  // Comparisons with NaN are false, so NaN fails this test as well. Zero returns 0, and +infinity
  // falls through to be held to most.
  if (!(width > 0.0f)) return 0.0f;  // negative, or not a number
  return width < most ? width : most;
}

std::int32_t KernelWeight(float value) {
  if (std::isnan(value)) return 0;
  // The negated test also catches infinities. For example, 40000 gives 32767 and -infinity gives
  // -32767.
  if (!(std::fabs(value) <= float(kMaxKernelWeight))) return value > 0 ? kMaxKernelWeight : -kMaxKernelWeight;
  // nearbyint rounds in the current rounding mode, which by default sends 2.5 to 2 and 3.5 to 4.
  return static_cast<std::int32_t>(std::nearbyint(value));
}

namespace {

// A lambda that captures nothing converts to the plain function pointer that TKernelClass::Create
// holds.
template <class K>
TKernelClass KernelClass(const wchar_t* name) {
  return {name, []() -> TCustomKernel* { return new K(); }};
}

}  // namespace

TClassList<const TKernelClass*>& KernelList() {
  // The array is static so that the pointers stored in the list stay valid for the life of the
  // program.
  static const TKernelClass standard[] = {
      KernelClass<TBoxKernel>(L"TBoxKernel"),           KernelClass<TLinearKernel>(L"TLinearKernel"),
      KernelClass<TCosineKernel>(L"TCosineKernel"),     KernelClass<TSplineKernel>(L"TSplineKernel"),
      KernelClass<TCubicKernel>(L"TCubicKernel"),       KernelClass<TMitchellKernel>(L"TMitchellKernel"),
      KernelClass<TAlbrechtKernel>(L"TAlbrechtKernel"), KernelClass<TLanczosKernel>(L"TLanczosKernel"),
      KernelClass<TGaussianKernel>(L"TGaussianKernel"), KernelClass<TBlackmanKernel>(L"TBlackmanKernel"),
      KernelClass<THannKernel>(L"THannKernel"),         KernelClass<THammingKernel>(L"THammingKernel"),
      KernelClass<TSinshKernel>(L"TSinshKernel"),       KernelClass<THermiteKernel>(L"THermiteKernel"),
  };
  // The list is filled once, in the order the array gives, the first time anyone asks for it.
  static TClassList<const TKernelClass*> list = [] {
    TClassList<const TKernelClass*> l;
    for (const TKernelClass& cls : standard) l.Add(&cls);
    return l;
  }();
  return list;
}

// Only the pointer is stored, so the class record must outlive the list. Registering a class that
// is already there is not checked against.
void RegisterKernel(const TKernelClass* cls) { KernelList().Add(cls); }

}  // namespace bmp32
