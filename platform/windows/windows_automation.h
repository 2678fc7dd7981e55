#pragma once
// Late-bound automation through COM: IDispatch objects created from a programmatic identifier.
#include "platform/automation.h"

class WindowsAutomation : public AutomationServers {
 public:
  WindowsAutomation();            // CoInitialize, on the user-interface thread
  ~WindowsAutomation() override;  // CoUninitialize
  WindowsAutomation(const WindowsAutomation&) = delete;
  WindowsAutomation& operator=(const WindowsAutomation&) = delete;
  // CLSIDFromProgID, then CoCreateInstance in an in-process or local server, as IDispatch.
  std::shared_ptr<AutomationObject> Create(const std::string& progId) override;
};
