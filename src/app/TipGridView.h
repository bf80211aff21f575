#pragma once
// The tip grid of the main window: Grid1 shows the open list's rows
// (tiplist::Document) in virtual mode, the count list lstTippwahl and the
// button cmdShorten stand beside it. The view makes the grid's columns, its
// rows' cells from the bound rows, its tool tips, its key filter and the
// marks of the filter columns, and keeps the place it showed while the
// document lets go of the rows. What changes the list stays with the window.
#include "core/Records.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

class QListWidget;
class QPushButton;
class QWidget;
namespace ui {
class Grid;
struct GridRow;
}

class TipGridView : public QObject {
public:
    // Makes the view's controls in the window's client area, hidden.
    TipGridView(QObject* owner, QWidget* client);

    ui::Grid* Grid() const { return Grid1; }
    QListWidget* Tippwahl() const { return lstTippwahl; }
    QPushButton* Shorten() const { return cmdShorten; }
    // The stop of a run over the list (the macro run): shown only while one runs.
    QPushButton* Stop() const { return cmdAbbrechen; }

    // Connects the grid's row source, tool tips and key filter; once.
    void Wire();
    // The grid's columns (no rows) for the list at `path`.
    void SetupColumns(const std::string& path);
    // The header marks of the filters the list's companion file names as used.
    void MarkFilterColumns();
    // The count list from the filter sums gathered, nothing ticked.
    void FillTippwahl();
    // Ticked counts that leave some of the list's rows.
    bool ShortenPossible() const;
    // The shorten button reads "RESET" (shown and enabled) and the count list
    // waits while `reset`; else its own caption with the count list free.
    void ShowResetMode(bool reset);
    // The context menu's "Gewinnzahlen hervorheben".
    void SetHighlight(bool on) { mHervorheben = on; }

    // Where the grid stands, kept while the document lets go of the rows.
    void RememberPlace(const std::string& list);
    // The place kept for `list`: false when none is kept; a place in
    // another list is row 0. Taking it forgets it.
    bool TakePlace(const std::string& list, int& row, int& col, int& top);
    void ForgetPlace() { mRebindRow = 0; }

    // The rows the grid shows now, kept to be shown while the document lets
    // go of them for a pass (the grid stays filled); dropped once bound again.
    void HoldShownRows();
    bool HoldsRows() const { return !mHeld.empty(); }
    void DropHeldRows() { mHeld.clear(); }

private:
    void RowData(ui::GridRow& row) const;
    QString ColumnToolTip(int col, int row) const;
    QString CellToolTip(int row, int col) const;
    QString FilterCaption(int k) const;

    QWidget* mClient;
    ui::Grid* Grid1 = nullptr;
    QListWidget* lstTippwahl = nullptr;
    QPushButton* cmdShorten = nullptr;
    QPushButton* cmdAbbrechen = nullptr;
    bool mHervorheben = false;
    bool mWired = false;
    // where the grid stood when the document let go of its rows
    int mRebindRow = 0, mRebindCol = 0, mRebindTop = 0;
    std::string mRebindList;
    std::vector<TippSatz> mHeld;   // rows from mHeldFirst on
    int64_t mHeldFirst = 0;
};
