#pragma once
// The program's multi-line text box. Every paste into it (Ctrl+V,
// Shift+Insert, the middle button, the context menu, a drop) goes through one
// guard that reads the clipboard's formats itself: Qt's own paste of this
// version ends the program on a clipboard without formats (nothing copied, or
// its owner quit or gave no answer). Text is inserted as it came; anything
// else leaves the box as it is and shows one line saying what the clipboard
// holds.
#include <QPlainTextEdit>
#include <QPoint>
#include <QString>

#include <functional>

class QMenu;
class QMimeData;

namespace ui {

// What a paste makes of the clipboard's contents: the text to insert, or
// (when `text` is null) the line that says why nothing is.
struct PasteText {
    QString text;
    QString refusal;
    bool Taken() const { return refusal.isEmpty(); }
};

// Larger than any result page or list a person pastes; larger texts are
// refused at once, before they are converted or laid out (a box takes this
// much within a twentieth of a second).
constexpr qsizetype kMaxPasteBytes = 256 * 1024;
// An HTML-only clipboard's markup, larger than a copied result page's: the
// markup is turned into text at about a megabyte a second.
constexpr qsizetype kMaxPasteHtmlBytes = 160 * 1024;

// The guard: text/plain as UTF-8 (checked), else an HTML-only clipboard's
// text, else a refusal naming what is there (nothing, a picture, files,
// other formats, a text too large by its size, text that is no UTF-8).
PasteText TakePaste(const QMimeData* source, qsizetype maxBytes = kMaxPasteBytes);

// The clipboard's (or with `selection` the X selection's) contents for a
// paste into `box`, or null with the line that says why none: no program
// holds it, the one that does gives no answer or hands the text over too
// slowly (fetched on X by the program itself: Qt waits seconds and fetches
// any size whole), or the text is larger than a paste takes. The contents
// stay valid until the next paste.
const QMimeData* ClipboardToPaste(bool selection, QString& refusal, QWidget* box);

// Points the paste item of a control's standard context menu at `paste`.
void RoutePasteItem(QMenu* menu, const std::function<void()>& paste);

// Shows a refused paste's line at `w` (at its point `at`) and notes it in the
// test log.
void ShowPasteRefusal(QWidget* w, const QPoint& at, const QString& line);

// "2,4 MB", "312 KB", "18 Bytes"
QString SizeText(qsizetype bytes);

class TextBox : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent = nullptr);

    // The guarded paste of the clipboard (or of the X selection) at the cursor.
    void PasteFrom(bool selection);
    // The line the last refused paste showed, "" after one that was taken.
    const QString& LastRefusal() const { return lastRefusal_; }

signals:
    void PasteRefused(const QString& line);
    // a paste put text in, by whichever way it came (keys, the middle
    // button, the menu, a drop)
    void Pasted();

protected:
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void take(const QMimeData* source);
    void refuse(const QString& line);
    QString lastRefusal_;
};

} // namespace ui
