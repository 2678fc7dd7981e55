#pragma once
#include "platform/services.h"

// The per-user open-with list of the .liste extension in the registry.
class WindowsOpenWith : public OpenWithRegistration {
 public:
  void Register() override;
};
