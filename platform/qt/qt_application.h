#pragma once
// The application's modal boxes and keyboard state on Qt.
#include <QObject>
#include <QTranslator>

#include "platform/application.h"
#include "platform/services.h"

// Posted tasks run from Qt's event loop; an error that leaves one goes to the error report.
class QtEventLoop : public EventLoop {
 public:
  void Post(std::function<void()> task) override;
};

class QtApplicationPeer : public QObject, public ApplicationPeer {
  Q_OBJECT
 public:
  // Sets up the toolkit for the window: fonts, icon, the keyboard state, German texts in the
  // standard dialogs and menus (Qt's own translation, where installed); binds to Application().
  QtApplicationPeer();
  ~QtApplicationPeer() override;
  Answer ShowErrorReport(const std::string& caption, const std::string& text) override;
  void ShowMessage(const std::string& caption, const std::string& text) override;
  bool ExecuteFileDialog(TFileDialog& dialog) override;
  void ShowModal(TForm& form) override;
  void DiscardInput() override;
  void KeepAlive() override;
  std::string ClipboardText() override;
  void SetClipboard(const ClipboardContent& content) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SpeakGerman();

  QTranslator german_;
  bool germanLoaded_ = false;
  bool discarding_ = false;
};
