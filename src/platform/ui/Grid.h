#pragma once
// Data grid shared by the main window and the tool windows.
//
// Cell mode: the grid keeps the rows and their cells itself.
// Virtual mode: the program sets the row count and fills each row the grid is
// about to show on a RowDataRequest, so a list of millions of rows is never
// loaded. Rows and columns are numbered from 1.
#include <QColor>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "platform/ui/Scriptable.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <span>
#include <vector>

class QTableView;

namespace ui {

enum class GridColumnType { Text, CheckBox };

struct GridCell {
    QString text;
    QColor back;   // invalid = the grid's default
    QColor fore;   // invalid = the grid's default
    bool bold = false;
    QString hint;  // shown as the cell's tooltip when the program gives none
    bool checked = false;
    int picture = 0;  // a number of the grid's pictures (GridPictures.h), 0 = none
};

// One row as the program fills it on a row-data request.
struct GridRow {
    int row = 0;
    std::vector<GridCell> cells;  // cells[0] = column 1
    QString rowHeader[2];         // the texts of the row-header columns 1 and 2
    GridCell& Cell(int col);      // 1-based
};

struct GridColumn {
    QString key;
    QString caption;
    int widthTwips = 1000;
    GridColumnType type = GridColumnType::Text;
    bool visible = true;
    bool editable = false;
    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter;
    QColor headerFore;
    QColor headerBack;
    bool headerChecked = false;
    QString footer;
    QColor footerFore;   // invalid = the grid's default
    bool footerBold = false;
    bool numeric = false;  // sorts by value
    int maxLength = 0;     // characters its editor takes, 0 = any
    int picture = 0;       // shown by its cells that have none of their own
};

class Grid : public QWidget, public Scriptable {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);
    ~Grid() override;

    // --- columns ---
    void Clear();  // rows and columns
    int AddColumn(const QString& key, const QString& caption, int widthTwips,
                  GridColumnType type = GridColumnType::Text, bool visible = true, bool editable = false);
    int Cols() const;
    int ColumnIndex(const QString& key) const;  // 0 when there is none
    const GridColumn& Column(int col) const;
    void SetColumnCaption(int col, const QString& caption);
    void SetColumnVisible(int col, bool visible);
    bool ColumnVisible(int col) const;
    void SetColumnEditable(int col, bool editable);
    void SetColumnWidthTwips(int col, int twips);
    int ColumnWidthTwips(int col) const;
    void SetColumnAlignment(int col, Qt::Alignment align);
    // the most characters a cell's editor takes, typed or pasted (0 = any)
    void SetColumnMaxLength(int col, int characters);
    // Invalid colours give the default look back.
    void SetHeaderColors(int col, const QColor& fore, const QColor& back);
    void SetHeaderChecked(int col, bool checked);
    bool HeaderChecked(int col) const;

    // --- rows ---
    void SetVirtualMode(bool on);
    bool VirtualMode() const;
    void ClearRows();
    void SetRows(int rows);
    // Virtual mode: `count` more rows at the end, told to the views as rows
    // inserted, so a long list can be shown piece by piece (a reset lays out
    // every row in one go). Cell mode: as SetRows.
    void AppendRows(int count);
    // The memory the views and their headers keep for `rows` rows (8 bytes a
    // row in a block that doubles as it grows, the largest in one piece)
    // made ready before a long list is laid out,
    // beside the window while a run holds it (platform/ReadyHeap.h): written
    // first by the layout, its pages stopped the window for a third of a
    // second at each doubling, and with it ready one reset lays out two
    // million rows in a few milliseconds. False when the run's stop came
    // first. Nothing to do for a short list.
    bool ReadyRows(int rows);
    int Rows() const;
    int AddRow();  // cell mode: appends an empty row and returns its number
    // Cell mode: appends a row whose cells are the TAB-separated parts of
    // `tabText` from column 1 (missing parts leave cells empty, extra parts
    // are dropped); returns its number.
    int AddItem(const QString& tabText);
    void RemoveRow(int row);
    void SetTitle(const QString& title);
    QString Title() const;

    // --- cells --- In virtual mode a read asks the program for the row; a
    // change lasts until the row is requested again.
    GridCell Cell(int row, int col) const;
    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);
    bool CellChecked(int row, int col) const;
    void SetCellChecked(int row, int col, bool checked);
    void SetCellBackColor(int row, int col, const QColor& c);
    void SetCellForeColor(int row, int col, const QColor& c);
    void SetCellBold(int row, int col, bool bold);
    void SetCellHint(int row, int col, const QString& hint);

    // --- footer row ---
    void SetFooterVisible(bool visible);
    bool FooterVisible() const;
    void SetFooterText(int col, const QString& text);
    QString FooterText(int col) const;

    // --- row-header columns: up to two columns fixed at the left, outside
    // the numbered columns, with their own captions, widths and footers ---
    void SetRowHeaderCols(int count);  // 0, 1 or 2
    int RowHeaderCols() const;
    void SetRowHeaderColumn(int k, const QString& caption, int widthTwips,
                            Qt::Alignment align = Qt::AlignCenter);  // k = 1 or 2
    QString RowHeaderCaption(int k) const;
    int RowHeaderWidthTwips(int k) const;
    void SetRowHeaderText(int row, int k, const QString& text);
    QString RowHeaderText(int row, int k) const;
    void SetRowHeaderFooter(int k, const QString& text);
    QString RowHeaderFooter(int k) const;

    // --- current cell and drawing ---
    // Scrolls the row into view without changing the current cell.
    void ScrollToRow(int row);
    void SetCurrentCell(int row, int col);
    int CurrentRow() const;
    int CurrentCol() const;
    void SetRedraw(bool on);   // off suspends drawing until switched on again
    void Refresh();            // every shown row is requested again
    void RefreshRow(int row);

    // --- column widths in an INI file: section gridName, key keyWord, the
    // widths in twips comma-separated in column order ---
    bool SaveColumnWidths(const std::string& appName, const std::string& gridName, const std::string& keyWord,
                          const std::string& iniPath) const;
    bool LoadColumnWidths(const std::string& appName, const std::string& gridName, const std::string& keyWord,
                          const std::string& iniPath);

    // --- sort by a column: mode 0 (the default) and 1 ascending, 2
    // descending; a numeric column by value, any other by text; equal keys
    // keep their order. A virtual grid keeps the program's rows and shows them
    // through a permuted index: DataRow gives the program's row at a place.
    // col -1 and -2 are the row-header columns 1 and 2. ---
    void SetColumnNumeric(int col, bool numeric);
    // A virtual grid's program may give a column's sort keys straight from
    // its data, so a sort makes no cell texts: keys[dataRow] (keys[0] unused)
    // must order the rows exactly as the column's texts would (a numeric
    // column by value, a cell without a number as -infinity; a text column
    // in the order of its texts). False: no keys for that column, its texts
    // are sorted.
    using SortKeyFn = std::function<bool(int col, std::span<double> keys)>;
    void SetSortKeys(SortKeyFn keys);
    void Sort(int col, int mode = 0);
    QString SortDescription() const;  // "<key> ASC", "<key> DESC" or empty
    int DataRow(int shownRow) const;

    // --- what a user does (test scripts drive the grid through these) ---
    // col -1 and -2 click the captions of the row-header columns.
    void ClickHeader(int col, Qt::MouseButton button = Qt::LeftButton);
    void ClickCell(int row, int col, Qt::MouseButton button = Qt::LeftButton);
    void DoubleClickCell(int row, int col);
    // Types text into a cell as the editor would: before-edit, each key
    // through the key filter, then the after-edit. True when accepted.
    bool TypeCell(int row, int col, const QString& text);
    QString ColumnToolTip(int col, int row = 0);
    QString CellToolTip(int row, int col);
    // The visible columns' captions and the cells of the shown rows (all
    // rows up to maxRows when nothing is shown), TAB-separated lines; the
    // row-header columns come first.
    QStringList DumpText(int maxRows = 1000) const;

    QTableView* View() const;
    // The width at which every visible column shows beside the row header
    // and a vertical scroll bar.
    int ColumnsFitWidth() const;

    // --- several selected rows, top row, keys and the cell editor
    // (Grid_rows.cpp) ---
    void SetMultiSelect(bool on);  // whole rows, several at once
    int SelCount() const;
    int SelectedRow(int k) const;  // k-th selected row (1-based) in the order selected; 0 beyond
    std::vector<int> SelectedRows() const;
    void SelectRow(int row, bool on = true);
    void SelectAllRows();
    void ClearSelection();
    // Cell mode removes the rows; in virtual mode the program drops them from
    // its data on RowsDeleting and the row count shrinks.
    void DeleteSelectedRows();
    int TopRow() const;
    void SetTopRow(int row);
    void EditCell(int row, int col);  // opens the cell editor there
    bool Editing() const;
    QString EditText() const;
    void EndEdit();  // takes the open editor's text as Enter would
    void SetFooterLook(int col, const QColor& fore, bool bold);

    // test scripts: header, cell, type and dump
    bool ScriptHeader(int col, bool right) override;
    bool ScriptCell(int row, int col, bool right) override;
    bool ScriptType(int row, int col, const QString& text) override;
    std::optional<QStringList> ScriptDump() override;
    // "select NAME ROW" toggles a row of a multi-select grid (Grid_rows.cpp)
    bool ScriptSelect(int row) override;

signals:
    void RowDataRequest(ui::GridRow& row);
    void HeaderClick(int col, Qt::MouseButton button);
    // A click on the caption of row-header column k (1 or 2).
    void RowHeaderClick(int k, Qt::MouseButton button);
    void CellClick(int row, int col, Qt::MouseButton button);
    void CellDoubleClick(int row, int col);
    // Right button anywhere in the body; row and col 0 below the last row.
    void BodyRightClick(int row, int col, const QPoint& globalPos);
    void BeforeEdit(int row, int col, bool& cancel);
    // The edited text; cancel leaves the cell as it was.
    void AfterEdit(int row, int col, const QString& newText, bool& cancel);
    // A key typed in the editor (character code; 8 Backspace, 9 Tab,
    // 13 Enter). Setting it to 0 drops the key, to another code replaces it.
    void EditKeyPress(int col, int& keyAscii);
    void ColumnToolTipRequest(int col, int row, QString& text);
    void CellToolTipRequest(int row, int col, QString& text);
    // The user resized a column: once, when the mouse button is released.
    void ColumnWidthChanged(int col);
    void RowsChanged();
    void SelectionChanged();
    void TopRowChanged(int topRow);
    // keys pressed and released in the grid (not in its cell editor)
    void KeyDown(int key, Qt::KeyboardModifiers mods);
    void KeyUp(int key, Qt::KeyboardModifiers mods);
    void EditTextChanged(int row, int col, const QString& text);
    void RowsDeleting(const std::vector<int>& rows);

public:
    struct Impl;
    struct SortBuffers;   // GridSort.cpp

private:
    std::unique_ptr<Impl> d;
    struct Rows2;
    std::shared_ptr<Rows2> rows2_;  // Grid_rows.cpp; made on first use
    SortKeyFn sortKeys_;
    std::shared_ptr<SortBuffers> sortBuffers_;
    Rows2& rows2() const;
    // a key the body left unhandled, on its way on to the grid itself
    const QEvent* keyPassedOn_ = nullptr;
    // TypeCell; `typed` gets the text that reached the after-edit
    bool typeCell(int row, int col, const QString& text, std::optional<QString>* typed);
    friend class GridView;
};

} // namespace ui
