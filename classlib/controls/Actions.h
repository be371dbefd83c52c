#pragma once
// Actions: what a control does when clicked and how it shows (caption,
// enabled, checked, image), kept in one object that any number of controls
// link to (TControl::SetAction). A change of the action reaches its controls
// through their ActionChange; Update runs the action's OnUpdate, or without
// one sends its controls CM_ACTIONUPDATE with the action in LParam. The
// application updates every linked action while it waits for input.
#include <string>
#include <vector>

#include "classlib/core/Component.h"

namespace classlib {

class TControl;
class TCustomImageList;
class TActionList;

class TCustomAction : public TComponent {
 public:
  explicit TCustomAction(TComponent* owner);
  ~TCustomAction() override;

  const std::wstring& Caption() const { return caption_; }
  void SetCaption(const std::wstring& value);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool Checked() const { return checked_; }
  void SetChecked(bool value);
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  TActionList* ActionList() const { return actionList_; }
  void SetActionList(TActionList* value);

  TNotifyEvent OnExecute, OnUpdate;

  // Runs OnExecute; false when there is none or the action is disabled.
  bool Execute();
  // Runs OnUpdate (true), else sends the linked controls CM_ACTIONUPDATE.
  bool Update();
  // Updates every action that has a linked control.
  static void UpdateAll();

  const std::vector<TControl*>& Clients() const { return clients_; }
  void AddClient(TControl* control);
  void RemoveClient(TControl* control);

 private:
  void Changed();

  std::wstring caption_;
  bool enabled_ = true;
  bool checked_ = false;
  int imageIndex_ = -1;
  TActionList* actionList_ = nullptr;
  std::vector<TControl*> clients_;
};

class TAction : public TCustomAction {
 public:
  using TCustomAction::TCustomAction;
};

// The actions of a form and the images they name.
class TActionList : public TComponent {
 public:
  explicit TActionList(TComponent* owner) : TComponent(owner) {}
  ~TActionList() override;

  TCustomImageList* Images() const { return images_; }
  void SetImages(TCustomImageList* value);
  int ActionCount() const { return static_cast<int>(actions_.size()); }
  TCustomAction* Actions(int index) const { return actions_[static_cast<std::size_t>(index)]; }

 protected:
  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> actions_;
  TCustomImageList* images_ = nullptr;
};

}  // namespace classlib
