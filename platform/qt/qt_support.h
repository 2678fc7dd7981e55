#pragma once
// What every widget binding shares.
#include <QColor>
#include <QWidget>
#include <cstdint>

#include "platform/components.h"

// The key code the component model uses for a Qt key.
uint16_t VirtualKey(int qtKey);

QColor ToQColor(TColor color);

// Visible, enabled and hint of a control onto its widget.
void SyncControl(QWidget& widget, const TControl& control);

// Place, font, right-to-left layout and the screen reader's texts, fixed by the design.
void ApplyLayout(QWidget& widget, const TControl& control);
