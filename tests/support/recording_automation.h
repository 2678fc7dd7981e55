/*
 * Create hands out an object whose Invoke writes member, kind and arguments as one line into the
 * server's list. Objects returned by Invoke write into that same list, so the order holds across
 * all of them. Each object keeps a reference to its server, which therefore has to outlive it.
 */
#pragma once
// An automation server that records every call it receives, as text, in order; each call that
// asks for a result gets a fresh object of the same kind.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/automation.h"
#include "platform/convert.h"

class RecordingAutomation : public AutomationServers {
 public:
  class Object : public AutomationObject {
   public:
    explicit Object(RecordingAutomation& server) : server_(server) {}
    Variant Invoke(const std::string& member, unsigned kind,
                   const std::vector<Variant>& arguments) override {
      std::string call = member + " " + Kind(kind);
      // A space comes before the first argument and a comma before the others, as in "Cells get
      // I4(2),I4(3)".
      for (size_t i = 0; i < arguments.size(); ++i)
        call += (i == 0 ? " " : ",") + Text(arguments[i]);
      server_.calls.push_back(call);
      // Called after the line is stored, so a call that raises an error here is still in the list.
      if (server_.onCall) server_.onCall(member);
      if (kind & kPropertyPut) return {};
      return Variant::Object(std::make_shared<Object>(server_));
    }

   private:
    static std::string Kind(unsigned kind) {
      std::string text;
      // The kind is a set of flags: a call that is both method and get reads "method|get".
      if (kind & kMethod) text += "method";
      if (kind & kPropertyGet) text += text.empty() ? "get" : "|get";
      if (kind & kPropertyPut) text += text.empty() ? "put" : "|put";
      return text;
    }
    static std::string Text(const Variant& v) {
      switch (v.type) {
        case Variant::Type::Bool:
          return v.boolean ? "Bool(true)" : "Bool(false)";
        case Variant::Type::I1:
          return "I1(" + std::to_string(v.integer) + ")";
        case Variant::Type::I4:
          return "I4(" + std::to_string(v.integer) + ")";
        case Variant::Type::String:
          return "Str(" + Utf8(v.text) + ")";
        case Variant::Type::StringByRef:
          return "Str&(" + Utf8(v.text) + ")";
        default:
          return "?";
      }
    }
    RecordingAutomation& server_;
  };

  std::shared_ptr<AutomationObject> Create(const std::string& progId) override {
    // Noted before the failure, so a refused start can be seen as well.
    created.push_back(progId);
    if (failCreate) throw ERiegenlos("Class not registered");
    auto application = std::make_shared<Object>(*this);
    applications.push_back(application);
    return application;
  }

  bool failCreate = false;
  std::vector<std::string> created, calls;
  // Weak pointers, since a shared one would itself keep the application alive.
  std::vector<std::weak_ptr<AutomationObject>> applications;  // to see them released
  std::function<void(const std::string& member)> onCall;      // may raise the server's error
};
