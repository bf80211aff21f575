#pragma once
// The grid's search bar: a label ("Suche:") and a text field above the rows.
// Each change of the text is reported with the row to search from, the
// grid's current row (1 when none), so a window can move to the next match.
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;
class QLineEdit;

namespace ui {

class Grid;

class GridSearchBar : public QWidget {
    Q_OBJECT
public:
    // The grid's bar, made and shown on the first call; later calls set its
    // label. The text field is named "<grid name>_Suche".
    static GridSearchBar* Show(Grid* grid, const QString& label = "Suche:");
    // The grid's bar, or nullptr when it has none.
    static GridSearchBar* Of(const Grid* grid);

    QLineEdit* Field() const { return field_; }
    QString Text() const;
    QString Label() const;

signals:
    void SearchTextChanged(const QString& text, int fromRow);

private:
    GridSearchBar(Grid* grid, const QString& label);
    Grid* grid_;
    QLabel* label_;
    QLineEdit* field_;
};

// The first row from `fromRow` on (inclusive) with a visible cell that
// contains `text`, ignoring case; 0 when there is none or the text is empty.
int FindRowContaining(const Grid& grid, const QString& text, int fromRow);
// The same over rows the program holds: rows 1..rows as shown, columns
// 1..cols, cellText(row, col) the text a cell shows (empty for a column that
// does not show).
int FindRowContaining(int rows, int cols, const QString& text, int fromRow,
                      const std::function<QString(int row, int col)>& cellText);

} // namespace ui
