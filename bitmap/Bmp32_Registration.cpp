/*
 * Enum names and the published properties of the resampler, kernel and bitmap classes are recorded
 * with the class library's property registry. Each Properties<Derived, Base> names its base, so a
 * derived class also carries the properties declared for its ancestors. The defaults given match
 * the field initialisers shown for the kernels. RegisterBitmap32Classes guards RegisterAll with a
 * static, so the registry is filled once however many callers ask.
 */
#include "bitmap/Bmp32_Registration.h"

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Resamplers.h"
#include "classlib/core/PropertyRegistry.h"

namespace bmp32 {

namespace {

// The kernels' settings; the kernel's class name comes before the kernel, so
// a description or a copy makes the kernel first and then sets it.
void RegisterResamplerClasses() {
  using classlib::Properties;
  using classlib::TPersistent;
  // These are the names that KernelMode values are written and read under.
  classlib::RegisterEnum<TKernelMode>({L"kmDynamic", L"kmTableNearest", L"kmTableLinear"});
  Properties<TNearestResampler, TCustomResampler>();
  Properties<TLinearResampler, TCustomResampler>();
  Properties<TDraftResampler, TLinearResampler>();
  Properties<TKernelResampler, TCustomResampler>()
      .String(L"KernelClassName", &TKernelResampler::KernelClassName, &TKernelResampler::SetKernelClassName)
      .Object(L"Kernel", [](const TKernelResampler& r) { return &r.Kernel(); })
      .Enum(L"KernelMode", &TKernelResampler::KernelMode, &TKernelResampler::SetKernelMode, kmDynamic)
      .Integer(L"TableSize", &TKernelResampler::TableSize, &TKernelResampler::SetTableSize, 32);

  Properties<TCustomKernel, TPersistent>();
  Properties<TBoxKernel, TCustomKernel>();
  Properties<TLinearKernel, TCustomKernel>();
  Properties<TCosineKernel, TCustomKernel>();
  Properties<TSplineKernel, TCustomKernel>();
  Properties<TMitchellKernel, TCustomKernel>();
  // The default of -0.5 matches coeff_ in TCubicKernel.
  Properties<TCubicKernel, TCustomKernel>().Float(L"Coeff", &TCubicKernel::Coeff, &TCubicKernel::SetCoeff, -0.5);
  Properties<THermiteKernel, TCustomKernel>()
      .Float(L"Bias", &THermiteKernel::Bias, &THermiteKernel::SetBias, 0.0)
      .Float(L"Tension", &THermiteKernel::Tension, &THermiteKernel::SetTension, 0.0);
  Properties<TSinshKernel, TCustomKernel>()
      .Float(L"Width", &TSinshKernel::Width, &TSinshKernel::SetWidth, 3.0)
      .Float(L"Coeff", &TSinshKernel::Coeff, &TSinshKernel::SetCoeff, 0.5);
  // Width is declared once here, and the five windowed-sinc classes below inherit it. Its setter
  // is SetWidth, so a stored width is held to 0..kMaxSampleWidth.
  Properties<TWindowedSincKernel, TCustomKernel>().Float(L"Width", &TWindowedSincKernel::Width,
                                                        &TWindowedSincKernel::SetWidth, 3.0);
  Properties<TLanczosKernel, TWindowedSincKernel>();
  Properties<TGaussianKernel, TWindowedSincKernel>().Float(L"Sigma", &TGaussianKernel::Sigma,
                                                          &TGaussianKernel::SetSigma, double{1.33f});
  Properties<TBlackmanKernel, TWindowedSincKernel>();
  Properties<THannKernel, TWindowedSincKernel>();
  Properties<THammingKernel, TWindowedSincKernel>();
  Properties<TAlbrechtKernel, TWindowedSincKernel>().Integer(L"Terms", &TAlbrechtKernel::Terms,
                                                            &TAlbrechtKernel::SetTerms, 7);
}

void RegisterAll() {
  using classlib::Properties;
  using classlib::RegisterEnum;
  // These are the names the bitmap's mode enums are written and read under.
  RegisterEnum<TDrawMode>({L"dmOpaque", L"dmBlend", L"dmCustom", L"dmTransparent"});
  RegisterEnum<TCombineMode>({L"cmBlend", L"cmMerge"});
  RegisterEnum<TWrapMode>({L"wmClamp", L"wmRepeat", L"wmMirror"});
  RegisterEnum<TPixelAccessMode>({L"pamUnsafe", L"pamSafe", L"pamWrap", L"pamTransparentEdge"});

  // The base chain comes before the classes derived from it.
  Properties<TNotifiablePersistent, classlib::TPersistent>();
  Properties<TThreadPersistent, TNotifiablePersistent>();
  Properties<TCustomMap, TThreadPersistent>();
  Properties<TCustomResampler, TNotifiablePersistent>()
      .Enum(L"PixelAccessMode", &TCustomResampler::PixelAccessMode, &TCustomResampler::SetPixelAccessMode, pamSafe);
  // The resampler and kernel classes are described before the bitmap, whose Resampler property
  // holds one of them.
  RegisterResamplerClasses();
  Properties<TCustomBitmap32, TCustomMap>()
      .Enum(L"DrawMode", &TCustomBitmap32::DrawMode, &TCustomBitmap32::SetDrawMode, dmOpaque)
      .Enum(L"CombineMode", &TCustomBitmap32::CombineMode, &TCustomBitmap32::SetCombineMode, cmBlend)
      .Enum(L"WrapMode", &TCustomBitmap32::WrapMode, &TCustomBitmap32::SetWrapMode, wmClamp)
      .Integer(L"MasterAlpha", &TCustomBitmap32::MasterAlpha, &TCustomBitmap32::SetMasterAlpha, 255)
      .Integer(L"OuterColor", &TCustomBitmap32::OuterColor, &TCustomBitmap32::SetOuterColor, 0)
      .String(L"ResamplerClassName", &TCustomBitmap32::ResamplerClassName, &TCustomBitmap32::SetResamplerClassName)
      .Object(L"Resampler", &TCustomBitmap32::Resampler)
      .Event(L"OnChange", &TCustomBitmap32::OnChange, &TCustomBitmap32::SetOnChange)
      .Event(L"OnPixelCombine", &TCustomBitmap32::OnPixelCombine, &TCustomBitmap32::SetOnPixelCombine)
      .Event(L"OnAreaChanged", &TCustomBitmap32::OnAreaChanged, &TCustomBitmap32::SetOnAreaChanged)
      .Event(L"OnResize", &TCustomBitmap32::OnResize, &TCustomBitmap32::SetOnResize);
}

}  // namespace

void RegisterBitmap32Classes() {
  // The local static is initialised once, safely even across threads, and later calls return at
  // once.
  static const bool done = (RegisterAll(), true);
  (void)done;
}

}  // namespace bmp32
