#pragma once
// A paste into a grid cell takes only what the cell could have been typed
// with: every character through the column's key filter, no longer than the
// column holds. Anything else is refused whole with one line; a number is
// never turned into another one by what its field drops.
#include <QLineEdit>
#include <QString>

#include <functional>

namespace ui {

// The pasted text as the cell takes it (blanks and line ends around it
// dropped), or the refusal line in `refusal`. `filterKey` is the column's
// key filter (a character's code in, 0 out when refused); `room` is how many
// characters the cell still takes (negative: no bound).
QString CellPaste(const QString& pasted, int room, const std::function<bool(int&)>& filterKey, QString& refusal);

// The cell's editor: its paste keys, middle button, context menu and drops
// go through CellPaste.
class CellEditor : public QLineEdit {
public:
    CellEditor(QWidget* parent, std::function<bool(int&)> filterKey);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    void paste(bool selection);
    void take(const class QMimeData* source);
    std::function<bool(int&)> filterKey_;
};

} // namespace ui
