/*
 * Keeps every action in a process-wide list and links each one both to an optional action list and
 * to the controls that show it. A setter that changes a value calls Changed, which has each linked
 * control re-read the action through ActionChange. UpdateAll walks the process-wide list and
 * updates only actions that have clients. Each loop over clients or actions runs over a copy, so a
 * callback that links or unlinks during the loop does not disturb it.
 */
#include "classlib/controls/Actions.h"

#include <algorithm>

#include "classlib/controls/Control.h"
#include "classlib/menus/ImageList.h"

namespace classlib {

namespace {

// A function-local static, so the list exists before the first action's constructor pushes into
// it, whatever order static objects are initialised in.
std::vector<TCustomAction*>& LiveActions() {
  static std::vector<TCustomAction*> actions;
  return actions;
}

template <class T>
void Erase(std::vector<T*>& list, T* item) {
  list.erase(std::remove(list.begin(), list.end(), item), list.end());
}

}  // namespace

TCustomAction::TCustomAction(TComponent* owner) : TComponent(owner) { LiveActions().push_back(this); }

TCustomAction::~TCustomAction() {
  // Leaves the live list first, so a later UpdateAll cannot reach this action.
  Erase(LiveActions(), this);
  // Erases the action from its list's actions_ and, through Changed, tells the controls that are
  // still linked once more.
  SetActionList(nullptr);
  // The controls hear of it through their free notification.
}

void TCustomAction::SetCaption(const std::wstring& value) {
  if (caption_ == value) return;
  caption_ = value;
  Changed();
}

void TCustomAction::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  Changed();
}

void TCustomAction::SetChecked(bool value) {
  if (checked_ == value) return;
  checked_ = value;
  Changed();
}

void TCustomAction::SetImageIndex(int value) {
  if (imageIndex_ == value) return;
  imageIndex_ = value;
  Changed();
}

// Keeps the old and new list's actions_ in step with actionList_. Setting the same list again
// returns early, so no list holds the action twice.
void TCustomAction::SetActionList(TActionList* value) {
  if (actionList_ == value) return;
  if (actionList_) Erase(actionList_->actions_, static_cast<TCustomAction*>(this));
  actionList_ = value;
  if (actionList_) actionList_->actions_.push_back(this);
  Changed();
}

void TCustomAction::Changed() {
  // The copy guards against ActionChange linking or unlinking controls while the loop runs.
  for (TControl* client : std::vector<TControl*>(clients_)) client->ActionChange(this, false);
}

bool TCustomAction::Execute() {
  // A disabled action, or one without a handler, calls nothing and reports false.
  if (!enabled_ || !OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TCustomAction::Update() {
  if (OnUpdate) {
    OnUpdate(this);
    return true;
  }
  // Without OnUpdate, each linked control gets CM_ACTIONUPDATE with the action's pointer in
  // LParam, and the result is false.
  for (TControl* client : std::vector<TControl*>(clients_))
    client->Perform(CM_ACTIONUPDATE, 0, reinterpret_cast<LPARAM>(this));
  return false;
}

void TCustomAction::UpdateAll() {
  for (TCustomAction* action : std::vector<TCustomAction*>(LiveActions()))
    if (!action->clients_.empty()) action->Update();
}

void TCustomAction::AddClient(TControl* control) {
  // A control already linked is not added again.
  if (std::find(clients_.begin(), clients_.end(), control) == clients_.end()) clients_.push_back(control);
}

void TCustomAction::RemoveClient(TControl* control) { Erase(clients_, control); }

TActionList::~TActionList() {
  for (TCustomAction* action : std::vector<TCustomAction*>(actions_)) action->SetActionList(nullptr);
}

void TActionList::SetImages(TCustomImageList* value) {
  if (images_ == value) return;
  if (images_) images_->RemoveFreeNotification(this);
  images_ = value;
  if (images_) images_->FreeNotification(this);
}

void TActionList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation == opRemove && component == images_) images_ = nullptr;
}

}  // namespace classlib
