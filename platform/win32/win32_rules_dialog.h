#pragma once
// "Regeln für die Gruppen" on Win32, a dialog of our own controls at the window's DPI: the
// present learners in a list where Space or a click ticks them, "getrennt" and "zusammen", the
// rules with "Entfernen", "Neue Partner", "Alle Regeln löschen", OK and Abbrechen. The editing is
// RulesEditor's. Modal: the window below takes no input meanwhile.
#include <windows.h>

#include <optional>

#include "platform/rules.h"

// The rules on OK; nothing on Abbrechen, Esc or the close button.
std::optional<GroupRules> ShowRulesDialog(HWND owner, RulesEditor editor);
