/*
 * Keeps a caption label placed around a windowed control. TsBoundLabel creates a TsEditLabel when
 * it is activated and positions it around the owner control of its common data, using a layout, an
 * indent and a maximum width. Each setter stores its value and, while the label is active, aligns
 * the label again. The two objects point at each other, and whichever is destroyed first clears
 * the other's link, so neither one reaches a partner that has already been freed. Font and
 * UseSkinColor report a local font and true while no label exists.
 */
#include "skin/controls/sBoundLabel.h"

#include "classlib/controls/WinControl.h"

namespace skin {

using namespace classlib;

// font_ is only what Font() returns while there is no label. SetFont never writes to it.
TsBoundLabel::TsBoundLabel(TsCommonData* commonData)
    : font_(std::make_unique<TFont>()), commonData_(commonData) {}

TsBoundLabel::~TsBoundLabel() {
  if (!label_) return;
  // The back pointer is cleared first, so the label's destructor does not write into this object
  // while it is being destroyed.
  label_->boundLabel_ = nullptr;
  delete label_;
  label_ = nullptr;
}

TWinControl* TsBoundLabel::Edit() const {
  // Without common data, or when the owner is not a TWinControl, there is no edit.
  return commonData_ ? dynamic_cast<TWinControl*>(commonData_->OwnerControl()) : nullptr;
}

void TsBoundLabel::SetActive(bool value) {
  if (active_ == value) return;
  TWinControl* edit = Edit();
  // Deactivating, or having no windowed owner, deletes the label and leaves active_ false. So
  // SetActive(true) on such a control stays inactive.
  if (!value || !edit) {
    if (label_) {
      label_->boundLabel_ = nullptr;
      delete label_;
      label_ = nullptr;
    }
    active_ = false;
    return;
  }
  active_ = true;
  if (!label_) label_ = New<TsEditLabel>(edit, this);
  // The label stays hidden while its parent, name and caption change. Its real visibility is set
  // once setup is done.
  label_->SetVisible(false);
  label_->SetParent(edit->Parent());
  label_->SetFocusControl(edit);
  UpdateAlignment();
  label_->SetName(edit->Name() + L"Label");
  // An empty caption falls back to the edit's name. For example, an edit named "Edit1" gets the
  // caption "Edit1" and a label named "Edit1Label".
  if (caption_.empty()) caption_ = edit->Name();
  label_->SetCaption(caption_);
  label_->SetVisible(edit->Visible() || label_->ComponentState().Contains(csDesigning));
  label_->SetEnabled(edit->Enabled());
  // A skinned control keeps its label's state by its own rule (a blended
  // disabled edit keeps its caption enabled): let it apply that rule now
  // too, so the caption looks the same however the two came to it.
  edit->Perform(CM_ENABLEDCHANGED);
  label_->SetAutoSize(true);
  // AlignLabel returns at once for an invisible label, so the label of a hidden edit outside
  // design time is not placed here.
  AlignLabel();
}

void TsBoundLabel::SetCaption(const std::wstring& value) {
  if (caption_ == value) return;
  caption_ = value;
  // The caption is kept while inactive, and SetActive applies it on the next activation.
  if (!active_ || !label_) return;
  label_->SetCaption(value);
  AlignLabel();
}

void TsBoundLabel::SetIndent(int value) {
  if (indent_ == value) return;
  indent_ = value;
  if (active_) AlignLabel();
}

void TsBoundLabel::SetMaxWidth(int value) {
  if (maxWidth_ == value) return;
  maxWidth_ = value;
  if (active_) AlignLabel();
}

void TsBoundLabel::SetLayout(TsCaptionLayout value) {
  if (layout_ == value) return;
  layout_ = value;
  UpdateAlignment();
  if (active_) AlignLabel();
}

TFont* TsBoundLabel::Font() const { return label_ ? label_->Font() : font_.get(); }

void TsBoundLabel::SetFont(const TFont* value) {
  if (!label_) return;
  // Without a label the font is dropped. It is not stored in font_.
  label_->Font()->Assign(value);
  if (TWinControl* edit = Edit()) label_->SetParent(edit->Parent());
  AlignLabel();
}

bool TsBoundLabel::UseSkinColor() const { return label_ ? label_->UseSkinColor() : true; }

void TsBoundLabel::SetUseSkinColor(bool value) {
  if (label_) label_->SetUseSkinColor(value);
}

void TsBoundLabel::UpdateAlignment() {
  if (!label_) return;
  // Justification follows the layout. A label to the left of the edit, or right-aligned above or
  // below it, is right-justified. Left layouts are left-justified and centred layouts are centred.
  switch (layout_) {
    case sclLeft: case sclTopRight: case sclBottomRight: label_->SetAlignment(taRightJustify); break;
    case sclTopLeft: case sclLeftTop: case sclBottomLeft: label_->SetAlignment(taLeftJustify); break;
    case sclTopCenter: case sclBottomCenter: label_->SetAlignment(taCenter); break;
  }
}

void TsBoundLabel::AlignLabel() {
  if (!label_ || !label_->Visible()) return;
  TWinControl* edit = label_->FocusControl();
  if (!edit) return;
  label_->Constraints()->SetMaxWidth(maxWidth_);
  const int width = label_->Width(), height = label_->Height();
  // To the left of the edit there is a 4-pixel gap plus the indent. Example: edit Left 100, label
  // width 40, indent 0 gives 56.
  const int besideLeft = edit->Left() - width - 4 - indent_;
  // Example: edit Left 100, Width 120, label width 40 gives 100 + 40 = 140.
  const int centredLeft = edit->Left() + (edit->Width() - width) / 2;
  const int rightLeft = edit->Left() + edit->Width() - width;
  const int above = edit->Top() - height - indent_;
  const int below = edit->Top() + edit->Height() + indent_;
  // Layouts that set only one coordinate keep the edit's left edge or top edge for the other.
  int left = edit->Left(), top = edit->Top();
  switch (layout_) {
    // Centred on the edit's height, one pixel higher. Example: edit Top 20, Height 21, label
    // height 13 gives 20 + 4 - 1 = 23.
    case sclLeft: left = besideLeft; top = edit->Top() + (edit->Height() - height) / 2 - 1; break;
    case sclTopLeft: top = above; break;
    case sclTopCenter: left = centredLeft; top = above; break;
    case sclTopRight: left = rightLeft; top = above; break;
    case sclLeftTop: left = besideLeft; top = edit->Top() + 3; break;
    case sclBottomLeft: top = below; break;
    case sclBottomCenter: left = centredLeft; top = below; break;
    case sclBottomRight: left = rightLeft; top = below; break;
  }
  label_->SetBounds(left, top, width, height);
  label_->SetParent(edit->Parent());
  // Word wrap turns on once the label is within 4 pixels of the maximum width. A maxWidth_ of 0
  // leaves word wrap as it is.
  if (maxWidth_ != 0) label_->SetWordWrap(label_->Width() >= label_->Constraints()->MaxWidth() - 4);
}

TsEditLabel::TsEditLabel(TComponent* owner, TsBoundLabel* boundLabel) : TsLabel(owner), boundLabel_(boundLabel) {}

TsEditLabel::~TsEditLabel() {
  // When the label is destroyed first, the bound label loses its pointer and becomes inactive, so
  // a later SetActive(true) creates a new label.
  if (!boundLabel_) return;
  boundLabel_->label_ = nullptr;
  boundLabel_->active_ = false;
}

}  // namespace skin
