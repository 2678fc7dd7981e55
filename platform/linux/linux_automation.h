#pragma once
// "Excel.Application" on Linux: a spreadsheet application of our own, in the process, answering
// the automation calls of the spreadsheet export. Each workbook becomes an .xlsx file
// (libxlsxwriter) in a fresh folder under the temporary folder, and opens in the desktop's
// default application for .xlsx once the handler that filled it has returned to the event loop.
// Folders of earlier exports that nothing has touched for a day are removed then.
#include <memory>
#include <string>

#include "platform/automation.h"
#include "platform/services.h"

constexpr const char* kXlsxType =
    "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

class LinuxAutomation : public AutomationServers {
 public:
  LinuxAutomation(Processes& processes, EventLoop& loop) : processes_(processes), loop_(loop) {}
  // Only "Excel.Application", and only where the desktop has an application for .xlsx: without
  // one the workbook could not be shown, as on a Windows without Excel.
  std::shared_ptr<AutomationObject> Create(const std::string& progId) override;

 private:
  Processes& processes_;
  EventLoop& loop_;
};
