#pragma once
#include <QColor>
#include <QStringList>
#include <QWidget>

// Data grid: virtual mode for whole tip lists, cell mode for the other grids.
// Rows and columns are numbered from 1.

class QTableWidget;

namespace ui {

class Grid : public QWidget {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    // --- cell mode ---
    // Removes every row and column.
    void Clear();
    // Appends a column; returns its number.
    int AddColumn(const QString& key, const QString& caption, int widthTwips);
    int Cols() const;
    int ColumnByKey(const QString& key) const;   // 0 when there is none
    QString ColumnKey(int col) const;
    QString ColumnCaption(int col) const;
    void SetColumnCaption(int col, const QString& caption);
    bool ColumnVisible(int col) const;
    void SetColumnVisible(int col, bool visible);
    int ColumnWidth(int col) const;               // twips
    void SetColumnWidth(int col, int twips);

    // All column widths in twips as "w1,w2,..." for the settings store, and
    // back; a text that does not fit the columns changes nothing.
    QString ColumnWidthsText() const;
    void SetColumnWidthsText(const QString& text);

    int Rows() const;
    // Appends a row; its cells fill the columns from the left.
    int AddRow(const QStringList& cells);
    void RemoveRow(int row);
    QString CellText(int row, int col) const;
    void SetCellText(int row, int col, const QString& text);
    QColor CellBackColor(int row, int col) const;
    void SetCellBackColor(int row, int col, const QColor& color);
    QStringList RowTexts(int row) const;

    int CurrentRow() const;   // 0 when none
    int CurrentCol() const;
    void SetCurrentCell(int row, int col);
    QList<int> SelectedRows() const;

    // Opens the cell editor on a cell, as a user's double click does.
    void EditCell(int row, int col);
    // Commits a text into a cell as if the user had typed it.
    void TypeCell(int row, int col, const QString& text);

    QTableWidget* table() const { return table_; }

signals:
    void EditStart(int row, int col, const QString& text);
    // After the user's text was put into the cell; handlers may change it.
    void EditCheck(int row, int col, const QString& text);
    void CurrentCellChanged(int row, int col, int previousRow);
    void ColumnClick(int col, Qt::MouseButton button);
    void ColumnWidthChanged(int col, int twips);
    void ToolTipRequest(int row, int col);
    void KeyPressed(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void emitEditCheck(int row, int col, const QString& text);

    QTableWidget* table_ = nullptr;
    QStringList keys_;
    bool internal_ = false;
    friend class GridDelegate;
};

} // namespace ui
