/*
 * Shows a file dialog through the application and derives the default extension from its filter.
 */
#include "platform/dialogs.h"

#include "platform/application.h"

bool TFileDialog::Execute() {
  confirmed_ = Application().ExecuteFileDialog(*this);
  return confirmed_;
}

std::string TFileDialog::DefaultExtension() const {
  const size_t bar = filter.find('|');
  if (bar == std::string::npos) return "";
  // Without a further separator the count becomes huge, and substr takes the rest.
  const std::string pattern = filter.substr(bar + 1, filter.find_first_of(";|", bar + 1) - bar - 1);
  return pattern.starts_with("*.") ? pattern.substr(2) : "";
}
