#pragma once
// Late-bound automation through COM: IDispatch objects created from a programmatic identifier.
#include "platform/automation.h"

class ComAutomation : public AutomationServers {
 public:
  ComAutomation();            // CoInitialize, on the user-interface thread
  ~ComAutomation() override;  // CoUninitialize
  ComAutomation(const ComAutomation&) = delete;
  ComAutomation& operator=(const ComAutomation&) = delete;
  // CLSIDFromProgID, then CoCreateInstance in an in-process or local server, as IDispatch.
  std::shared_ptr<AutomationObject> Create(const std::string& progId) override;
};
