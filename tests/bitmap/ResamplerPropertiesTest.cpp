// The kernel resampler's settings and its kernel's, as published properties:
// carried by a form description and by Assign.
#include <gtest/gtest.h>

#include "bitmap/Bmp32.h"
#include "bitmap/Bmp32_Registration.h"
#include "bitmap/Bmp32_Resamplers.h"
#include "classlib/core/ComponentReader.h"
#include "classlib/core/ComponentWriter.h"
#include "classlib/core/PropertyRegistry.h"

namespace bmp32 {
namespace {

// A component storing a bitmap, as a form's image would.
class TPictureHolder : public classlib::TComponent {
 public:
  using TComponent::TComponent;
  // The member is mutable so that this const getter, which is what gets registered as the Bitmap
  // object property, can still hand out a pointer through which the reader fills the bitmap in
  // place.
  TCustomBitmap32* Bitmap() const { return &bitmap_; }

 private:
  mutable TCustomBitmap32 bitmap_;
};

// Registers the bitmap classes first, then the holder and its Bitmap property, so that the writer
// and reader can walk from the holder into the bitmap's resampler and kernel.
void RegisterHolder() {
  RegisterBitmap32Classes();
  classlib::RegisterComponentClass<TPictureHolder, classlib::TComponent>();
  classlib::Properties<TPictureHolder, classlib::TComponent>().Object(L"Bitmap", &TPictureHolder::Bitmap);
}

// Setting the class name replaces the bitmap's resampler; the reference cast throws std::bad_cast
// if the result is not a kernel resampler.
TKernelResampler& KernelResamplerOf(TCustomBitmap32& bitmap) {
  bitmap.SetResamplerClassName(L"TKernelResampler");
  return dynamic_cast<TKernelResampler&>(*bitmap.Resampler());
}

// An Albrecht kernel of 4 terms, 5 wide, in a linear table of 64 rows.
void SetUpAlbrecht(TKernelResampler& resampler) {
  resampler.SetKernelClassName(L"TAlbrechtKernel");
  // The kernel is fetched only after its class is set, because the cast needs the newly installed
  // Albrecht kernel and not the one it replaced.
  auto& kernel = dynamic_cast<TAlbrechtKernel&>(resampler.Kernel());
  kernel.SetTerms(4);
  kernel.SetWidth(5.0f);
  resampler.SetKernelMode(kmTableLinear);
  resampler.SetTableSize(64);
  resampler.SetPixelAccessMode(pamWrap);
}

void ExpectAlbrecht(const TCustomBitmap32& bitmap) {
  ASSERT_EQ(bitmap.ResamplerClassName(), L"TKernelResampler");
  const auto& resampler = dynamic_cast<const TKernelResampler&>(*bitmap.Resampler());
  EXPECT_EQ(resampler.KernelMode(), kmTableLinear);
  EXPECT_EQ(resampler.TableSize(), 64);
  EXPECT_EQ(resampler.PixelAccessMode(), pamWrap);
  // A pointer cast, so a wrong kernel class fails the assertion with its class name instead of
  // throwing.
  const auto* kernel = dynamic_cast<const TAlbrechtKernel*>(&resampler.Kernel());
  ASSERT_NE(kernel, nullptr) << classlib::ClassNameOf(typeid(resampler.Kernel()));
  EXPECT_EQ(kernel->Terms(), 4);
  EXPECT_EQ(kernel->Width(), 5.0f);
}

TEST(ResamplerProperties, KernelSettingsSurviveAFormDescription) {
  RegisterHolder();
  TPictureHolder written(nullptr);
  written.SetName(L"Holder");
  SetUpAlbrecht(KernelResamplerOf(*written.Bitmap()));
  const std::wstring text = classlib::WriteComponentToText(&written);
  // The resampler's and kernel's settings are written as dotted paths through the holder's Bitmap
  // property.
  EXPECT_NE(text.find(L"Bitmap.Resampler.KernelClassName = 'TAlbrechtKernel'"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"Bitmap.Resampler.Kernel.Terms = 4"), std::wstring::npos) << text;

  TPictureHolder read(nullptr);
  // The read holder starts with a default bitmap, so every setting ExpectAlbrecht finds must have
  // come from the text.
  classlib::ReadComponentFromText(&read, text);
  ExpectAlbrecht(*read.Bitmap());
  // Settings at their defaults are not written.
  TPictureHolder plain(nullptr);
  plain.SetName(L"Holder");
  // A Gaussian kernel left at its default sigma and table size, so neither name may appear in the
  // written text.
  KernelResamplerOf(*plain.Bitmap()).SetKernelClassName(L"TGaussianKernel");
  const std::wstring plainText = classlib::WriteComponentToText(&plain);
  EXPECT_EQ(plainText.find(L"Sigma"), std::wstring::npos) << plainText;
  EXPECT_EQ(plainText.find(L"TableSize"), std::wstring::npos) << plainText;
}

TEST(ResamplerProperties, AssignCarriesTheKernelAndItsSettings) {
  TCustomBitmap32 source;
  SetUpAlbrecht(KernelResamplerOf(source));
  TCustomBitmap32 copy;
  copy.Assign(&source);
  ExpectAlbrecht(copy);
  // The copy gets a kernel object of its own rather than sharing the source's.
  EXPECT_NE(&dynamic_cast<TKernelResampler&>(*copy.Resampler()).Kernel(),
            &dynamic_cast<TKernelResampler&>(*source.Resampler()).Kernel());

  // Between kernels of different classes, the settings both have.
  TSinshKernel sinsh;
  sinsh.SetWidth(6.0f);
  sinsh.SetCoeff(0.25f);
  TGaussianKernel gauss;
  gauss.SetSigma(2.0f);
  // Width exists on both kernels and is copied; Sigma has no Sinsh counterpart and keeps 2.
  gauss.Assign(&sinsh);
  EXPECT_EQ(gauss.Width(), 6.0f);
  EXPECT_EQ(gauss.Sigma(), 2.0f);
  THermiteKernel hermite;
  hermite.SetBias(0.5f);
  hermite.SetTension(-1.0f);
  THermiteKernel other;
  // Between two kernels of the same class, Bias and Tension both carry over.
  other.Assign(&hermite);
  EXPECT_EQ(other.Bias(), 0.5f);
  EXPECT_EQ(other.Tension(), -1.0f);
}

}  // namespace
}  // namespace bmp32
