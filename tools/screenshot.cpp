// Renders the README's pictures into PNG files: the main window with a drawn result, the
// Tafelansicht of a full class at a screen size (it also prints the name height it chose), or
// the rules dialog with a few rules.
//   screenshot OUTPUT.png
//   screenshot --board OUTPUT.png WIDTH HEIGHT
//   screenshot --rules OUTPUT.png
#include <QApplication>
#include <QPixmap>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/unit1.h"
#include "draw/rules_form.h"
#include "platform/qt/board_view.h"
#include "platform/qt/qt_application.h"
#include "platform/qt/qt_window.h"
#include "tools/example_class.h"

int main(int argc, char** argv) {
  const bool board = argc == 5 && std::strcmp(argv[1], "--board") == 0;
  const bool rules = argc == 3 && std::strcmp(argv[1], "--rules") == 0;
  if (argc != 2 && !board && !rules) {
    std::fprintf(stderr,
                 "usage: %s OUTPUT.png | --board OUTPUT.png WIDTH HEIGHT | --rules OUTPUT.png\n",
                 argv[0]);
    return 2;
  }
  QApplication qapp(argc, argv);
  Application().SetTitle("Riegenlos");
  QtApplicationPeer toolkit;
  TForm1 form;
  QtWindow window(form);
  if (rules) {
    DrawExampleClass(form);
    ClassRules example;
    example.rules = {{RuleKind::kApart, {"Ben", "Emil"}},
                     {RuleKind::kTogether, {"Clara", "Greta"}},
                     {RuleKind::kApart, {"Jonas", "Zoë"}}};  // not in this class: greyed
    example.newPartners = true;
    TRulesForm dialog(example, form.ClassNames(), form.DrawnGroupSizes(), "");
    bool saved = false;
    QTimer::singleShot(0, [&] {
      QWidget* shown = QApplication::activeModalWidget();
      saved = shown && shown->grab().save(argv[2]);
      dialog.SetModalResult(mrCancel);
    });
    window.show();
    dialog.ShowModal();
    return saved ? 0 : 1;
  }
  if (!board) {
    DrawExampleClass(form);
    window.show();
    QApplication::processEvents();
    return window.grab().save(argv[1]) ? 0 : 1;
  }
  DrawFullClass(form);
  BoardView view(form.Board);
  view.resize(std::atoi(argv[3]), std::atoi(argv[4]));
  view.show();
  QApplication::processEvents();
  std::printf("name height %d px, caption %d px\n", view.NameSize(), view.CaptionSize());
  return view.grab().save(argv[2]) ? 0 : 1;
}
