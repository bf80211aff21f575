/*
 * Fills the two combo boxes of a draw period with one entry per stored draw, controls what can be
 * typed or pasted into them, and checks the chosen period. FillZiehungCombos takes its texts from
 * ZiehungsEintraege in record order, so in a box that was empty before, row i stands for record i
 * + 1, the number ChosenEntry returns. PrepareZiehungField makes a box editable and hangs a
 * ZiehungsFeldTasten on it, which refuses unfit input with a hint and calls the given function
 * after input. CheckZiehungBereich then colours both fields and writes the number of draws into
 * the status bar.
 */
#include "draws/modComboLoader.h"

#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "platform/Twips.h"
#include "platform/ui/StatusBar.h"
#include "core/RecordFile.h"
#include "core/modSevMsgbox.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modZiehungsDaten.h"
#include "platform/ui/ControlValues.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPointer>
#include <QProgressBar>
#include <QWidget>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

using namespace std::chrono;

namespace modComboLoader {

// An entry is the first letter of the weekday, a dot and the record's week text, as in
// "F.21/2022". The list is empty when the file cannot be opened. This is not a pure read: a record
// with a differing week on one of the two dates below is corrected in the file too.
std::vector<std::string> ZiehungsEintraege(const std::string& ziehungsDatei)
{
    std::vector<std::string> out;
    RecordFile<ZiehungSatz> f;
    if (!f.Open(ziehungsDatei, true))
        return out;
    std::vector<ZiehungSatz> recs(static_cast<size_t>(f.Count()));
    const int64_t got = f.ReadBlock(1, recs.data(), static_cast<int64_t>(recs.size()));
    // Cut to what was really read, so a short read adds no blank entries; a negative answer counts
    // as none.
    recs.resize(static_cast<size_t>(std::max<int64_t>(got, 0)));
    // The reading handle is done before w may open the same file for writing.
    f.Close();
    RecordFile<ZiehungSatz> w;
    for (size_t i = 0; i < recs.size(); ++i) {
        ZiehungSatz& z = recs[i];
        const std::string datum = z.DatumText();
        // Year-end draws whose week is fixed here: 31.12.2024 is a Tuesday that already lies in
        // ISO week 1 of 2025, so its entry starts with "D.01/2025". The blank at the end belongs
        // to the text compared with WocheText; without a match the record is written again on each
        // load.
        const char* fix = datum == "31.12.2021" ? "52/2021 " : datum == "31.12.2024" ? "01/2025 " : nullptr;
        if (fix && z.WocheText() != fix) {
            z.SetWoche(fix);
            // Opened at the first correction only, so a file that needs none is not opened for
            // writing. If the open fails, the entry still shows the corrected week, since z was
            // changed in memory. Record numbers start at 1, hence i + 1.
            if (w.IsOpen() || w.Open(ziehungsDatei))
                w.Write(static_cast<int64_t>(i + 1), z);
        }
        std::string tag = GetWochentag(datum);
        out.push_back((tag.empty() ? std::string(" ") : tag.substr(0, 1)) + "." + z.WocheText());
    }
    return out;
}

// Adds to what the boxes hold and does not clear them, so a caller that refills has to empty them
// first or the rows no longer match the records. BIS ends on the last draw, VON on the first or
// the last as selectFirst says. Without a form or a bar the filling runs without progress.
void FillZiehungCombos(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS, bool selectFirst)
{
    QProgressBar* bar = form ? form->findChild<QProgressBar*>("sevProgressBar1") : nullptr;
    const auto entries = ZiehungsEintraege(gZiehungsDatei);
    const int n = static_cast<int>(entries.size());
    if (bar) {
        bar->setRange(0, n);
        bar->setValue(n > 0 ? 1 : 0);
    }
    // About a dozen bar updates at most: 1000 draws give 1000 / 12 + 1 = 84, so the bar moves 11
    // times. The + 1 keeps the step from being 0 below 12 draws, where i % step would divide by
    // zero.
    const int step = n / 12 + 1;
    for (int i = 1; i <= n; ++i) {
        const QString e = QString::fromStdString(entries[static_cast<size_t>(i - 1)]);
        cmbVON->addItem(e);
        cmbBIS->addItem(e);
        if (bar && i % step == 0)
            bar->setValue(i);
    }
    if (cmbBIS->count() > 0) {
        cmbBIS->setCurrentIndex(cmbBIS->count() - 1);
        cmbBIS->setEditText(cmbBIS->itemText(cmbBIS->count() - 1));
    }
    if (cmbVON->count() > 0) {
        int idx = selectFirst ? 0 : cmbVON->count() - 1;
        cmbVON->setCurrentIndex(idx);
        cmbVON->setEditText(cmbVON->itemText(idx));
    }
    if (bar)
        bar->setValue(0);
    cmbVON->setMaxVisibleItems(26);
    cmbBIS->setMaxVisibleItems(26);
}

namespace {

// The field's property that lets D, F, d and f pass in both games.
constexpr char kZiehungTagBuchstaben[] = "ZiehungTagBuchstaben";

// The typing rules of one period field. It watches the combo box, which the
// keyboard's keys, input-method text and the context menu reach, and its line
// edit, which takes drops and the middle-button paste.
class ZiehungsFeldTasten : public QObject {
public:
    // The field is the parent and takes this object with it when it goes. It must already be
    // editable, because the line edit is used here.
    ZiehungsFeldTasten(QComboBox* field, std::function<void(QComboBox*)> typed)
        : QObject(field), field_(field), typed_(std::move(typed))
    {
        field->installEventFilter(this);
        field->lineEdit()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool passes(const QString& text) const
    {
        const bool lettersAlways = field_->property(kZiehungTagBuchstaben).toBool();
        for (QChar c : text)
            if (!draws::ZiehungsZeitraum::KeyPasses(c) && !(lettersAlways && QString("DFdf").contains(c)))
                return false;
        return true;
    }
    void refuse()
    {
        modSevMsgbox::ShowMsgBox(draws::ZiehungsZeitraum::EingabeHinweis(), modSevMsgbox::vbInformation,
                                 "Info zur Eingabe der Ziehung");
    }
    // Clipboard text goes in only when every character of it could be typed.
    void paste(QClipboard::Mode mode)
    {
        // Used for the keyboard, the menu and the middle button. The insert has changed the text
        // by the time typed_ is called, so no queued call is needed here.
        const QString text = QGuiApplication::clipboard()->text(mode).trimmed();
        if (text.isEmpty())
            return;
        if (!passes(text)) {
            refuse();
            return;
        }
        field_->lineEdit()->insert(text);
        if (typed_)
            typed_(field_);
    }
    // For input the field takes in only after the filter has returned: a direct call would still
    // see the old text. The queued call runs later, and the QPointer covers a field deleted in
    // between.
    void typedLater()
    {
        QPointer<QComboBox> f = field_;
        QMetaObject::invokeMethod(
            this, [this, f] { if (f && typed_) typed_(f); }, Qt::QueuedConnection);
    }

    QComboBox* field_;
    std::function<void(QComboBox*)> typed_;
};

// True keeps the event from the widget, false lets it through; a refused input is therefore
// answered with true after the hint.
bool ZiehungsFeldTasten::eventFilter(QObject* watched, QEvent* event)
{
    QLineEdit* edit = field_->lineEdit();
    const auto type = event->type();
    if (watched == field_ && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        // Has to come before the typing test: Ctrl+V carries no printable character, would count
        // as no typing there, and the box would paste unfiltered.
        if (k->matches(QKeySequence::Paste)) {
            paste(QClipboard::Clipboard);
            return true;
        }
        const QString t = k->text();
        const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
        // keys without a character (arrows, Tab, function keys, Ctrl with a
        // letter) are no typing; backspace and Delete edit
        // Esc is the window's: it closes it
        const bool typing = enter || (!t.isEmpty() && t[0] != QChar('\t') && t[0].isPrint());
        // Enter counts as typing but can never pass, so it brings up the hint.
        if (!typing || (!enter && passes(t)))
            return false;
        refuse();
        return true;
    }
    // The press has done its work by now, so typed_ reads the new text. It also runs for keys that
    // change nothing, such as the arrows.
    if (watched == field_ && type == QEvent::KeyRelease) {
        if (typed_)
            typed_(field_);
        return false;
    }
    if (watched == field_ && type == QEvent::InputMethod) {
        // Only committed text is tested; what is still being composed is not part of the field
        // yet.
        const QString t = static_cast<QInputMethodEvent*>(event)->commitString();
        if (t.isEmpty())
            return false;
        if (!passes(t)) {
            refuse();
            return true;
        }
        typedLater();
        return false;
    }
    if (watched == field_ && type == QEvent::ContextMenu && edit) {
        // the line edit's own menu, with its paste filtered
        std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
        for (QAction* a : menu->actions())
            if (a->objectName() == "edit-paste") {
                // The action's own link to the line edit is cut first, otherwise a click would
                // also run the unfiltered paste.
                disconnect(a, nullptr, edit, nullptr);
                connect(a, &QAction::triggered, this, [this] { paste(QClipboard::Clipboard); });
            }
        menu->exec(static_cast<QContextMenuEvent*>(event)->globalPos());
        return true;
    }
    if (watched == edit && type == QEvent::Drop) {
        auto* d = static_cast<QDropEvent*>(event);
        // Tested as it is, without the trimming paste() does, because the line edit inserts the
        // dropped text itself.
        if (d->mimeData() && d->mimeData()->hasText() && !passes(d->mimeData()->text())) {
            d->ignore();
            refuse();
            return true;
        }
        typedLater();
        return false;
    }
    // QLineEdit pastes the mouse selection when the middle button is released, so the release is
    // taken over and goes through the same test as the clipboard.
    if (watched == edit && type == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton &&
        QGuiApplication::clipboard()->supportsSelection() && !edit->isReadOnly()) {
        paste(QClipboard::Selection);
        return true;
    }
    return false;
}

} // namespace

// Meant to run once per field: a second call would add a second filter, and typed would be called
// twice. setEditable comes first, since the completer and the filter both need the line edit.
void PrepareZiehungField(QComboBox* field, bool dayLettersAlways, std::function<void(QComboBox*)> typed)
{
    field->setEditable(true);
    // Typed text must not become a row of its own, as the rows stand for the stored draws.
    field->setInsertPolicy(QComboBox::NoInsert);
    field->setCompleter(nullptr);
    field->setMaxVisibleItems(26);
    // a text that is no draw of the list is never kept for the next opening
    field->setProperty(modSaveRestore::kNurListentext, true);
    SetZiehungTagBuchstaben(field, dayLettersAlways);
    field->setToolTip(QString::fromStdString(ZiehungsCodeTipp()));
    new ZiehungsFeldTasten(field, std::move(typed));
}

std::string ZiehungsCodeTipp()
{
    return "Eine Ziehung: Tag, Kalenderwoche/Jahr. „D.25/2022“ ist die Ziehung am Dienstag der Woche 25/2022, "
           "„F.21/2022“ die am Freitag der Woche 21/2022.\n"
           "Tippen Sie D2522 oder 2122 (ohne Buchstaben gilt der Freitag).";
}

// Can be switched at any time after PrepareZiehungField: the filter reads the property anew for
// each text it tests.
void SetZiehungTagBuchstaben(QComboBox* field, bool always)
{
    field->setProperty(kZiehungTagBuchstaben, always);
}

namespace {

void paintField(QComboBox* c, const QColor& back, const QColor& fore)
{
    QPalette pal = c->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Text, fore);
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::ButtonText, fore);
    c->setPalette(pal);
    // In an editable box the line edit draws the text, so it gets the same colours.
    if (c->lineEdit())
        c->lineEdit()->setPalette(pal);
}

} // namespace

// Gives the entry's number from 1, or 0 when the text is no entry. The current row wins if its
// text still fits, which matters when a text occurs twice. Otherwise `last` picks the end the
// search starts from: with equal texts in rows 3 and 7 it returns 4 without it and 8 with it. Both
// sides are trimmed, as week texts can end in a blank.
int ChosenEntry(const QComboBox* c, bool last)
{
    const QString t = c->currentText().trimmed();
    const int cur = c->currentIndex();
    if (cur >= 0 && c->itemText(cur).trimmed() == t)
        return cur + 1;
    const int n = c->count();
    for (int k = 0; k < n; ++k) {
        const int i = last ? n - 1 - k : k;
        if (c->itemText(i).trimmed() == t)
            return i + 1;
    }
    return 0;
}

// True when the period holds at least one draw. The fields are repainted on each call, so red goes
// away once the period fits; the status bar is optional and does not affect the answer.
bool CheckZiehungBereich(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS)
{
    if (!cmbVON || !cmbBIS)
        return false;
    const int c = draws::ZiehungsZeitraum::Lies(cmbVON, cmbBIS).anzahl;
    if (c < 1) {
        paintField(cmbVON, QColor(255, 0, 0), Qt::white);
        paintField(cmbBIS, QColor(255, 0, 0), Qt::white);
        cmbVON->setToolTip(QString::fromUtf8("Das VON-Datum darf nicht jünger als das BIS-Datum sein"));
        cmbBIS->setToolTip(QString::fromUtf8("Das BIS-Datum darf nicht älter als das VON-Datum sein"));
    } else {
        paintField(cmbVON, Qt::white, Qt::black);
        paintField(cmbBIS, Qt::white, Qt::black);
    }
    if (auto* bar = form ? form->findChild<ui::StatusBar*>("StatusBar1") : nullptr; bar && bar->PanelCount() >= 1) {
        const QString text = QString::fromStdString(ModTools::FormatAnzahl(c)) + " Zhg.";
        bar->SetText(1, text);
        // The width follows the text: the 8 characters of "120 Zhg." give (8 + 2) * 100 = 1000.
        bar->SetWidth(1, (static_cast<int>(text.size()) + 2) * 100);
    }
    return c > 0;
}

// A null control, a combo box without a line edit or another kind of widget is left alone.
void SelectAllText(QWidget* control)
{
    if (auto* e = qobject_cast<QLineEdit*>(control))
        e->selectAll();
    else if (auto* c = qobject_cast<QComboBox*>(control); c && c->lineEdit())
        c->lineEdit()->selectAll();
    else if (auto* s = qobject_cast<QAbstractSpinBox*>(control))
        s->selectAll();
}

} // namespace modComboLoader
