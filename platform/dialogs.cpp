#include "platform/dialogs.h"

#include "platform/application.h"

bool TFileDialog::Execute() {
  return Application().ExecuteFileDialog(*this);
}
