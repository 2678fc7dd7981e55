/*
 * Answers screen readers through IAccessible in two ways. For a window whose control is an
 * AccessibleSource, AnswerGetObject creates an Accessible, which holds just the handle and
 * presents children as numbers from 1. For other controls, NameForScreenReaders installs
 * NamingProc, which answers WM_GETOBJECT with a Named: the system's object with our name,
 * description and role put in front. Both classes take their reference count from
 * CountedAccessible and are handed out by LresultFromObject, after which the creator gives up its
 * own reference.
 */
#include "platform/win32/win32_accessible.h"

#include <commctrl.h>

#include <atomic>
#include <utility>

#include "platform/win32/win32_support.h"

namespace {

// The reference count and the interfaces every IAccessible of ours answers to.
class CountedAccessible : public IAccessible {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
    if (!object) return E_POINTER;
    // IAccessible derives from IDispatch and that from IUnknown in a single line, so one pointer
    // serves all three ids.
    if (IsEqualIID(id, IID_IUnknown) || IsEqualIID(id, IID_IDispatch) ||
        IsEqualIID(id, kIAccessible)) {
      *object = static_cast<IAccessible*>(this);
      AddRef();
      return S_OK;
    }
    // Accessible keeps the refusal below; Named overrides this and asks the system's object.
    return OtherInterface(id, object);
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because no member may be touched after delete this.
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }

 protected:
  // Virtual because Release deletes through this base, and Named's destructor has to run to
  // release the system's object.
  virtual ~CountedAccessible() = default;
  virtual HRESULT OtherInterface(REFIID, void** object) {
    *object = nullptr;
    return E_NOINTERFACE;
  }

 private:
  // Starts at 1: that reference belongs to whoever wrote new and is given back with Release.
  // Atomic, so that AddRef and Release on different threads lose no count.
  std::atomic<ULONG> references_{1};
};

// An IAccessible over one of our windows. It may outlive the window (a screen reader keeps it):
// it finds the window's source anew for every question and answers nothing once it is gone.
class Accessible final : public CountedAccessible {
 public:
  // The window's client area, or its alert: the last text it had a screen reader told.
  Accessible(HWND hwnd, bool alert) : hwnd_(hwnd), alert_(alert) {}

  // IDispatch: readers call the members directly.
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    // No type information is offered, in keeping with the E_NOTIMPL of the next three methods.
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                   UINT*) override {
    return E_NOTIMPL;
  }

  // IAccessible
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    if (!parent) return E_POINTER;
    *parent = nullptr;
    if (!Source()) return E_FAIL;
    // The parent is the system's own object for the window as a whole, so the tree above the
    // client area needs no code here.
    return CreateStdAccessibleObject(hwnd_, OBJID_WINDOW, IID_IDispatch,
                                     reinterpret_cast<void**>(parent));
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    AccessibleSource* source = Source();
    if (!count) return E_POINTER;
    if (!source) return E_FAIL;
    *count = alert_ ? 0 : source->AccessibleChildCount();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // S_FALSE with a null object tells the caller that the child exists and is to be asked about
    // through this object with its number. CHILDID_SELF is no child, so it is refused like an
    // unknown number.
    return Child(child) > 0 ? S_FALSE : E_INVALIDARG;  // simple elements, no objects of their own
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    AccessibleSource* source = Source();
    if (!name) return E_POINTER;
    *name = nullptr;
    const long id = Child(child);
    if (!source || id < 0) return E_INVALIDARG;
    // A child's number above 0 goes to the source; for the object itself, alert_ decides between
    // the alert's text and the window's name.
    const std::wstring text = id != CHILDID_SELF ? source->ChildName(id)
                              : alert_           ? source->AlertText()
                                                 : source->AccessibleName();
    // The element exists but has no name: the caller gets S_FALSE and the null set above, not an
    // empty string.
    if (text.empty()) return S_FALSE;
    *name = SysAllocString(text.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT, BSTR* value) override {
    if (value) *value = nullptr;
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    return OwnText(child, description, &AccessibleSource::AccessibleDescription, S_FALSE);
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    AccessibleSource* source = Source();
    if (!role) return E_POINTER;
    const long id = Child(child);
    if (!source || id < 0) return E_INVALIDARG;
    role->vt = VT_I4;
    role->lVal = id != CHILDID_SELF ? source->ChildRole(id)
                 : alert_           ? ROLE_SYSTEM_ALERT
                                    : source->AccessibleRole();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    AccessibleSource* source = Source();
    if (!state) return E_POINTER;
    const long id = Child(child);
    if (!source || id < 0) return E_INVALIDARG;
    state->vt = VT_I4;
    // A child's state comes entirely from the source; the window flags below apply to the object
    // itself.
    if (id != CHILDID_SELF) {
      state->lVal = source->ChildState(id);
      return S_OK;
    }
    // The flags add up: a visible but disabled window without the focus reports
    // STATE_SYSTEM_UNAVAILABLE alone, and 0 means nothing special.
    long flags = 0;
    if (!IsWindowVisible(hwnd_)) flags |= STATE_SYSTEM_INVISIBLE;
    if (!IsWindowEnabled(hwnd_)) flags |= STATE_SYSTEM_UNAVAILABLE;
    if (HasFocus()) flags |= STATE_SYSTEM_FOCUSED;
    state->lVal = flags;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT, BSTR* help) override {
    if (help) *help = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT, long* topic) override {
    if (file) *file = nullptr;
    if (topic) *topic = 0;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT, BSTR* shortcut) override {
    if (shortcut) *shortcut = nullptr;
    return S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    AccessibleSource* source = Source();
    if (!focus) return E_POINTER;
    VariantInit(focus);
    if (!source) return E_FAIL;
    // The VARIANT stays VT_EMPTY, which together with S_FALSE says that the focus is neither here
    // nor in a window inside this one.
    if (!HasFocus()) return S_FALSE;
    focus->vt = VT_I4;
    focus->lVal = source->FocusedChild() > 0 ? source->FocusedChild() : CHILDID_SELF;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    AccessibleSource* source = Source();
    if (!selection) return E_POINTER;
    VariantInit(selection);
    // The focused child also stands for the selection. Unlike get_accFocus, this does not ask
    // HasFocus, so the selection is still reported while another window has the focus.
    if (!source || source->FocusedChild() <= 0) return S_FALSE;
    selection->vt = VT_I4;
    selection->lVal = source->FocusedChild();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    // A missing action gives DISP_E_MEMBERNOTFOUND, the same code accDoDefaultAction returns,
    // while a missing description gives S_FALSE.
    return OwnText(child, action, &AccessibleSource::DefaultAction, DISP_E_MEMBERNOTFOUND);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long, VARIANT) override { return DISP_E_MEMBERNOTFOUND; }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    AccessibleSource* source = Source();
    if (!left || !top || !width || !height) return E_POINTER;
    const long id = Child(child);
    if (!source || id < 0) return E_INVALIDARG;
    RECT place;
    if (id == CHILDID_SELF) {
      // Already in screen coordinates, which the caller expects, so only the child's rectangle
      // needs mapping.
      GetWindowRect(hwnd_, &place);
    } else {
      place = source->ChildRect(id);
      // The RECT is mapped as its two corner points. With the client area's origin at (100, 200)
      // on the screen, a cell from (10, 20) to (60, 40) becomes (110, 220) to (160, 240), and 50
      // by 20 is returned.
      MapWindowPoints(hwnd_, HWND_DESKTOP, reinterpret_cast<POINT*>(&place), 2);
    }
    *left = place.left;
    *top = place.top;
    *width = place.right - place.left;
    *height = place.bottom - place.top;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long, VARIANT, VARIANT* end) override {
    if (end) VariantInit(end);
    return DISP_E_MEMBERNOTFOUND;
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    AccessibleSource* source = Source();
    if (!child) return E_POINTER;
    VariantInit(child);
    if (!source) return E_FAIL;
    POINT at = {x, y};
    // The point arrives in screen coordinates, while GetClientRect and ChildRect use those of the
    // client area.
    ScreenToClient(hwnd_, &at);
    RECT area;
    GetClientRect(hwnd_, &area);
    if (!PtInRect(&area, at)) return S_FALSE;
    child->vt = VT_I4;
    child->lVal = CHILDID_SELF;
    // The object itself is the answer until a child contains the point. There is no early exit, so
    // where children overlap the highest number wins. PtInRect leaves out the right and bottom
    // edges: with cells 0 to 50 and 50 to 100, x = 50 hits the second.
    for (long id = 1; id <= source->AccessibleChildCount(); ++id) {
      const RECT cell = source->ChildRect(id);
      if (PtInRect(&cell, at)) child->lVal = id;
    }
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    AccessibleSource* source = Source();
    // Only the object itself can be acted on, not a child, and an empty DefaultAction text means
    // that there is no action.
    if (!source || Child(child) != CHILDID_SELF || source->DefaultAction().empty())
      return DISP_E_MEMBERNOTFOUND;
    source->DoDefaultAction();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT, BSTR) override { return E_NOTIMPL; }

 private:
  AccessibleSource* Source() const {
    // Null if the window is destroyed or its control is no AccessibleSource; dynamic_cast also
    // passes a null pointer through. Callers have to check the result each time and must not store
    // it, since the control may go before this object does.
    return IsWindow(hwnd_) ? dynamic_cast<AccessibleSource*>(Win32Control::Of(hwnd_)) : nullptr;
  }
  bool HasFocus() const {
    // GetFocus sees only windows attached to the calling thread's message queue, so null can also
    // mean that another program has the focus. Focus in a window inside this one counts as ours.
    const HWND focus = GetFocus();
    return focus && (focus == hwnd_ || IsChild(hwnd_, focus));
  }
  // The child a VARIANT names: CHILDID_SELF (0), 1 to the count, or -1 for anything else.
  long Child(const VARIANT& child) const {
    AccessibleSource* source = Source();
    // The type is checked before the value: a VT_EMPTY variant is refused even if its number
    // happens to be 0. A vanished source gives -1 as well.
    if (child.vt != VT_I4 || !source) return -1;
    if (child.lVal == CHILDID_SELF) return CHILDID_SELF;
    // An alert is a single text, so it accepts no child number, matching its child count of 0.
    if (alert_) return -1;
    // The count is asked for anew, so a number handed out earlier may no longer be valid. With 12
    // children, 12 passes and 13 gives -1.
    return child.lVal >= 1 && child.lVal <= source->AccessibleChildCount() ? child.lVal : -1;
  }
  // A text of the object itself (not of a child) as a new string for the caller; `none` when the
  // source is gone or has no such text.
  HRESULT OwnText(const VARIANT& child, BSTR* out, std::wstring (AccessibleSource::*text)() const,
                  HRESULT none) const {
    AccessibleSource* source = Source();
    if (!out) return E_POINTER;
    *out = nullptr;
    if (!source || Child(child) != CHILDID_SELF) return none;
    // The member pointer selects the question, AccessibleDescription or DefaultAction, and the
    // call goes to the source just looked up.
    const std::wstring value = (source->*text)();
    if (value.empty()) return none;
    *out = SysAllocString(value.c_str());
    return S_OK;
  }

  HWND hwnd_;
  bool alert_;
};

// The system's object of a control with the design's name, description and role in front.
class Named final : public CountedAccessible {
 public:
  // Takes over the caller's reference to system without an AddRef of its own; the destructor
  // releases it. The caller must not release it as well.
  Named(IAccessible* system, std::wstring name, std::wstring description, long role)
      : system_(system),
        name_(std::move(name)),
        description_(std::move(description)),
        role_(role) {}
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    return system_->GetTypeInfoCount(count);
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT n, LCID locale, ITypeInfo** info) override {
    return system_->GetTypeInfo(n, locale, info);
  }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID id, LPOLESTR* names, UINT count, LCID locale,
                                          DISPID* ids) override {
    return system_->GetIDsOfNames(id, names, count, locale, ids);
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID member, REFIID id, LCID locale, WORD flags,
                                   DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                                   UINT* wrong) override {
    return system_->Invoke(member, id, locale, flags, parameters, result, exception, wrong);
  }
  HRESULT STDMETHODCALLTYPE get_accParent(IDispatch** parent) override {
    return system_->get_accParent(parent);
  }
  HRESULT STDMETHODCALLTYPE get_accChildCount(long* count) override {
    return system_->get_accChildCount(count);
  }
  HRESULT STDMETHODCALLTYPE get_accChild(VARIANT child, IDispatch** object) override {
    return system_->get_accChild(child, object);
  }
  HRESULT STDMETHODCALLTYPE get_accName(VARIANT child, BSTR* name) override {
    // Falls back to the system's answer for a part of the control, for an empty name_, and for a
    // null pointer. A control given only a description therefore keeps the name the system finds
    // for it.
    if (!name || !Self(child) || name_.empty()) return system_->get_accName(child, name);
    *name = SysAllocString(name_.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accValue(VARIANT child, BSTR* value) override {
    return system_->get_accValue(child, value);
  }
  HRESULT STDMETHODCALLTYPE get_accDescription(VARIANT child, BSTR* description) override {
    // The same rule as for the name, decided separately for the description.
    if (!description || !Self(child) || description_.empty())
      return system_->get_accDescription(child, description);
    *description = SysAllocString(description_.c_str());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accRole(VARIANT child, VARIANT* role) override {
    // A role_ of 0 means that none was given, so the system's role stands.
    if (!role || !Self(child) || !role_) return system_->get_accRole(child, role);
    role->vt = VT_I4;
    role->lVal = role_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_accState(VARIANT child, VARIANT* state) override {
    return system_->get_accState(child, state);
  }
  HRESULT STDMETHODCALLTYPE get_accHelp(VARIANT child, BSTR* help) override {
    return system_->get_accHelp(child, help);
  }
  HRESULT STDMETHODCALLTYPE get_accHelpTopic(BSTR* file, VARIANT child, long* topic) override {
    return system_->get_accHelpTopic(file, child, topic);
  }
  HRESULT STDMETHODCALLTYPE get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override {
    return system_->get_accKeyboardShortcut(child, shortcut);
  }
  HRESULT STDMETHODCALLTYPE get_accFocus(VARIANT* focus) override {
    return system_->get_accFocus(focus);
  }
  HRESULT STDMETHODCALLTYPE get_accSelection(VARIANT* selection) override {
    return system_->get_accSelection(selection);
  }
  HRESULT STDMETHODCALLTYPE get_accDefaultAction(VARIANT child, BSTR* action) override {
    return system_->get_accDefaultAction(child, action);
  }
  HRESULT STDMETHODCALLTYPE accSelect(long flags, VARIANT child) override {
    return system_->accSelect(flags, child);
  }
  HRESULT STDMETHODCALLTYPE accLocation(long* left, long* top, long* width, long* height,
                                        VARIANT child) override {
    return system_->accLocation(left, top, width, height, child);
  }
  HRESULT STDMETHODCALLTYPE accNavigate(long direction, VARIANT start, VARIANT* end) override {
    return system_->accNavigate(direction, start, end);
  }
  HRESULT STDMETHODCALLTYPE accHitTest(long x, long y, VARIANT* child) override {
    return system_->accHitTest(x, y, child);
  }
  HRESULT STDMETHODCALLTYPE accDoDefaultAction(VARIANT child) override {
    return system_->accDoDefaultAction(child);
  }
  HRESULT STDMETHODCALLTYPE put_accName(VARIANT child, BSTR name) override {
    return system_->put_accName(child, name);
  }
  HRESULT STDMETHODCALLTYPE put_accValue(VARIANT child, BSTR value) override {
    return system_->put_accValue(child, value);
  }

 private:
  ~Named() override { system_->Release(); }
  HRESULT OtherInterface(REFIID id, void** object) override {
    // Other interfaces, such as IEnumVARIANT, come directly from the system's object, and calls on
    // them do not pass through Named.
    return system_->QueryInterface(id, object);
  }
  // True only for the control as a whole; its parts, numbered from 1, keep the system's texts and
  // roles.
  static bool Self(const VARIANT& child) { return child.vt == VT_I4 && child.lVal == CHILDID_SELF; }

  IAccessible* system_;
  std::wstring name_, description_;
  long role_;
};

// Belongs to the subclass: allocated in NameForScreenReaders, read at each WM_GETOBJECT for the
// client area, and deleted by NamingProc when the window goes.
struct Naming {
  std::wstring name, description;
  long role;
};

LRESULT CALLBACK NamingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                            DWORD_PTR data) {
  auto* naming = reinterpret_cast<Naming*>(data);
  if (message == WM_NCDESTROY) {
    // WM_NCDESTROY is the last message a window gets. The subclass is removed before its data is
    // deleted, so that NamingProc is not called again with a dangling pointer; the message itself
    // still goes on to DefSubclassProc.
    RemoveWindowSubclass(hwnd, NamingProc, 0);
    delete naming;
  } else if (message == WM_GETOBJECT && static_cast<long>(lParam) == OBJID_CLIENT) {
    // If the system's object cannot be created, control falls through to DefSubclassProc and the
    // control answers as it would without us.
    IAccessible* system = nullptr;
    if (SUCCEEDED(CreateStdAccessibleObject(hwnd, OBJID_CLIENT, kIAccessible,
                                            reinterpret_cast<void**>(&system)))) {
      // The texts are copied, because a reader may hold the Named after the window and its Naming
      // are gone.
      auto* named = new Named(system, naming->name, naming->description, naming->role);
      const LRESULT answer = LresultFromObject(kIAccessible, wParam, named);
      // Drops the reference from new; from here on the object lives as long as others hold it.
      named->Release();
      return answer;
    }
  }
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

}  // namespace

void NameForScreenReaders(HWND hwnd, const std::wstring& name, const std::wstring& description,
                          long role) {
  // With nothing to put in front, the control stays without a subclass and the system's answers
  // stand.
  if (name.empty() && description.empty() && !role) return;
  // NamingProc and the id 0 together identify the subclass; RemoveWindowSubclass must name the
  // same pair. SetWindowSubclass works only from the thread that owns the window.
  SetWindowSubclass(hwnd, NamingProc, 0,
                    reinterpret_cast<DWORD_PTR>(new Naming{name, description, role}));
}

LRESULT AnswerGetObject(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  // Object ids are negative 32-bit numbers, and a 64-bit lParam may arrive with or without sign
  // extension. Cut to long, 0xFFFFFFFC gives -4, OBJID_CLIENT, either way.
  const long object = static_cast<long>(lParam);
  const auto* source = dynamic_cast<AccessibleSource*>(Win32Control::Of(hwnd));
  // 0 means that no object is offered. The client area is answered for whenever there is a source,
  // the alert only while it has a text.
  if (!source || (object != OBJID_CLIENT && (object != OBJID_ALERT || source->AlertText().empty())))
    return 0;
  // Only the handle and the alert flag go in, not the source pointer, so the object may outlive
  // the control.
  auto* accessible = new Accessible(hwnd, object == OBJID_ALERT);
  const LRESULT answer = LresultFromObject(kIAccessible, wParam, accessible);
  accessible->Release();  // LresultFromObject holds its own reference
  return answer;
}
