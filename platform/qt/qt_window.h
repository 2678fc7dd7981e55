#pragma once
// The main window on Qt: one widget for each control of the form, at the design's place and size,
// bound to the control through its peer.
#include <QMainWindow>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/form.h"

class QtWindow : public QMainWindow, public FormPeer {
  Q_OBJECT
 public:
  explicit QtWindow(TForm& form);
  ~QtWindow() override;

  void CloseWindow() override;
  // The form's chords anywhere in the window go to the form, before any widget (a line edit
  // would undo its own text on Ctrl+Z).
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The widget of a control, by the control's name.
  QWidget* Widget(const std::string& name) const { return widgets_.at(name); }
  QWidget* ClientArea() const { return centralWidget(); }

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void CreateMenu();
  std::vector<TStringGrid*> Grids() const;
  // The table whose widget is or holds focus, with its cell editor's state.
  FocusedTable TableOf(QWidget* focus) const;

  TForm& form_;
  std::map<std::string, QWidget*> widgets_;
  std::vector<std::unique_ptr<QObject>> bindings_;
};
