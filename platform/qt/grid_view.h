#pragma once
// A QTableView over a TStringGrid: the model reads the grid's cells directly, so the view costs
// no more than the cells; user input goes back through the grid's entry points.
#include <QAbstractTableModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <QTableView>

#include "platform/string_grid.h"

class GridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit GridModel(TStringGrid& grid, QObject* parent)
      : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& parent) const override;
  int columnCount(const QModelIndex& parent) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

  void CellChanged(int col, int row);
  void Reset();

 private:
  TStringGrid& grid_;
};

class GridView : public QTableView, public GridPeer {
  Q_OBJECT
 public:
  GridView(TStringGrid& grid, QWidget* parent);
  ~GridView() override;

  // GridPeer
  void ControlChanged() override;
  void CellChanged(int col, int row) override;
  void ShapeChanged() override;
  void ColWidthChanged(int col) override;
  void CursorChanged() override;
  void TakeFocus() override { setFocus(Qt::OtherFocusReason); }
  void Announce(const std::string& text) override;

  bool eventFilter(QObject* watched, QEvent* event) override;
  // Keys and mouse of the table, its viewport and its cell editors, before the table's own
  // handling; returns true when a handler has dealt with the event.
  bool HandleInput(QObject* watched, QEvent* event);
  TStringGrid& Grid() { return grid_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  void FocusNeighbourControl(bool forward);
  // Left or Right at the edge of a cell editor's text; returns true when it left the cell.
  bool EditorArrow(QLineEdit* editor, const QKeyEvent& key);
  // Enter or Shift+Enter in a cell editor; returns true when it went to the next (previous) row.
  bool EditorEnter(QLineEdit* editor, const QKeyEvent& key);
  void ApplyOptions();
  void ApplyColumnWidths();
  // goAlwaysShowEditor: the current cell's editor is open whenever the table has the focus.
  void ShowEditorIfAlways();

  TStringGrid& grid_;
  GridModel* model_;
  // While the grid's own changes are applied, the view's signals are not the user's input.
  bool applying_ = false;
};
