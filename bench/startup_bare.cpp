// The yardstick for the start-up: a plain Qt program with a window of the same size and a similar
// set of widgets (two tables, buttons, a field, radio buttons, panels, a scaled SVG picture, a
// menu bar), the same condensed font and window icon, ending at its first frame.
#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardItemModel>
#include <QSvgWidget>
#include <QTableView>

#include "first_frame.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // Registers the compiled-in files before the first ":/" path is opened; resources linked from a
  // static library may otherwise be missing.
  Q_INIT_RESOURCE(resources);
  QApplication::setWindowIcon(QIcon(":/pictures/icon.svg"));
  // Takes effect only where "Arial Narrow" is not installed.
  QFont::insertSubstitution("Arial Narrow", "Liberation Sans Narrow");
  QFont narrow("Arial Narrow");
  // Pixels rather than points, so the text size does not follow the screen's resolution setting.
  narrow.setPixelSize(13);
  QMainWindow window;
  auto* client = new QWidget(&window);
  window.setCentralWidget(client);
  window.menuBar()->addMenu("Lerngruppe")->addAction("anlegen");
  window.menuBar()->addMenu("Hilfe - Informationen")->addAction("Hilfe");
  QFrame* panels[4];
  // Each is x, y, width, height within the client area: the second panel ends at 152 + 739 = 891,
  // 12 short of the window's width of 903.
  const QRect places[4] = {
      {16, 12, 112, 592}, {152, 445, 739, 65}, {152, 532, 739, 65}, {152, 12, 737, 411}};
  for (int i = 0; i < 4; ++i) {
    panels[i] = new QFrame(client);
    panels[i]->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panels[i]->setGeometry(places[i]);
  }
  auto table = [](QWidget* parent, int rows, int cols, QRect place) {
    auto* view = new QTableView(parent);
    // The view does not own a model it is given, so the model gets the view as its parent and is
    // deleted with it.
    auto* model = new QStandardItemModel(rows, cols, view);
    // Only the first column gets items, "1" to "34" in the longer table; the other cells stay
    // without one.
    for (int row = 0; row < rows; ++row)
      model->setItem(row, 0, new QStandardItem(QString::number(row + 1)));
    view->setModel(model);
    view->setGeometry(place);
    return view;
  };
  table(panels[0], 34, 2, {8, 8, 96, 576})->setFont(narrow);
  table(panels[3], 17, 35, {8, 8, 720, 395})->setFont(narrow);
  // Made after the table with the same parent, so it is stacked above it and covers most of it.
  auto* picture = new QSvgWidget(":/pictures/3.svg", panels[3]);
  picture->setGeometry(16, 8, 655, 368);
  (new QLabel("Bitte Methode und Zahl wählen:", panels[1]))->setFont(narrow);
  (new QRadioButton("Gruppenstärke", panels[1]))->setGeometry(206, 8, 102, 24);
  (new QRadioButton("Anzahl Gruppen", panels[1]))->setGeometry(200, 32, 108, 24);
  (new QLineEdit("3", panels[1]))->setGeometry(336, 19, 32, 28);
  (new QPushButton("Gruppen bilden", panels[1]))->setGeometry(392, 19, 140, 30);
  (new QPushButton("Reihenfolge auslosen", panels[1]))->setGeometry(570, 19, 140, 30);
  const char* outputs[] = {"Drucken", "Export Excel", "Export Notepad", "Ende"};
  // The left edges are 16, 179, 342 and 505.
  for (int i = 0; i < 4; ++i)
    (new QPushButton(outputs[i], panels[2]))->setGeometry(16 + 163 * i, 20, 140, 30);
  // The menu bar takes its height from the window, so it is added to leave 614 for the client
  // area.
  window.resize(903, 614 + window.menuBar()->sizeHint().height());
  // Installed before show() so that the first paint cannot be missed, and on the client widget, as
  // the filter sees only the events of the object it watches.
  QuitAfterFirstFrame quit(client);
  window.show();
  return app.exec();
}
