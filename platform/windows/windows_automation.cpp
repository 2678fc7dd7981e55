/*
 * Calls COM objects by member name, without their type libraries. Create turns a programmatic
 * identifier into a DispatchObject; its Invoke looks the name up, converts the arguments through
 * DispatchArguments and makes the call. An object in the result comes back as a new
 * DispatchObject, so calls can be chained, while any other result is dropped for an empty Variant.
 * Failures leave as exceptions. COM runs between the constructor and destructor of
 * WindowsAutomation, so the objects must be released before it goes.
 */
#include <windows.h>
// After <windows.h>:
#include <oleauto.h>

#include "platform/windows/wide.h"
#include "platform/windows/windows_automation.h"

namespace {

// Only failure codes throw; S_FALSE and other success codes pass.
void Check(HRESULT result) {
  if (FAILED(result)) throw EOSError(static_cast<int>(result));
}

// A call's arguments as IDispatch takes them: VARIANTs, last first, and the strings they hold,
// which live as long as the arguments do.
class DispatchArguments {
 public:
  explicit DispatchArguments(const std::vector<Variant>& arguments) : variants_(arguments.size()) {
    strings_.reserve(arguments.size());  // VT_BYREF points into it: it must not move
    // For the arguments a, b, c the array holds c, b, a: i = 0 takes arguments[2].
    for (size_t i = 0; i < arguments.size(); ++i)
      Convert(arguments[arguments.size() - 1 - i], variants_[i]);
  }
  ~DispatchArguments() {
    // The strings are freed here alone; clearing the VARIANTs as well would free them twice. A
    // server that replaces a by-reference string writes into this vector, so the new one is freed.
    for (BSTR string : strings_) SysFreeString(string);
  }
  DispatchArguments(const DispatchArguments&) = delete;
  DispatchArguments& operator=(const DispatchArguments&) = delete;
  VARIANT* Data() { return variants_.data(); }
  UINT Count() const { return static_cast<UINT>(variants_.size()); }

 private:
  void Convert(const Variant& from, VARIANT& to) {
    VariantInit(&to);
    switch (from.type) {
      case Variant::Type::Bool:
        to.vt = VT_BOOL;
        // VARIANT_TRUE is -1, so a plain 1 would not equal it.
        to.boolVal = from.boolean ? VARIANT_TRUE : VARIANT_FALSE;
        break;
      case Variant::Type::I1:
        to.vt = VT_I1;
        // Keeps the low eight bits: 300 becomes 44.
        to.cVal = static_cast<CHAR>(from.integer);
        break;
      case Variant::Type::I4:
        to.vt = VT_I4;
        to.lVal = from.integer;
        break;
      case Variant::Type::String:
      case Variant::Type::StringByRef:
        // The length is passed along, so a null character inside the text does not cut it short.
        strings_.push_back(SysAllocStringLen(reinterpret_cast<const OLECHAR*>(from.text.data()),
                                             static_cast<UINT>(from.text.size())));
        if (from.type == Variant::Type::String) {
          to.vt = VT_BSTR;
          to.bstrVal = strings_.back();
        } else {
          to.vt = VT_BSTR | VT_BYREF;
          to.pbstrVal = &strings_.back();
        }
        break;
      // Other types stay VT_EMPTY, as VariantInit left them.
      default:
        break;
    }
  }

  std::vector<VARIANT> variants_;
  std::vector<BSTR> strings_;
};

class DispatchObject : public AutomationObject {
 public:
  explicit DispatchObject(IDispatch* dispatch) : dispatch_(dispatch) {}  // takes the reference
  ~DispatchObject() override { dispatch_->Release(); }

  Variant Invoke(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments) override {
    std::wstring name = Wide(member);
    LPOLESTR names[] = {name.data()};
    DISPID id = 0;
    // Every failure of the lookup, not just an unknown name, is reported as an unsupported member.
    if (FAILED(dispatch_->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id)))
      throw EUnsupportedMember(member);

    DispatchArguments args(arguments);
    // IDispatch expects the new value of a property as an argument named DISPID_PROPERTYPUT, with
    // named arguments first in the array. The reversed order puts the last argument there, so the
    // value must come last in the list.
    DISPID named = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.Data(), nullptr, args.Count(), 0};
    if (kind & kPropertyPut) {
      params.rgdispidNamedArgs = &named;
      params.cNamedArgs = 1;
    }
    VARIANT result;
    VariantInit(&result);
    EXCEPINFO exception{};
    const HRESULT status =
        dispatch_->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, static_cast<WORD>(kind), &params,
                          (kind & kPropertyPut) ? nullptr : &result, &exception, nullptr);
    if (status == DISP_E_EXCEPTION) {
      const std::u16string description(
          exception.bstrDescription ? reinterpret_cast<const char16_t*>(exception.bstrDescription)
                                    : u"");
      // The caller owns these strings; the description has been copied above. SysFreeString
      // accepts null.
      SysFreeString(exception.bstrDescription);
      SysFreeString(exception.bstrSource);
      SysFreeString(exception.bstrHelpFile);
      throw ERiegenlos(Utf8(description));  // the server's own description
    }
    Check(status);
    Variant value;
    if (result.vt == VT_DISPATCH && result.pdispVal) {
      // VariantClear below releases the reference held by the result, so the new DispatchObject
      // needs one of its own.
      result.pdispVal->AddRef();
      value = Variant::Object(std::make_shared<DispatchObject>(result.pdispVal));
    }
    VariantClear(&result);
    return value;
  }

 private:
  IDispatch* dispatch_;
};

}  // namespace

WindowsAutomation::WindowsAutomation() {
  CoInitialize(nullptr);
}

WindowsAutomation::~WindowsAutomation() {
  CoUninitialize();
}

std::shared_ptr<AutomationObject> WindowsAutomation::Create(const std::string& progId) {
  CLSID id;
  const std::wstring name = Wide(progId);
  // An unregistered identifier ends here with EOSError, before any server is started.
  Check(CLSIDFromProgID(name.c_str(), &id));
  IDispatch* dispatch = nullptr;
  Check(CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                         reinterpret_cast<void**>(&dispatch)));
  // The reference from CoCreateInstance passes to the DispatchObject, whose destructor releases
  // it.
  return std::make_shared<DispatchObject>(dispatch);
}
