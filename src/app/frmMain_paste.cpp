// Pasting a result page into the draws view: txtPaste cleans the pasted page
// on the key release of V, cmdPaste hands it to the draw history, which
// writes the values into the last draw and saves.
#include "app/frmMain.h"

#include "core/Globals.h"
#include "core/VbString.h"
#include "core/modSevMsgbox.h"
#include "draws/DrawHistory.h"
#include "draws/modZiehungsDaten_paste.h"
#include "platform/ui/WaitCursor.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

using modSevMsgbox::ShowMsgBox;

namespace {

class KeyUpFilter : public QObject {
public:
    KeyUpFilter(frmMain* f) : QObject(f), f_(f) {}

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::KeyRelease)
            f_->txtPaste_KeyUp(static_cast<QKeyEvent*>(e)->key());
        return QObject::eventFilter(o, e);
    }

private:
    frmMain* f_;
};

// The box's text with CR LF line ends, as the page text came.
std::string boxText(const QPlainTextEdit* box)
{
    return vb::Replace(box->toPlainText().toStdString(), "\n", "\r\n");
}

} // namespace

void frmMain::WirePaste()
{
    txtPaste->installEventFilter(new KeyUpFilter(this));
    connect(cmdPaste, &QPushButton::clicked, this, [this] { cmdPaste_Click(); });
    connect(cmdPasteAbbrechen, &QPushButton::clicked, this, [this] { ZeigePasteBox(false); });
}

void frmMain::ZeigePasteBox(bool zeigen)
{
    for (QWidget* w : {static_cast<QWidget*>(txtPaste), static_cast<QWidget*>(cmdPaste),
                       static_cast<QWidget*>(cmdPasteAbbrechen)}) {
        w->setVisible(zeigen);
        if (zeigen)
            w->raise();
    }
}

void frmMain::txtPaste_KeyUp(int key)
{
    if (key != Qt::Key_V)
        return;
    const std::string text = boxText(txtPaste);
    const std::string clean = gLotterie == "EuroMillions" ? modZiehungsDaten::CleanPasteEuroMillions(text)
                                                          : modZiehungsDaten::CleanPasteEurojackpot(text);
    txtPaste->setPlainText(QString::fromStdString(vb::Replace(clean, "\r\n", "\n")));
}

void frmMain::cmdPaste_Click()
{
    const std::string text = boxText(txtPaste);
    auto hide = [this] { ZeigePasteBox(false); };
    if (QString::fromStdString(text).trimmed().isEmpty()) {
        ShowMsgBox("Keine Daten zum Einfügen vorhanden!", modSevMsgbox::vbExclamation,
                   mAppName.empty() ? std::string("TIRVO2022") : mAppName);
        hide();
        return;
    }
    if (gLotterie != "EuroMillions" && gLotterie != "EuroJackpot") {
        ShowMsgBox("Wettart-Name nicht definiert!", modSevMsgbox::vbCritical, "Fehler in der Wettart-Zuweisung");
        hide();
        SaveZiehungenText();
        return;
    }
    ui::WaitCursor warten;
    const draws::Ergebnis e = mDraws.Einfuegen(text, gLotterie);
    warten.restore();
    // a page that does not fit leaves the box open for a correction
    if (!e.abgelehnt)
        hide();
    if (!e.ok())
        ShowMsgBox(e.fehler, modSevMsgbox::vbCritical, e.titel);
}
