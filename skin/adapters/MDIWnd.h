#pragma once
// The adapter of an MDI client window: the area behind the child windows
// shows the form's skinned image (or the skin's "MDIAREA" section, or the
// form's colour), its frame and scroll bars are skinned, and tiling,
// cascading and menu changes repaint the form. The form's MDI support
// makes it and then gives it the form, the provider's skin data and the
// provider (Attach).
#include <functional>

#include "skin/adapters/EditWnd.h"

namespace skin {
class TsSkinnedForm;
}

namespace skin::adapters {

class TacMDIWnd : public TacBaseWnd {
 public:
  ~TacMDIWnd() override;
  void Attach(classlib::TWinControl* form, TsCommonData* formSkinData, TsSkinnedForm* provider);

  classlib::TWinControl* MDIForm = nullptr;
  TsCommonData* FormSkinData = nullptr;  // not owned
  TsSkinnedForm* Provider = nullptr;     // the form's provider, not owned
  // The form window when there is no class-library form (a raw frame).
  HWND FormWnd = nullptr;
  // Asks the form for its menu line again (a child activated, maximized or
  // restored through the client); set by whoever makes the adapter.
  std::function<void()> OnMenuLineChange;
  // The form's bar changed: its menu line is laid out again at the next
  // paint of the frame.
  std::function<void()> OnMenuChanged;
  // Tiling and cascading take a child's system menu away: the form's own
  // skinned system menu refreshes its items.
  std::function<void()> OnSystemMenuChange;

  // The client area's image into DC (client coordinates).
  void PaintClientArea(HDC dc);

 protected:
  // The client shows the form's picture: it paints while bound, whatever its
  // own skin data says.
  bool Painting() const override { return !Destroyed; }
  void SkinnedCommand(classlib::TMessage& message, std::uint16_t code) override;
  void SkinnedMessage(classlib::TMessage& message) override;

 private:
  // What the client leaves goes to the edit family's handling while its own
  // skin data paints, else to the shared one.
  void PassOn(classlib::TMessage& message);
  // The skinned bar asks before it scrolls: thumb positions are wanted whole.
  static bool WholeThumbPositions(int scrollCode);
  void Refresh();
  void PaintNonClient();
  void EraseArea(HDC dc);
  void PrintArea(HDC dc);
  void ThumbReleased(classlib::TMessage& message);
  // Tiled or cascaded.
  void Arranged(classlib::TMessage& message);
  void BarsSized(classlib::TMessage& message);
  bool ChildMaximized() const;
  // The form's provider draws its frame in an extended border window.
  bool HasBorderWindow() const;
  HWND Form() const;
  void PaintClientFrame(HDC dc);
  // Where the client window lies in the provider's image of the form.
  POINT PlaceInFormImage() const;
  // The form's image, rebuilt when stale; null when it does not hold the client.
  classlib::TBitmap* FormImage();
  // The area (and its band) comes from the form's image: the skin has an
  // area section or the form's section is more than a colour.
  bool AreaFromFormImage() const;
  // A visible child lies beyond the client area.
  bool ChildrenReachBeyond() const;
  // The bars show as the client's style says.
  void FollowBarStyles();
};

}  // namespace skin::adapters
