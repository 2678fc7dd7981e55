/*
 * Turns Qt's keys and modifiers into the program's codes, and the program's colours, control
 * states and layouts into Qt's. The layout scale is a property of the top-level window and has to
 * be set before ApplyLayout runs on the widgets inside. SyncControl stores a control's own
 * visibility on its widget; ShowUncovered works out from that and the geometry which siblings
 * show, so it runs again after a change of either.
 */
#include "platform/qt/qt_support.h"

#include <algorithm>

#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include "platform/application.h"
#include "platform/form.h"
#include "platform/keys.h"

unsigned Modifiers(Qt::KeyboardModifiers held) {
  return (held & Qt::ShiftModifier ? ssShift : 0) | (held & Qt::ControlModifier ? ssCtrl : 0) |
         (held & Qt::AltModifier ? ssAlt : 0);
}

// Returns 0 for a key that has no code here.
uint16_t VirtualKey(int qtKey) {
  if ((qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) || (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z))
    return static_cast<uint16_t>(qtKey);  // same codes as ASCII
  switch (qtKey) {
    case Qt::Key_Backspace:
      return 8;
    case Qt::Key_Tab:
    // Qt reports Shift+Tab as a key of its own; the Shift is found in the modifiers.
    case Qt::Key_Backtab:
      return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return 13;
    case Qt::Key_Shift:
      return 16;
    case Qt::Key_Control:
      return 17;
    case Qt::Key_Alt:
      return 18;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_PageUp:
      return 33;
    case Qt::Key_PageDown:
      return 34;
    case Qt::Key_End:
      return 35;
    case Qt::Key_Home:
      return 36;
    case Qt::Key_Left:
      return kKeyLeft;
    case Qt::Key_Up:
      return 38;
    case Qt::Key_Right:
      return kKeyRight;
    case Qt::Key_Down:
      return 40;
    case Qt::Key_Insert:
      return 45;
    case Qt::Key_Delete:
      return 46;
    case Qt::Key_F11:
      return kKeyF11;
    default:
      return 0;
  }
}

QColor ToQColor(TColor color) {
  if (color == clBtnFace) return QApplication::palette().color(QPalette::Window);
  return QColor(RedOf(color), GreenOf(color), BlueOf(color));
}

namespace {
constexpr char kShown[] = "riegenlosShown";  // a control's own visibility, on its widget

// Shows a parent's controls that are visible and not covered (ShowingSiblings); a child widget
// that is no control of ours keeps its state and covers what lies under it.
void ShowUncovered(QWidget& parent) {
  // Both lists run in step: entry i of each is the same widget.
  std::vector<QWidget*> children;
  std::vector<TSibling> siblings;
  const QObjectList& stacked = parent.children();  // the topmost last
  for (auto object = stacked.rbegin(); object != stacked.rend(); ++object) {
    auto* child = qobject_cast<QWidget*>(*object);
    // A dialog owned by the parent is among its children too, but takes no place inside it.
    if (!child || child->isWindow()) continue;
    // The control's own wish, not the widget's present state: a covered widget is hidden, and
    // reading that back would keep it hidden once uncovered.
    const QVariant shown = child->property(kShown);
    const QRect place = child->geometry();
    children.push_back(child);
    siblings.push_back({.place = {place.x(), place.y(), place.width(), place.height()},
                        .visible = shown.isValid() ? shown.toBool() : child->isVisibleTo(&parent)});
  }
  const std::vector<bool> showing = ShowingSiblings(siblings);
  // Applied only after all siblings are judged, so no result depends on a widget already switched.
  for (std::size_t i = 0; i < children.size(); ++i)
    if (children[i]->property(kShown).isValid()) children[i]->setVisible(showing[i]);
}
}  // namespace

void SyncControl(QWidget& widget, const TControl& control) {
  // Stored first, because ShowUncovered reads it; the whole parent is judged, as this change may
  // cover or uncover siblings.
  widget.setProperty(kShown, control.Visible());
  if (QWidget* parent = widget.parentWidget())
    ShowUncovered(*parent);
  else
    widget.setVisible(control.Visible());
  widget.setEnabled(control.Enabled());
  widget.setToolTip(control.ShowHint() ? QString::fromStdString(control.Hint()) : QString());
  // A control the design names not is named by its caption, as a screen reader reads it.
  if (control.layout.accessibleName.empty())
    widget.setAccessibleName(QString::fromStdString(control.Caption()));
}

namespace {
constexpr char kLayoutDpi[] = "riegenlosLayoutDpi";  // a property of the top-level window
}  // namespace

int LayoutDpi(const QWidget& widget) {
  const QVariant dpi = widget.window()->property(kLayoutDpi);
  return dpi.isValid() ? dpi.toInt() : kDesignDpi;
}

void SetLayoutDpi(QWidget& window, int dpi) {
  window.setProperty(kLayoutDpi, dpi);
}

namespace {
// The width a caption may take: a radio button's circle takes its share.
int CaptionRoom(const QWidget& widget, const QString& caption) {
  if (!qobject_cast<const QRadioButton*>(&widget)) return widget.width();
  QStyleOptionButton option;
  option.initFrom(&widget);
  option.text = caption;
  return widget.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &widget).width();
}
}  // namespace

int TextRowHeight(const QFont& font) {
  const QFontMetrics metrics(font);
  // For example, with ascent 17 and descent 4, ink from 20 above the baseline to 5 below gives
  // above = 3 and below = 1, so the row is 21 + 4 + 2 * 3 = 31 high. The larger excess counts
  // twice, which leaves vertically centred text the same room on both sides.
  const QRect ink = metrics.tightBoundingRect(QStringLiteral("ÄÖÜÅÉÇÑgjpqy"));  // y from baseline
  const int above = std::max(0, -ink.top() - metrics.ascent());
  const int below = std::max(0, ink.bottom() + 1 - metrics.descent());
  return metrics.height() + 4 + 2 * std::max(above, below);
}

void ApplyLayout(QWidget& widget, const TControl& control) {
  const int dpi = LayoutDpi(widget);
  const TRect& r = control.layout.bounds;
  widget.setGeometry(Scaled(r.left, dpi), Scaled(r.top, dpi), Scaled(r.width, dpi),
                     Scaled(r.height, dpi));
  // The new place may cover or uncover siblings.
  if (QWidget* parent = widget.parentWidget()) ShowUncovered(*parent);
  if (control.layout.rightToLeft) widget.setLayoutDirection(Qt::RightToLeft);
  const TFont& f = control.layout.font;
  if (f.height <= 0 && dpi != kDesignDpi) {  // the desktop's font, in points or in pixels
    // pointSizeF() is not positive for a font sized in pixels, so the unit in use is the one
    // scaled.
    QFont font = widget.font();
    if (font.pointSizeF() > 0)
      font.setPointSizeF(font.pointSizeF() * dpi / kDesignDpi);
    else
      font.setPixelSize(std::max(1, Scaled(font.pixelSize(), dpi)));
    widget.setFont(font);
  }
  if (f.height > 0) {
    QFont font(QString::fromStdString(f.name));
    font.setPixelSize(Scaled(f.height, dpi));
    // The fitting measures against the widget's width, so the geometry has to be set by now.
    const QString caption = QString::fromStdString(control.Caption());
    if (!caption.isEmpty()) {
      // A stretch factor is absolute (100: a normal face); the narrow face is at its own already.
      QFont normal = font;
      normal.setStretch(QFont::Unstretched);
      const auto width = [&caption](const QFont& f) {
        return QFontMetrics(f).horizontalAdvance(caption);
      };
      // The face's own width in percent of the normal one: 80 pixels against 100 give 80. The
      // lower bound of 1 avoids a division by zero for a caption without width.
      const int own = width(font) * QFont::Unstretched / std::max(width(normal), 1);
      const auto stretched = [&font, own](int percent) {
        QFont narrower = font;
        // With own = 80, 90 percent becomes a stretch of 72; a plain 90 would widen the face. At
        // 100 the font stays untouched.
        if (percent < 100) narrower.setStretch(own * percent / 100);
        return narrower;
      };
      font = stretched(FittingLetterWidth(CaptionRoom(widget, caption),
                                          [&](int percent) { return width(stretched(percent)); }));
    }
    widget.setFont(font);
  }
  // A negative tab order takes the widget out of the Tab chain and also keeps a click from
  // focusing it.
  if (control.layout.tabOrder < 0) widget.setFocusPolicy(Qt::NoFocus);
  // Replaces a name taken from the caption; SyncControl leaves this one alone on later changes.
  if (!control.layout.accessibleName.empty())
    widget.setAccessibleName(QString::fromStdString(control.layout.accessibleName));
  if (!control.layout.accessibleDescription.empty())
    widget.setAccessibleDescription(QString::fromStdString(control.layout.accessibleDescription));
}
