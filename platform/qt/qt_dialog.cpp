/*
 * Runs a form as a modal dialog: the constructor sets up the window and has the controls' widgets
 * created, then exec() blocks until the form, through its peer, ends the dialog with its modal
 * result.
 */
#include "platform/qt/qt_dialog.h"

#include <QDialog>
#include <QPalette>
#include <map>
#include <string>

#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_support.h"

namespace {
class FormDialog : public QDialog, public FormPeer {
 public:
  FormDialog(TForm& form, QWidget* owner) : QDialog(owner), form_(form) {
    setObjectName(QString::fromStdString(form.Name()));
    setWindowTitle(QString::fromStdString(form.caption));
    setAccessibleName(windowTitle());
    // Set before the widgets are created, since their layout reads the scale from this window.
    SetLayoutDpi(*this, owner ? LayoutDpi(*owner) : kDesignDpi);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ToQColor(form.color));
    setPalette(colours);
    const std::map<std::string, QWidget*> widgets = CreateFormWidgets(form, *this);
    const int dpi = LayoutDpi(*this);
    setFixedSize(Scaled(form.clientWidth, dpi), Scaled(form.clientHeight, dpi));
    // The teacher starts at the first control of the tab order.
    for (TControl* control : form.TabOrder())
      if (control->Visible() && control->Enabled()) {
        widgets.at(control->Name())->setFocus();
        break;
      }
    // Bound last, so the form reaches a dialog whose widgets all exist.
    form_.SetPeer(this);
  }
  ~FormDialog() override { form_.SetPeer(nullptr); }

  // done() ends exec() directly, past the overridden reject(), which by itself leaves the dialog
  // open.
  void CloseWindow() override { done(form_.ModalResult()); }
  // Esc and the close button ask the form, as the main window's close button does.
  void reject() override { form_.UserCloseRequest(); }

 private:
  TForm& form_;
};
}  // namespace

void ShowFormModally(TForm& form, QWidget* owner) {
  FormDialog dialog(form, owner);
  dialog.exec();
}
