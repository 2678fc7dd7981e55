#pragma once
// What every widget binding shares.
#include <QColor>
#include <QWidget>
#include <cstdint>

#include "platform/components.h"

// The key code the component model uses for a Qt key.
uint16_t VirtualKey(int qtKey);
// The modifier keys held, as the component model's flags (ssShift, ssCtrl, ssAlt).
unsigned Modifiers(Qt::KeyboardModifiers held);

QColor ToQColor(TColor color);

// Visible, enabled and hint of a control onto its widget.
void SyncControl(QWidget& widget, const TControl& control);

// The scale a window's design is laid out at, in dots per inch (kDesignDpi: as designed). A
// window too large for its screen is laid out smaller (FittingDpi); its widgets ask their window.
int LayoutDpi(const QWidget& widget);
void SetLayoutDpi(QWidget& window, int dpi);

// Place, font, right-to-left layout and the screen reader's texts, fixed by the design and scaled
// to the window's layout.
void ApplyLayout(QWidget& widget, const TControl& control);

// The height of a row or list item that shows a line in the font whole: the font's line with a
// little room, and never less than the ink of accented capitals and of descenders, centred as a
// line is. A face's metrics may leave the accents out: Debian 13's Liberation Sans Narrow sets
// USE_TYPO_METRICS, and Qt 6.8 then reports 12 px for the 13-px face, which cut "Ö" to "O".
int TextRowHeight(const QFont& font);
