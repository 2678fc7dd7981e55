#pragma once
// One widget class for each kind of control. Each mirrors its control and never owns state: the
// control tells it of every change through the peer, and user input goes back through the
// control's User... entry points.
#include <QWidget>
#include <map>
#include <string>

#include "platform/components.h"
#include "platform/form.h"

// The widget for a control, bound to it, at the design's place. A kind of control without a
// widget class is a fault of the program: std::logic_error.
QWidget* CreateControlWidget(TControl& control, QWidget* parent);
// The widgets of every control of a form inside its client area, by the controls' names, in the
// form's tab order.
std::map<std::string, QWidget*> CreateFormWidgets(const TForm& form, QWidget& client);
