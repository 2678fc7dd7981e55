#pragma once
// Late-bound automation: values, object references on which members are called by name, and the
// service that creates an object from a programmatic identifier. On Windows this is COM's
// IDispatch; elsewhere a server of ours answers the same calls.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/errors.h"

class AutomationObject;

// What one call passes or returns.
struct Variant {
  enum class Type { Empty, Bool, I1, I4, String, StringByRef, Object };
  Type type = Type::Empty;
  bool boolean = false;
  int32_t integer = 0;    // I1 and I4
  std::u16string text{};  // String and StringByRef
  std::shared_ptr<AutomationObject> object{};

  static Variant Bool(bool value) { return {.type = Type::Bool, .boolean = value}; }
  static Variant I1(int8_t value) { return {.type = Type::I1, .integer = value}; }
  static Variant I4(int32_t value) { return {.type = Type::I4, .integer = value}; }
  static Variant StringByRef(std::u16string value) {
    return {.type = Type::StringByRef, .text = std::move(value)};
  }
  static Variant Object(std::shared_ptr<AutomationObject> value) {
    return {.type = Type::Object, .object = std::move(value)};
  }
};

// The call kinds, as IDispatch numbers them; a call may combine them.
enum CallKind : unsigned {
  kMethod = 1,
  kPropertyGet = 2,
  kPropertyPut = 4,
};

class AutomationObject {
 public:
  virtual ~AutomationObject() = default;
  // Calls the member by its name with positional arguments, first to last. Raises
  // EUnsupportedMember for a name the object does not know, or the server's own error.
  virtual Variant Invoke(const std::string& member, unsigned kind,
                         const std::vector<Variant>& arguments) = 0;
};

// "Method '%s' is not supported by automation object".
class EUnsupportedMember : public ERiegenlos {
 public:
  explicit EUnsupportedMember(const std::string& member)
      : ERiegenlos("Method '" + member + "' is not supported by automation object") {}
};

// A call on an empty reference.
class EVariantError : public ERiegenlos {
 public:
  EVariantError() : ERiegenlos("Invalid variant operation") {}
};

// A late-bound reference: empty, or an object that stays alive while a reference holds it.
class OleVariant {
 public:
  OleVariant() = default;
  explicit OleVariant(std::shared_ptr<AutomationObject> object) : object_(std::move(object)) {}
  // Raises EVariantError on an empty reference, and whatever the object raises.
  Variant Call(const std::string& member, unsigned kind,
               const std::vector<Variant>& arguments = {}) const;
  // A call whose result is an object reference.
  OleVariant Get(const std::string& member, unsigned kind,
                 const std::vector<Variant>& arguments = {}) const;

 private:
  std::shared_ptr<AutomationObject> object_;
};

// Creates an application object from a programmatic identifier ("Excel.Application").
class AutomationServers {
 public:
  virtual ~AutomationServers() = default;
  // Raises an error with the system's message when the object cannot be created.
  virtual std::shared_ptr<AutomationObject> Create(const std::string& progId) = 0;
};
