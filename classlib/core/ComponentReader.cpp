/*
 * Builds a component tree from a parsed form description. TLoader walks the description from the
 * root down: for each component it marks it as loading, sets its name, applies its properties and
 * then creates, names and parents its children through the class registry. A property first
 * resolves a dotted path through sub-objects, then tries a published property, then the object's
 * DefineProperties. A reference to another component is kept as a fixup and resolved only after
 * the whole tree exists. The public functions differ only in where the description comes from; the
 * resource reader parses memory-backed bytes in place.
 */
#include "classlib/core/ComponentReader.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "classlib/core/Collection.h"
#include "classlib/core/ConvertText.h"
#include "classlib/core/Filer.h"
#include "classlib/core/FormParser.h"
#include "classlib/core/PropertyRegistry.h"
#include "classlib/core/PublishedProps.h"
#include "classlib/core/ResourceStream.h"
#include "classlib/core/ShortLivedAllocations.h"
#include "classlib/core/Stream.h"

namespace classlib {

namespace {

// Finds the defined property of one name among those an object declares.
class TDefinedPropertyFinder : public TFiler {
 public:
  // Keeps a view of the name, so the caller's string must outlive the finder.
  explicit TDefinedPropertyFinder(std::wstring_view name) : name_(name) {}
  // Matches case-insensitively and keeps only the first property of that name; the writer and the
  // stored flag are ignored.
  void DefineProperty(const std::wstring& name, TFormValueReader read, TFormValueWriter, bool) override {
    if (!found_ && SameText(name, name_)) {
      found_ = true;
      read_ = std::move(read);
    }
  }
  void DefineBinaryProperty(const std::wstring& name, TStreamProc read, TStreamProc, bool) override {
    if (!found_ && SameText(name, name_)) {
      found_ = true;
      readBinary_ = std::move(read);
    }
  }
  bool Found() const { return found_; }
  const TFormValueReader& Reader() const { return read_; }
  const TStreamProc& BinaryReader() const { return readBinary_; }

 private:
  std::wstring_view name_;
  bool found_ = false;
  TFormValueReader read_;
  TStreamProc readBinary_;
};

// Loads one description into an existing root; every created child is owned by that root, whatever
// its nesting, while its parent is set separately.
class TLoader {
 public:
  explicit TLoader(TComponent* root) : root_(root) {}

  // On any error every component begun so far gets SetLoadingState(false, false) and the exception
  // goes on; Loaded runs only after the fixups have resolved without error.
  void Load(TFormObject& description) {
    try {
      if (!SameText(root_->ClassName(), description.ClassName))
        ParserError(description.Line, L"Class " + description.ClassName + L" does not match " + root_->ClassName());
      Begin(root_, description);
      if (!description.Name.empty()) SetName(root_, description);
      ReadBody(root_, description);
      // The root gets its end-of-body call only after all its children, as each child gets it in
      // ReadChild after its own body.
      root_->SetLoadingState(true, false);
      ResolveFixups();
    } catch (...) {
      for (TComponent* c : loaded_) c->SetLoadingState(false, false);
      throw;
    }
    // Outside the try, so a throwing Loaded does not reset the loading states; the order is root
    // first, then children depth-first as they were begun.
    for (TComponent* c : loaded_) c->Loaded();
  }

 private:
  // A component reference waiting for the whole tree, so a property may name a component read
  // later in the description.
  struct TFixup {
    TObject* instance;
    const TPropInfo* info;
    std::wstring name;
    std::wstring owner;  // for messages
    int line;
  };

  // Recording the component here puts it under both the failure reset and the Loaded pass.
  void Begin(TComponent* component, TFormObject&) {
    component->SetLoadingState(true, true);
    loaded_.push_back(component);
  }

  void SetName(TComponent* component, const TFormObject& node) {
    try {
      component->SetName(node.Name);
    } catch (const Exception& e) {
      ParserError(node.Line, e.Message());
    }
  }

  void ReadBody(TComponent* component, TFormObject& node) {
    for (TFormProperty& p : node.Properties) ReadProperty(component, p, node.Name);
    // A child read is done with: its part of the description goes before the
    // next one is read.
    for (TFormObject& child : node.Children) {
      ReadChild(component, child);
      child = TFormObject();
    }
  }

  void ReadChild(TComponent* parent, TFormObject& node) {
    // The class must be registered with a factory.
    const TClassInfo* info = GetClass(node.ClassName);
    if (!info || !info->Factory) ParserError(node.Line, L"Class " + node.ClassName + L" not found");
    TComponent* child = nullptr;
    try {
      child = info->Factory(root_);
    } catch (const Exception& e) {
      // A failed factory leaves no child, so nothing is begun or added to the list.
      ParserError(node.Line, L"Error creating " + node.ClassName + L": " + e.Message());
    }
    Begin(child, node);
    if (!node.Name.empty()) {
      SetName(child, node);
      // The child is already begun, so a failed field bind still resets its loading state on the
      // way out.
      if (!root_->BindField(node.Name, child))
        ParserError(node.Line, L"Field " + node.Name + L" is not of class " + node.ClassName);
    }
    try {
      child->SetParentComponent(parent);
    } catch (const Exception& e) {
      ParserError(node.Line, L"Error reading " + node.Name + L": " + e.Message());
    }
    ReadBody(child, node);
    child->SetLoadingState(true, false);
  }

  // For "Font.Height" the loop looks up Font, which must be an Object-kind property with a
  // non-null sub-object, then sets Height on that sub-object.
  void ReadProperty(TObject* instance, TFormProperty& property, const std::wstring& owner) {
    const int line = property.Line;
    std::wstring_view path = property.Name;
    // Walk owned sub-objects: Font.Height, Items.Strings.
    for (size_t dot; (dot = path.find(L'.')) != std::wstring_view::npos;) {
      const std::wstring part(path.substr(0, dot));
      const TPropInfo* info = ClassInfoOf(instance)->FindProperty(part);
      if (!info || info->Kind != TPropKind::Object) ParserError(line, L"Property " + property.Name + L" does not exist");
      instance = info->GetSubObject(instance);
      if (!instance) ParserError(line, L"Property " + part + L" of " + owner + L" is not set");
      path = path.substr(dot + 1);
    }
    const std::wstring name(path);
    // A published property wins over a defined one of the same name.
    try {
      if (const TPropInfo* info = ClassInfoOf(instance)->FindProperty(name)) {
        Apply(instance, *info, property, owner);
        return;
      }
      if (auto* persistent = dynamic_cast<TPersistent*>(instance)) {
        TDefinedPropertyFinder finder(name);
        persistent->DefineProperties(finder);
        if (finder.Found()) {
          ApplyDefined(finder, property);
          return;
        }
      }
    } catch (const EParserError&) {
      throw;
    } catch (const Exception& e) {
      ParserError(line, L"Error reading " + owner + L"." + property.Name + L": " + e.Message());
    }
    ParserError(line, L"Property " + property.Name + L" does not exist");
  }

  [[noreturn]] static void Invalid(const TFormProperty& property) {
    ParserError(property.Line, L"Invalid value for property " + property.Name);
  }

  // For a set with n names no bit at n or above may be set: with 3 names, 8 (bit 3) is invalid.
  // With 64 or more names the check is skipped, since the shift would be out of range.
  void SetOrdinal(TObject* instance, const TPropInfo& info, const TFormProperty& property, int64_t value) {
    if (info.Kind == TPropKind::Set) {
      const size_t n = info.Names->Names.size();
      if (n < 64 && (static_cast<uint64_t>(value) >> n) != 0) Invalid(property);
    } else if (value < info.MinValue || value > info.MaxValue) {
      ParserError(property.Line, L"Value " + std::to_wstring(value) + L" out of range for property " + property.Name);
    }
    info.SetOrd(instance, value);
  }

  // Each case returns or calls Invalid, which never returns, so no case falls into the next.
  void Apply(TObject* instance, const TPropInfo& info, TFormProperty& property, const std::wstring& owner) {
    TFormValue& v = property.Value;
    switch (info.Kind) {
      case TPropKind::Integer:
        if (v.Kind == TFormValueKind::Integer) return SetOrdinal(instance, info, property, v.Integer);
        // An integer property can also take an identifier when it has an identifier map.
        if (v.Kind == TFormValueKind::Ident && info.Idents)
          if (const auto value = info.Idents->ValueOf(v.Text)) return SetOrdinal(instance, info, property, *value);
        Invalid(property);
      case TPropKind::Enumeration:
        if (v.Kind == TFormValueKind::Ident)
          if (const auto value = info.Names->ValueOf(v.Text)) return SetOrdinal(instance, info, property, *value);
        Invalid(property);
      case TPropKind::Boolean:
        if (v.Kind == TFormValueKind::Ident && SameText(v.Text, L"True")) return info.SetOrd(instance, 1);
        if (v.Kind == TFormValueKind::Ident && SameText(v.Text, L"False")) return info.SetOrd(instance, 0);
        Invalid(property);
      // Elements {a, c} with values 0 and 2 give mask 5; an unknown element or one of value 64 or
      // more fails.
      case TPropKind::Set: {
        if (v.Kind != TFormValueKind::Set) Invalid(property);
        uint64_t mask = 0;
        for (const std::wstring& element : v.Names) {
          const auto value = info.Names->ValueOf(element);
          if (!value || *value >= 64) ParserError(property.Line, L"Invalid set element " + element);
          mask |= uint64_t{1} << *value;
        }
        return info.SetOrd(instance, static_cast<int64_t>(mask));
      }
      case TPropKind::Float:
        if (v.Kind == TFormValueKind::Float) return info.SetFloat(instance, v.Float);
        if (v.Kind == TFormValueKind::Integer) return info.SetFloat(instance, static_cast<double>(v.Integer));
        Invalid(property);
      case TPropKind::String:
        if (v.Kind != TFormValueKind::String) Invalid(property);
        return info.SetStr(instance, v.Text);
      // An Object-kind property takes only a collection value, and only when its sub-object is a
      // TCollection.
      case TPropKind::Object: {
        auto* collection = dynamic_cast<TCollection*>(info.GetSubObject(instance));
        if (v.Kind != TFormValueKind::Collection || !collection) Invalid(property);
        return ReadCollection(collection, v, owner + L"." + property.Name);
      }
      case TPropKind::Component:
        if (v.Kind != TFormValueKind::Ident) Invalid(property);
        // nil clears the reference at once; any other name waits for ResolveFixups.
        if (SameText(v.Text, L"nil")) return void(info.SetSubObject(instance, nullptr));
        fixups_.push_back({instance, &info, v.Text, owner + L"." + property.Name, property.Line});
        return;
      case TPropKind::Method: {
        if (v.Kind != TFormValueKind::Ident) Invalid(property);
        if (SameText(v.Text, L"nil")) return void(info.SetMethod(instance, std::any()));
        // Event handlers are looked up by name on the root; SetMethod returning false means the
        // handler's type does not fit the event.
        const std::any* method = root_->FindMethod(v.Text);
        if (!method) ParserError(property.Line, L"Method " + v.Text + L" not found");
        if (!info.SetMethod(instance, *method))
          ParserError(property.Line, L"Method " + v.Text + L" does not fit event " + property.Name);
        return;
      }
    }
  }

  // Existing items are cleared first, so the description replaces them; EndUpdate runs once on
  // either path.
  void ReadCollection(TCollection* collection, TFormValue& value, const std::wstring& owner) {
    collection->BeginUpdate();
    try {
      collection->Clear();
      for (TFormItem& item : value.Items) {
        TCollectionItem* added = collection->Add();
        for (TFormProperty& p : item.Properties) ReadProperty(added, p, owner);
      }
    } catch (...) {
      collection->EndUpdate();
      throw;
    }
    collection->EndUpdate();
  }

  void ApplyDefined(const TDefinedPropertyFinder& finder, TFormProperty& property) {
    // A binary reader takes precedence over a value reader; if the definition has neither, the
    // value is ignored.
    if (finder.BinaryReader()) {
      if (property.Value.Kind != TFormValueKind::Binary) Invalid(property);
      // Read where the bytes lie, and let them go once read: a stored
      // picture need not stay in memory twice while the rest of the form
      // (its skin among it) loads.
      std::vector<uint8_t> bytes = std::move(property.Value.Bytes);
      // The stream only views the bytes, which stay alive in this block until the reader returns.
      TReadOnlyMemoryStream stream(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
      finder.BinaryReader()(stream);
    } else if (finder.Reader()) {
      finder.Reader()(property.Value);
    }
  }

  // The root is found by its own name; any other name is searched among the components the root
  // owns. A failed assignment reports that the component does not fit.
  void ResolveFixups() {
    for (const TFixup& f : fixups_) {
      TComponent* target = SameText(f.name, root_->Name()) ? root_ : root_->FindComponent(f.name);
      if (!target) ParserError(f.line, L"Component " + f.name + L" not found");
      bool ok = false;
      try {
        ok = f.info->SetSubObject(f.instance, target);
      } catch (const Exception& e) {
        ParserError(f.line, L"Error reading " + f.owner + L": " + e.Message());
      }
      if (!ok) ParserError(f.line, L"Component " + f.name + L" does not fit property " + f.info->Name);
    }
  }

  TComponent* root_;
  std::vector<TComponent*> loaded_;
  std::vector<TFixup> fixups_;
};

}  // namespace

// The description is taken by value because ReadBody empties each child's part as it loads.
void ReadComponent(TComponent* root, TFormObject description) { TLoader(root).Load(description); }

void ReadComponentFromText(TComponent* root, std::wstring_view text) { ReadComponent(root, ParseFormText(text)); }

void ReadComponentFromBytes(TComponent* root, std::string_view bytes) { ReadComponent(root, ParseFormBytes(bytes)); }

void ReadComponentResource(TComponent* root, const std::wstring& resourceName) {
  std::unique_ptr<TStream> stream = OpenResourceStream(resourceName);
  // A description with stored pictures runs to megabytes: read a memory
  // stream's bytes where they lie instead of copying them once more, and
  // let them go once parsed, before the components load. The parsed
  // description is short-lived (ShortLivedAllocations.h).
  TFormObject description;
  // Held in an optional so the scope can end right after parsing and before the components load.
  std::optional<TShortLivedAllocations> parsing(std::in_place);
  if (auto* memory = dynamic_cast<TMemoryStream*>(stream.get())) {
    // Parsing starts at the stream's current position and runs to its end.
    const int64_t position = memory->Position();
    description = ParseFormBytes(std::string_view(reinterpret_cast<const char*>(memory->Memory()) + position,
                                                 static_cast<size_t>(memory->Size() - position)));
  } else if (auto* fixed = dynamic_cast<TReadOnlyMemoryStream*>(stream.get())) {
    // Clamping the position to the size keeps substr from throwing on a position past the end.
    description = ParseFormBytes(fixed->Bytes().substr(static_cast<size_t>(std::min(fixed->Position(), fixed->Size()))));
  } else {
    const std::vector<uint8_t> bytes = stream->ReadRemaining();
    description = ParseFormBytes(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  }
  // The parsing scope ends first, then the stream and its bytes go, so only the parsed description
  // stays while loading.
  parsing.reset();
  stream.reset();
  ReadComponent(root, std::move(description));
}

// The new root is owned by the unique_ptr until loading succeeds, so a failed load deletes it; on
// success the caller gets the pointer.
TComponent* CreateComponentFromText(std::wstring_view text, TComponent* owner) {
  TFormObject description = ParseFormText(text);
  const TClassInfo* info = GetClass(description.ClassName);
  if (!info || !info->Factory) ParserError(description.Line, L"Class " + description.ClassName + L" not found");
  std::unique_ptr<TComponent> root(info->Factory(owner));
  ReadComponent(root.get(), std::move(description));
  return root.release();
}

}  // namespace classlib
