/*
 * Guards what a text box takes in on a paste. A key press, a middle click or the menu leads to
 * PasteFrom, which gets the contents from ClipboardToPaste; a drop enters at insertFromMimeData
 * with its contents already in hand. Both ways meet in take, where TakePaste settles on either a
 * text or a refusal line. A text is inserted at the cursor and announced by Pasted; a refusal
 * leaves the document alone, is kept in lastRefusal_, logged and shown as a tooltip.
 */
#include "platform/ui/TextBox.h"

#include "platform/TestLog.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/XSelection.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QStringDecoder>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QUrl>

#include <memory>
#include <optional>

namespace ui {

namespace {

const char* const kEmpty = "Die Zwischenablage ist leer: kopieren Sie zuerst einen Text.";

// the bytes of the plain text, the UTF-8 one first
QString plainFormat(const QStringList& formats)
{
    for (const QString& f : formats)
        if (f.compare("text/plain;charset=utf-8", Qt::CaseInsensitive) == 0)
            return f;
    for (const QString& f : formats)
        if (f == "text/plain")
            return f;
    return {};
}

// Both sizes go through SizeText, so the user reads the limit in the same form as what was found.
QString tooLarge(qsizetype bytes, qsizetype maxBytes, const char* what = "Text")
{
    return QString("Die Zwischenablage hält %1 %2, eingefügt werden höchstens %3; nichts eingefügt.")
        .arg(SizeText(bytes), what, SizeText(maxBytes));
}

// text as it came, or null when its bytes are no UTF-8
QString fromUtf8(const QByteArray& bytes)
{
    // Stateless makes a sequence cut off at the end count as an error instead of being held back
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? QString() : text;
}

} // namespace

// Rounds to the nearest unit by adding half of it before the integer division. 2516582 bytes give
// (25165820 + 524288) / 1048576 = 24 tenths, shown as "2,4 MB".
QString SizeText(qsizetype bytes)
{
    constexpr qsizetype kKB = 1024, kMB = 1024 * 1024;
    if (bytes >= kMB) {
        const qsizetype tenths = (bytes * 10 + kMB / 2) / kMB;
        return QString("%1,%2 MB").arg(tenths / 10).arg(tenths % 10);
    }
    if (bytes >= kKB)
        return QString("%1 KB").arg((bytes + kKB / 2) / kKB);
    return QString("%1 Bytes").arg(bytes);
}

// Tries the formats in a fixed order, and the first that yields text or a reason ends the search.
// An empty text/plain is no answer yet: links, HTML and pictures still get their turn.
PasteText TakePaste(const QMimeData* source, qsizetype maxBytes)
{
    const QStringList formats = source ? source->formats() : QStringList();
    if (formats.isEmpty())
        return {{}, kEmpty};
    // Copied files often come with their paths as plain text. Only the first URL is looked at, and
    // when it is local that text is passed over and the files are named as the reason.
    const bool files = source->hasUrls() && !source->urls().isEmpty() && source->urls().front().isLocalFile();
    if (const QString plain = plainFormat(formats); !plain.isEmpty() && !files) {
        const QByteArray bytes = source->data(plain);
        // Measured on the raw bytes, before decoding, so an oversized text costs no conversion.
        if (bytes.size() > maxBytes)
            return {{}, tooLarge(bytes.size(), maxBytes)};
        const QString text = fromUtf8(bytes);
        // A null text means failed decoding only if there were bytes to decode; an empty format
        // goes on to the next ones.
        if (text.isNull() && !bytes.isEmpty())
            return {{}, "Der Text der Zwischenablage ist kein lesbarer Text (kein UTF-8); nichts eingefügt."};
        if (!text.isEmpty())
            return {text, {}};
    }
    if (source->hasUrls() && !source->urls().isEmpty()) {
        const qsizetype n = source->urls().size();
        if (!files)
            return {{}, "Die Zwischenablage hält Verweise, keinen Text."};
        return {{}, n == 1 ? QString("Die Zwischenablage hält eine Datei, keinen Text.")
                           : QString("Die Zwischenablage hält %1 Dateien, keinen Text.").arg(n)};
    }
    if (source->hasHtml()) {
        const QByteArray html = source->data("text/html");
        // The HTML limit shrinks in step with maxBytes: 64 KB of text allow 160 * 64 / 256 = 40 KB
        // of markup. Multiplying first matters, since 160 / 256 alone would be 0 in integers.
        if (const qsizetype most = kMaxPasteHtmlBytes * maxBytes / kMaxPasteBytes; html.size() > most)
            return {{}, tooLarge(html.size(), most, "HTML")};
        QString text = QTextDocumentFragment::fromHtml(source->html()).toPlainText();
        // the fragment's paragraph and line separators as the box's line ends;
        // a picture's stand-in is no text
        text.replace(QChar::ParagraphSeparator, '\n').replace(QChar::LineSeparator, '\n').replace(QChar::Nbsp, ' ');
        text.remove(QChar::ObjectReplacementCharacter);
        // The limit counts UTF-8 bytes, not characters, so the converted text is encoded again to
        // measure it; an "ä" counts as two.
        if (text.toUtf8().size() > maxBytes)
            return {{}, tooLarge(text.toUtf8().size(), maxBytes)};
        if (!text.isEmpty())
            return {text, {}};
    }
    // Asked only after the text formats, so a clipboard offering both a picture and a text gives
    // the text.
    if (source->hasImage() || formats.front().startsWith("image/"))
        return {{}, "Die Zwischenablage hält ein Bild, keinen Text."};
    if (source->hasText())
        return {{}, kEmpty};
    return {{}, QString("Die Zwischenablage hält keinen Text (%1).").arg(formats.front())};
}

// The result is not the caller's to delete. On null, `refusal` holds the line to show; otherwise
// it is left untouched.
const QMimeData* ClipboardToPaste(bool selection, QString& refusal, QWidget* box)
{
    QClipboard* board = QApplication::clipboard();
    selection = selection && board->supportsSelection();
    // a clipboard that comes slowly holds the box's window as a run: it
    // turns, and what the user does meanwhile is no paste of a second one
    std::optional<RunScope> waiting;
    // The scope is opened on the first turn only, so a fetch that never waits holds no window. It
    // ends when the function returns, on every path.
    const auto turn = [&waiting, box] {
        if (!waiting && box && box->window())
            waiting.emplace(box->window());
        RunScope::YieldStep();
    };
    // Keeps the fetched contents alive after the return; the next successful fetch frees them, so
    // no caller may hold the pointer beyond its own paste.
    static std::unique_ptr<QMimeData> fetched;
    SelectionFetch x = FetchSelection(selection, kMaxPasteBytes, kMaxPasteHtmlBytes, turn);
    if (x.tooLarge >= 0) {
        refusal = x.html ? tooLarge(x.tooLarge, kMaxPasteHtmlBytes, "HTML") : tooLarge(x.tooLarge, kMaxPasteBytes);
        return nullptr;
    }
    switch (x.owner) {
    case SelectionOwner::None:
        refusal = kEmpty;
        return nullptr;
    case SelectionOwner::Silent:
        refusal = "Das Programm, das in die Zwischenablage kopiert hat, antwortet nicht; nichts eingefügt.";
        return nullptr;
    case SelectionOwner::Answers:
        // An owner that answers but left no data here is no refusal: control goes on to Qt's
        // clipboard below.
        if (x.data) {
            fetched = std::move(x.data);
            return fetched.get();
        }
        break;
    case SelectionOwner::Unknown:
        break;
    }
    // off X, or the program's own clipboard: Qt hands it over
    const QMimeData* source = board->mimeData(selection ? QClipboard::Selection : QClipboard::Clipboard);
    if (!source)
        refusal = kEmpty;
    return source;
}

void RoutePasteItem(QMenu* menu, const std::function<void()>& paste)
{
    // named in a text box's menu; in a one-line field's known by its keys
    QAction* item = menu->findChild<QAction*>("edit-paste");
    // Menu texts carry their shortcut after a tab, as in "Paste\tCtrl+V". An empty key text is
    // ruled out below, as it would match an item ending in a bare tab.
    const QString keys = QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* a : menu->actions())
        if (!item && !keys.isEmpty() && a->text().endsWith('\t' + keys))
            item = a;
    if (!item)
        return;
    // Drops the item's built-in paste first; otherwise one click would run both. With the menu as
    // context, the new connection ends with it.
    item->disconnect();
    QObject::connect(item, &QAction::triggered, menu, paste);
}

void ShowPasteRefusal(QWidget* w, const QPoint& at, const QString& line)
{
    // The log needs a name a reader can find: climbs to the nearest named parent, stopping at the
    // window even if that has none.
    QWidget* named = w;
    while (named && named->objectName().isEmpty() && !named->isWindow())
        named = named->parentWidget();
    platform::AppendTestLog("paste", named ? named->objectName().toStdString() : std::string(), line.toStdString());
    QToolTip::showText(w->mapToGlobal(at), line, w, {}, 6000);
}

TextBox::TextBox(QWidget* parent) : QPlainTextEdit(parent) {}

void TextBox::PasteFrom(bool selection)
{
    if (isReadOnly())
        return;
    QString refusal;
    if (const QMimeData* source = ClipboardToPaste(selection, refusal, this))
        take(source);
    else
        refuse(refusal);
}

bool TextBox::canInsertFromMimeData(const QMimeData* source) const
{
    // what comes is looked at by the guard, which says why it takes nothing
    return source && !isReadOnly();
}

void TextBox::insertFromMimeData(const QMimeData* source)
{
    // drops and any paste Qt starts itself come here; never to Qt's own
    take(source);
}

void TextBox::take(const QMimeData* source)
{
    if (isReadOnly())
        return;
    const PasteText p = TakePaste(source);
    if (!p.Taken()) {
        refuse(p.refusal);
        return;
    }
    lastRefusal_.clear();
    QToolTip::hideText();
    if (!p.text.isEmpty()) {
        // Inserting through the cursor replaces a selection, as a usual paste does.
        textCursor().insertText(p.text);
        ensureCursorVisible();
        emit Pasted();
    }
}

void TextBox::refuse(const QString& line)
{
    // Stored before the signal, so a slot on PasteRefused already reads the new line from
    // LastRefusal.
    lastRefusal_ = line;
    ShowPasteRefusal(this, viewport()->mapTo(this, cursorRect().bottomLeft()), line);
    emit PasteRefused(line);
}

void TextBox::keyPressEvent(QKeyEvent* e)
{
    // Ctrl+V, Shift+Insert and the desktop's other paste keys
    if (e == QKeySequence::Paste && !isReadOnly()) {
        PasteFrom(false);
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void TextBox::mousePressEvent(QMouseEvent* e)
{
    // the middle button pastes the X selection where it is released
    if (e->button() == Qt::MiddleButton && !isReadOnly()) {
        e->accept();
        return;
    }
    QPlainTextEdit::mousePressEvent(e);
}

void TextBox::mouseReleaseEvent(QMouseEvent* e)
{
    if (e->button() == Qt::MiddleButton && !isReadOnly()) {
        e->accept();
        // Must be asked here: without a selection, ClipboardToPaste would fall back to the normal
        // clipboard and a middle click would paste that.
        if (!QApplication::clipboard()->supportsSelection())
            return;
        // Placed before the paste, which inserts at the current cursor. The new cursor has no
        // selection, so marked text is not overwritten.
        setTextCursor(cursorForPosition(e->position().toPoint()));
        setFocus(Qt::MouseFocusReason);
        PasteFrom(true);
        return;
    }
    QPlainTextEdit::mouseReleaseEvent(e);
}

void TextBox::contextMenuEvent(QContextMenuEvent* e)
{
    QMenu* menu = createStandardContextMenu(e->pos());
    RoutePasteItem(menu, [this] { PasteFrom(false); });
    // popup returns at once, so the menu has to outlive this call and delete itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(e->globalPos());
}

} // namespace ui
