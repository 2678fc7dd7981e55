#pragma once
// The file dialogs. Execute shows the dialog modally through the toolkit.
#include <string>

#include "platform/components.h"

class TFileDialog : public TComponent {
 public:
  enum class Kind { Open, Save };
  TFileDialog(TComponent* owner, std::string name, Kind kind)
      : TComponent(owner, std::move(name)), kind_(kind) {}

  Kind DialogKind() const { return kind_; }
  // "Description|pattern", as "Gruppe|*.liste".
  std::string filter;
  std::string initialDir;
  bool overwritePrompt = false;
  // The extension of the filter's first pattern ("liste" for "Gruppe|*.liste"), which the save
  // dialog gives a name typed without one; empty when that pattern names none.
  std::string DefaultExtension() const;
  // The chosen file, after Execute returned true.
  std::string fileName;

  // Returns true when the teacher chose a file, false when the dialog was cancelled.
  bool Execute();
  // What the last Execute returned.
  bool Confirmed() const { return confirmed_; }

 private:
  Kind kind_;
  bool confirmed_ = false;
};

class TOpenDialog : public TFileDialog {
 public:
  TOpenDialog(TComponent* owner, std::string name)
      : TFileDialog(owner, std::move(name), Kind::Open) {}
};

class TSaveDialog : public TFileDialog {
 public:
  TSaveDialog(TComponent* owner, std::string name)
      : TFileDialog(owner, std::move(name), Kind::Save) {}
};
