#include "platform/qt/grid_view.h"

#include <QAccessible>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <limits>

#include "platform/qt/qt_support.h"

int GridModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.RowCount();
}

int GridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : grid_.ColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
  if (index.column() >= grid_.ColCount() || index.row() >= grid_.RowCount()) return {};
  // The editor gets the whole text; the view measures and paints what a cell can show.
  if (role == Qt::EditRole) return QString::fromStdString(grid_.Cell(index.column(), index.row()));
  const std::string_view shown = grid_.DisplayText(index.column(), index.row());
  return QString::fromUtf8(shown.data(), static_cast<qsizetype>(shown.size()));
}

bool GridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole) return false;
  grid_.UserEditCell(index.column(), index.row(), value.toString().toStdString());
  return true;
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (grid_.HasOption(goEditing)) flags |= Qt::ItemIsEditable;
  return flags;
}

void GridModel::CellChanged(int col, int row) {
  const QModelIndex cell = index(row, col);
  emit dataChanged(cell, cell);
}

void GridModel::Reset() {
  beginResetModel();
  endResetModel();
}

namespace {
// Tells the grid of every drawn cell, and keeps the grid's cell in step with its open editor.
class GridDelegate : public QStyledItemDelegate {
 public:
  explicit GridDelegate(GridView* view) : QStyledItemDelegate(view), view_(view) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    QWidget* editor = QStyledItemDelegate::createEditor(parent, option, index);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
      line->setMaxLength(std::numeric_limits<int>::max());  // no name is cut short
      connect(line, &QLineEdit::textEdited, this,
              [this, line] { emit const_cast<GridDelegate*>(this)->commitData(line); });
    }
    return editor;
  }

  // The view makes the delegate its editors' event filter: the table's key handlers see a key
  // before the delegate's own Tab and Enter handling does.
  bool eventFilter(QObject* editor, QEvent* event) override {
    return view_->HandleInput(editor, event) || QStyledItemDelegate::eventFilter(editor, event);
  }

  // The cell changed because the editor did: leave the editor (and its text cursor) alone.
  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && line->text() == index.data(Qt::EditRole).toString()) return;
    QStyledItemDelegate::setEditorData(editor, index);
  }

  // An editor that closes untouched gives nothing back: the cell keeps its bytes, even ones
  // that are no valid UTF-8.
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (line && !line->isModified()) return;
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    QStyledItemDelegate::paint(painter, option, index);
    view_->Grid().CellDrawn(index.column(), index.row());
  }

 private:
  GridView* view_;
};
}  // namespace

GridView::GridView(TStringGrid& grid, QWidget* parent)
    : QTableView(parent), grid_(grid), model_(new GridModel(grid, this)) {
  setModel(model_);
  setItemDelegate(new GridDelegate(this));
  horizontalHeader()->hide();
  verticalHeader()->hide();
  setWordWrap(false);
  // A text too long for its cell is cut at the cell's edge, as in the designed grid: in a window
  // laid out smaller, "…" would take the place of a whole row number.
  setTextElideMode(Qt::ElideNone);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  // Qt's styles draw the grid lines in a shade of the window colour, which the view would take
  // over from its panel: the panels' colours (the red frame) are theirs alone.
  QPalette colours = palette();
  colours.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
  setPalette(colours);
  viewport()->installEventFilter(this);
  installEventFilter(this);
  verticalHeader()->setDefaultSectionSize(TextRowHeight(font()));
  grid_.SetPeer(this);
  ControlChanged();
  ApplyColumnWidths();
  CursorChanged();
}

GridView::~GridView() {
  grid_.SetPeer(nullptr);
}

void GridView::ControlChanged() {
  SyncControl(*this, grid_);
  ApplyOptions();
}

namespace {
// Like a widget set's begin and end update: what the program sets does not come back as input.
class Applying {
 public:
  explicit Applying(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~Applying() { flag_ = was_; }

 private:
  bool& flag_;
  bool was_;
};
}  // namespace

void GridView::ApplyOptions() {
  setShowGrid(grid_.HasOption(goVertLine) || grid_.HasOption(goHorzLine));
  setTabKeyNavigation(grid_.HasOption(goTabs));
  setSelectionBehavior(grid_.HasOption(goRowSelect) ? SelectRows : SelectItems);
  setSelectionMode(grid_.HasOption(goRangeSelect) ? ContiguousSelection : SingleSelection);
  // No editor opens because the cursor moved: that would take the focus from wherever it is.
  // ShowEditorIfAlways opens it when the table has the focus.
  setEditTriggers(grid_.HasOption(goEditing) ? DoubleClicked | EditKeyPressed | AnyKeyPressed
                                             : NoEditTriggers);
  verticalHeader()->setSectionResizeMode(grid_.HasOption(goRowSizing) ? QHeaderView::Interactive
                                                                      : QHeaderView::Fixed);
  ShowEditorIfAlways();
}

// Only a new font sizes the rows: the options change on every press of the mouse, and rows
// that moved between press and release put the click into another row.
void GridView::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange)
    verticalHeader()->setDefaultSectionSize(TextRowHeight(font()));
}

// Qt 6.8 announces the text. Before it, screen readers speak a change of the focused object's
// description, which Qt passes on to AT-SPI; the focus stays where it is (on the button that
// drew). Qt tells of a new description itself, the same one again (the same group drawn anew) is
// told here: once either way, or the group is spoken twice.
void GridView::Announce(const std::string& text) {
  const QString said = QString::fromStdString(text);
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
  QAccessibleAnnouncementEvent announcement(this, said);
  QAccessible::updateAccessibility(&announcement);
#else
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return;
  if (focus->accessibleDescription() != said) {
    focus->setAccessibleDescription(said);
    return;
  }
  QAccessibleEvent unchanged(focus, QAccessible::DescriptionChanged);
  QAccessible::updateAccessibility(&unchanged);
#endif
}

void GridView::CellChanged(int col, int row) {
  model_->CellChanged(col, row);
}

void GridView::ShapeChanged() {
  const bool focused = hasFocus() || isAncestorOf(QApplication::focusWidget());
  {
    Applying applying(applying_);
    model_->Reset();
    ApplyColumnWidths();
  }
  CursorChanged();
  // The reset takes the cell editor away, and with it the focus: the focus stays in the table.
  if (focused) setFocus();
}

// Sizing columns one by one costs the header time for each: a file with 200,000 columns would
// take many seconds. The default width goes once, and only the columns that differ follow.
void GridView::ApplyColumnWidths() {
  horizontalHeader()->setDefaultSectionSize(Scaled(grid_.DefaultColWidth(), LayoutDpi(*this)));
  for (int col = 0; col < grid_.ColCount(); ++col)
    if (grid_.ColWidth(col) != grid_.DefaultColWidth()) ColWidthChanged(col);
}

void GridView::ColWidthChanged(int col) {
  horizontalHeader()->resizeSection(col, Scaled(grid_.ColWidth(col), LayoutDpi(*this)));
}

void GridView::CursorChanged() {
  const QModelIndex cell = model_->index(grid_.Row(), grid_.Col());
  if (!cell.isValid() || cell == currentIndex()) return;
  Applying applying(applying_);
  setCurrentIndex(cell);
}

void GridView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (!applying_ && current.isValid()) grid_.UserMoveCursor(current.column(), current.row());
  ShowEditorIfAlways();
}

void GridView::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  ShowEditorIfAlways();
}

// Escape and Enter end an edit, not the editor: a new one opens once the old one is gone. The
// grid hears of the end once the focus has settled: keeping the edit may show a message.
void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  QTableView::closeEditor(editor, hint);
  QMetaObject::invokeMethod(
      this,
      [this] {
        grid_.UserEndEdit();
        ShowEditorIfAlways();
      },
      Qt::QueuedConnection);
}

void GridView::ShowEditorIfAlways() {
  if (!grid_.HasOption(goAlwaysShowEditor) || !grid_.HasOption(goEditing)) return;
  if (!hasFocus() || state() == EditingState || !currentIndex().isValid()) return;
  edit(currentIndex());
}

// Tab is the table's own: Ctrl+Tab and Ctrl+Shift+Tab leave it for the window's next or previous
// control, so that the keyboard alone reaches every command.
void GridView::FocusNeighbourControl(bool forward) {
  for (QWidget* w = forward ? nextInFocusChain() : previousInFocusChain(); w != this;
       w = forward ? w->nextInFocusChain() : w->previousInFocusChain()) {
    if (isAncestorOf(w) || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus))
      continue;
    w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return;
  }
}

bool GridView::EditorArrow(QLineEdit* editor, const QKeyEvent& key) {
  const bool left = key.key() == Qt::Key_Left, right = key.key() == Qt::Key_Right;
  if (!editor || !(left || right) || (key.modifiers() & ~Qt::KeypadModifier)) return false;
  const int caret = editor->cursorPosition();
  const bool selection = editor->hasSelectedText();
  return grid_.UserEditorArrow(left ? TStringGrid::Arrow::Left : TStringGrid::Arrow::Right,
                               selection ? editor->selectionStart() : caret,
                               selection ? editor->selectionEnd() : caret,
                               static_cast<int>(editor->text().size()));
}

// In the last row (first, with Shift) Enter is left to the delegate: it ends the edit there.
bool GridView::EditorEnter(QLineEdit* editor, const QKeyEvent& key) {
  const bool enter = key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter;
  if (!editor || !enter || (key.modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier)))
    return false;
  return grid_.UserEditorEnter(key.modifiers() & Qt::ShiftModifier);
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
  return HandleInput(watched, event) || QTableView::eventFilter(watched, event);
}

bool GridView::HandleInput(QObject* watched, QEvent* event) {
  // A key the editor ignores travels on to the view: handle it once, where it was aimed.
  const bool keyEvent = event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease;
  if (keyEvent && watched != QApplication::focusWidget()) return false;
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
      if (tab && (key->modifiers() & Qt::ControlModifier)) {
        FocusNeighbourControl(!(key->modifiers() & Qt::ShiftModifier));
        return true;
      }
      if (grid_.UserKeyDown(VirtualKey(key->key()))) return true;
      return EditorArrow(qobject_cast<QLineEdit*>(watched), *key) ||
             EditorEnter(qobject_cast<QLineEdit*>(watched), *key);
    }
    case QEvent::KeyRelease:
      if (!static_cast<QKeyEvent*>(event)->isAutoRepeat())
        grid_.UserKeyUp(VirtualKey(static_cast<QKeyEvent*>(event)->key()));
      return false;
    case QEvent::MouseButtonPress:
      if (watched == viewport()) grid_.UserMouseDown();
      return false;
    case QEvent::MouseButtonRelease:
      if (watched == viewport()) grid_.UserMouseUp();
      return false;
    case QEvent::MouseButtonDblClick:
      if (watched == viewport()) grid_.UserDblClick();
      return false;
    default:
      return false;
  }
}
