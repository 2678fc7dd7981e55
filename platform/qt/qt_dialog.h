#pragma once
// A form of the program as a modal dialog on Qt: its controls' widgets at the design's places, at
// the owner's layout scale, until the form sets its modal result.
#include <QWidget>

#include "platform/form.h"

void ShowFormModally(TForm& form, QWidget* owner);
