/*
 * Text reaches the field only whole: it must fit the room left and pass the key filter, otherwise
 * the field stays as it was and the refusal is shown at its lower left corner. Paste keys, middle
 * button and context menu meet in paste(), which fetches the clipboard's data; a drop brings its
 * own data and joins them in take(). There the room is worked out, CellPaste judges the text, and
 * the result goes in with a single insert.
 */
#include "platform/ui/GridPaste.h"

#include "platform/ui/TextBox.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace ui {

namespace {

// Keeps the refusal to one short line: breaks and tabs become blanks, and a text of 31 or more
// characters is cut to 29 and an ellipsis.
QString quoted(const QString& text)
{
    QString shown = text;
    shown.replace('\n', ' ').replace('\r', ' ').replace('\t', ' ');
    if (shown.size() > 30)
        shown = shown.left(29) + QChar(0x2026);
    return QString(u8"„%1“").arg(shown);
}

} // namespace

QString CellPaste(const QString& pasted, int room, const std::function<bool(int&)>& filterKey, QString& refusal)
{
    refusal.clear();
    // a cell copied from a table or a page comes with its line end
    const QString text = pasted.trimmed();
    if (text.isEmpty()) {
        refusal = "Die Zwischenablage hält keinen Text für dieses Feld; nichts eingefügt.";
        return {};
    }
    if (room >= 0 && text.size() > room) {
        refusal = QString("%1 ist länger, als dieses Feld fasst (%2 Zeichen); nichts eingefügt.")
                      .arg(quoted(text))
                      .arg(room);
        return {};
    }
    QString taken;
    for (const QChar ch : text) {
        // The filter gets the code by reference and may change it; the changed code is what the
        // cell receives.
        int key = ch.unicode();
        // Backspace, Tab and Enter of a filter are keys, not characters
        if (!filterKey(key) || key == 8 || key == 9 || key == 13) {
            refusal = QString("%1 passt nicht in dieses Feld; nichts eingefügt.").arg(quoted(text));
            return {};
        }
        taken += QChar(key);
    }
    return taken;
}

CellEditor::CellEditor(QWidget* parent, std::function<bool(int&)> filterKey)
    : QLineEdit(parent), filterKey_(std::move(filterKey))
{
}

void CellEditor::paste(bool selection)
{
    QString refusal;
    if (const QMimeData* source = ClipboardToPaste(selection, refusal, this))
        take(source);
    else if (!isReadOnly())
        ShowPasteRefusal(this, rect().bottomLeft(), refusal);
}

void CellEditor::take(const QMimeData* source)
{
    if (isReadOnly())
        return;
    QString refusal;
    const PasteText p = TakePaste(source);
    // The insert replaces the selection, so selected characters count as free: with a maximum of
    // 10 and 8 characters, 3 of them selected, the room is 10 - (8 - 3) = 5.
    const int room = maxLength() - static_cast<int>(text().size() - selectedText().size());
    const QString taken = p.Taken() ? CellPaste(p.text, room, filterKey_, refusal) : QString();
    if (!p.Taken())
        refusal = p.refusal;
    if (!refusal.isEmpty()) {
        ShowPasteRefusal(this, rect().bottomLeft(), refusal);
        return;
    }
    insert(taken);
}

void CellEditor::keyPressEvent(QKeyEvent* e)
{
    if (e == QKeySequence::Paste) {
        paste(false);
        e->accept();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void CellEditor::mouseReleaseEvent(QMouseEvent* e)
{
    // Not passed on to QLineEdit, which would insert the selection itself, past the filter.
    if (e->button() == Qt::MiddleButton) {
        e->accept();
        if (QApplication::clipboard()->supportsSelection()) {
            // Also drops a selection in the field, so the text goes in at the click and replaces
            // nothing.
            setCursorPosition(cursorPositionAt(e->position().toPoint()));
            paste(true);
        }
        return;
    }
    QLineEdit::mouseReleaseEvent(e);
}

void CellEditor::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu();
    RoutePasteItem(menu, [this] { paste(false); });
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

void CellEditor::dropEvent(QDropEvent* e)
{
    e->acceptProposedAction();
    take(e->mimeData());
}

} // namespace ui
