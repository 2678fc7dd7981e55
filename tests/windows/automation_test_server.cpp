// An in-process automation server for the tests: an IDispatch written by hand that knows the
// members the spreadsheet export calls, answers every call that asks for a result with a new
// object of its own, and records each call as text ("Cells get I4(1),I4(2)"), as the recording
// server of the headless tests does. "Fail" raises a server error with a description, "Broken"
// fails with a code the system has no message for.
#include <windows.h>
// After <windows.h>:
#include <oleauto.h>

#include <atomic>
#include <string>

#include "platform/windows/wide.h"

// {6A1E3C52-9B0D-4F7A-8E21-5C3D7B9A0F14}
constexpr CLSID kTestServer = {
    0x6a1e3c52, 0x9b0d, 0x4f7a, {0x8e, 0x21, 0x5c, 0x3d, 0x7b, 0x9a, 0x0f, 0x14}};

namespace {

std::string recorded;
std::atomic<long> liveObjects{0};

// Member names exactly as the export sends them: a name spelt otherwise is unknown.
const wchar_t* const kMembers[] = {L"visible",      L"Workbooks", L"Add",   L"ActiveWorkbook",
                                   L"WorkSheets",   L"Activate",  L"Cells", L"Value",
                                   L"BorderAround", L"Fail",      L"Broken"};
constexpr DISPID kFail = 9, kBroken = 10;

std::string Kind(WORD flags) {
  std::string text;
  if (flags & DISPATCH_METHOD) text += "method";
  if (flags & DISPATCH_PROPERTYGET) text += text.empty() ? "get" : "|get";
  if (flags & DISPATCH_PROPERTYPUT) text += text.empty() ? "put" : "|put";
  return text;
}

std::string Text(const VARIANT& v) {
  const auto text = [](BSTR s) { return Utf8(std::wstring(s ? s : L"", SysStringLen(s))); };
  switch (v.vt) {
    case VT_BOOL:
      return v.boolVal == VARIANT_TRUE ? "Bool(true)" : "Bool(" + std::to_string(v.boolVal) + ")";
    case VT_I1:
      return "I1(" + std::to_string(v.cVal) + ")";
    case VT_I4:
      return "I4(" + std::to_string(v.lVal) + ")";
    case VT_BSTR:
      return "Str(" + text(v.bstrVal) + ")";
    case VT_BSTR | VT_BYREF:
      return "Str&(" + text(*v.pbstrVal) + ")";
    default:
      return "vt" + std::to_string(v.vt);
  }
}

class Object : public IDispatch {
 public:
  Object() { ++liveObjects; }
  virtual ~Object() { --liveObjects; }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *out = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
    *count = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                          DISPID* ids) override {
    if (count != 1) return E_INVALIDARG;
    for (DISPID id = 0; id < DISPID(std::size(kMembers)); ++id)
      if (std::wstring(names[0]) == kMembers[id]) {
        ids[0] = id;
        return S_OK;
      }
    ids[0] = DISPID_UNKNOWN;
    return DISP_E_UNKNOWNNAME;
  }
  HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                   VARIANT* result, EXCEPINFO* exception, UINT*) override {
    if (id < 0 || id >= DISPID(std::size(kMembers))) return DISP_E_MEMBERNOTFOUND;
    std::string call = Utf8(std::wstring(kMembers[id])) + " " + Kind(flags);
    if (params->cNamedArgs != 0 &&
        !(params->cNamedArgs == 1 && params->rgdispidNamedArgs[0] == DISPID_PROPERTYPUT))
      call += "(named)";
    for (UINT i = 0; i < params->cArgs; ++i)  // the arguments come last first
      call += (i == 0 ? " " : ",") + Text(params->rgvarg[params->cArgs - 1 - i]);
    recorded += call + "\n";
    if (id == kFail) {
      exception->bstrDescription = SysAllocString(L"Die Zelle gehört Jörg.");
      return DISP_E_EXCEPTION;
    }
    if (id == kBroken) return MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x7A11);
    if (result) {
      VariantInit(result);
      result->vt = VT_DISPATCH;
      result->pdispVal = new Object;
    }
    return S_OK;
  }

 private:
  std::atomic<ULONG> references_{1};
};

class Factory : public IClassFactory {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override {
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
      *out = static_cast<IClassFactory*>(this);
      return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }  // lives as long as the library
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown* outer, REFIID iid, void** out) override {
    if (outer) return CLASS_E_NOAGGREGATION;
    Object* object = new Object;
    const HRESULT result = object->QueryInterface(iid, out);
    object->Release();
    return result;
  }
  HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

Factory factory;

}  // namespace

extern "C" {

HRESULT STDAPICALLTYPE DllGetClassObject(REFCLSID id, REFIID iid, void** out) {
  if (id != kTestServer) return CLASS_E_CLASSNOTAVAILABLE;
  return factory.QueryInterface(iid, out);
}

HRESULT STDAPICALLTYPE DllCanUnloadNow() {
  return S_FALSE;  // the tests read the record after the objects are gone
}

// What the tests read: the calls so far, one per line, and how many objects are alive.
const char* RecordedCalls() {
  return recorded.c_str();
}

void ClearRecordedCalls() {
  recorded.clear();
}

long LiveObjects() {
  return liveObjects;
}
}
