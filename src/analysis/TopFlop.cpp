/*
 * Shows a window that counts the numbers drawn in a chosen period and reports the hot and cold
 * ones as text. The two combo boxes give the period, the draws are read from gZiehungsDatei, and
 * modTopFlop counts them and builds the report. The text box then holds the only copy of the
 * report, and saving and printing both take it from there. They need an analysis first, which also
 * sets the file name and path they use, so their buttons start disabled.
 */
#include "analysis/TopFlop.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/QtText.h"

#include "analysis/modTopFlop.h"
#include "analysis/modZiehungsverlauf.h"
#include "core/DoEvents.h"
#include "core/SaveOnName.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "filters/modMAKRO.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/modXPIcon.h"
#include "tiplist/Entries.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>
#include <iterator>

namespace analysis {

using ui::q;

// Builds all widgets with fixed sizes in twips; resizeEvent later fits them to the window. The
// period helper is created last because it needs both combo boxes.
TopFlop::TopFlop(QWidget* parent) : ui::Form(parent)
{
    setObjectName("TopFlop");
    setWindowTitle("Renner und Penner");
    resize(Twips::ToPixels(11535), Twips::ToPixels(7080));

    txtAnanlyseErgebnis = new ui::TextBox(this);
    txtAnanlyseErgebnis->setObjectName("txtAnanlyseErgebnis");
    txtAnanlyseErgebnis->setGeometry(ui::TwipsRect(60, 60, 11175, 3495));
    txtAnanlyseErgebnis->setLineWrapMode(QPlainTextEdit::NoWrap);
    txtAnanlyseErgebnis->setFont(QFont("Verdana", 11));

    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->setGeometry(ui::TwipsRect(180, 5880, 11355, 735));

    sevFrame2 = new QGroupBox("Auswertung von - bis", picButton);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(ui::TwipsRect(0, 120, 3435, 615));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setEditable(true);
    cmbVON->setGeometry(ui::TwipsRect(60, 240, 1575, 315));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setEditable(true);
    cmbBis->setGeometry(ui::TwipsRect(1800, 240, 1575, 315));

    // Left position and caption, in the order of TopFlopButton rather than on the screen: the
    // first entry, at 9780, is the rightmost button. The index is cast to that enum on a click, so
    // reordering entries would swap actions.
    const std::pair<int, const char*> buttons[] = {
        {9780, "&Schließen"}, {8220, "&Abbrechen"}, {5100, "Anal&yse"}, {3540, "&Speichern"}, {6660, "&Drucken"}};
    static_assert(std::size(buttons) == static_cast<size_t>(TopFlopButton::Count));
    for (int i = 0; i < ui::col(TopFlopButton::Count); ++i) {
        auto* b = new QPushButton(QString::fromUtf8(buttons[i].second), picButton);
        b->setObjectName(QString("cmdButton(%1)").arg(i));
        b->setGeometry(ui::TwipsRect(buttons[i].first, 300, 1500, 435));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }
    ui::at(cmdButton, TopFlopButton::Speichern)->setEnabled(false);
    ui::at(cmdButton, TopFlopButton::Drucken)->setEnabled(false);
    ui::RunScope::StopOnly(ui::at(cmdButton, TopFlopButton::Abbrechen));

    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(ui::TwipsRect(5100, 120, 1515, 135));
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setVisible(false);
    // The bar shows itself for any value above 0 and hides at 0, so code that uses it only has to
    // set the value.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v > 0); });

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(600);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);

    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBis);
}

void TopFlop::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    setWindowTitle(q(modSubroutinen::BuildCaption("Renner und Penner")));
    ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    zeitraum_->Fill();
}

// The button strip is moved first, because the height of the report box is taken from the strip's
// new top edge. Sizes are held at 0 or more for very small windows, and a minimized window is
// skipped as its size means nothing for the layout.
void TopFlop::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    if (isMinimized())
        return;
    const int statusHeight = StatusBar1->height();
    picButton->move(width() - picButton->width(), height() - (statusHeight + picButton->height()));
    StatusBar1->setGeometry(0, height() - statusHeight, width(), statusHeight);
    // the report takes the window's width too, not only its height
    txtAnanlyseErgebnis->resize(std::max(0, width() - Twips::ToPixels(120)),
                                std::max(0, picButton->y() - Twips::ToPixels(60)));
}

void TopFlop::cmdButton_Click(int index)
{
    switch (static_cast<TopFlopButton>(index)) {
    case TopFlopButton::Schliessen: close(); break;
    case TopFlopButton::Abbrechen: break;  // the analysis takes milliseconds: nothing to stop
    case TopFlopButton::Analyse: RennerPennerAnalyse(); break;
    case TopFlopButton::Speichern: SaveErgebnis(); break;
    case TopFlopButton::Drucken:
        modMAKRO::PrintText(StatusBar1, txtAnanlyseErgebnis->toPlainText().replace("\n", "\r\n").toStdString(),
                            Dateipfad);
        break;
    default: break;
    }
}

// Copies the chosen period into members. The analysis calls this at its start, so changes in the
// combo boxes count from the next run on.
void TopFlop::ReadZiehungsBereich()
{
    const auto bereich = zeitraum_->Waehle();
    VonPos = bereich.von;
    BisPos = bereich.bis;
    AnzahlZiehungen = bereich.anzahl;
}

// The period and the draws are checked before anything on show is replaced, so an early return
// leaves the previous report in place.
void TopFlop::RennerPennerAnalyse()
{
    ReadZiehungsBereich();
    if (AnzahlZiehungen < 1) {
        // a reversed period would only report every number as hot and cold
        modSevMsgbox::ShowMsgBox("Die Von-Ziehung darf nicht jünger als die BIS-Ziehung sein.\r\n"
                                 "Bitte berichtigen Sie die Eingabe.",
                                 64, "Fehler im Auswertungszeitraum");
        return;
    }
    StatusBar1->SetText(4, q("Analyse von " + ModTools::FormatAnzahl(AnzahlZiehungen) + " Ziehungen läuft, bitte warten..."));
    std::string fehler;
    const std::vector<ZiehungSatz> draws = ziehungsverlauf::LeseZiehungen(gZiehungsDatei, &fehler);
    // An empty result covers a file without draws as well as a failed read; the error text is
    // handed on so that the message can fit the case. draws.back() below relies on this check.
    if (draws.empty()) {
        StatusBar1->SetText(4, "");
        modSevMsgbox::ShowMsgBox(modTopFlop::OhneZiehungen(gZiehungsDatei, fehler), 16, "Renner und Penner");
        return;
    }
    sevProgressBar1->setMaximum(static_cast<int>(draws.size()));
    // A positive end position makes the bar appear through its valueChanged handler, and the 0
    // after counting hides it again.
    sevProgressBar1->setValue(BisPos);
    // This is the date of the last draw in the file, not of the end of the period. It goes into
    // both the file name and the report.
    const std::string letztes = draws.back().DatumText();
    Dateiname = modTopFlop::Dateiname(letztes);
    Dateipfad = platform::ProgPath("Textdateien") + "/" + Dateiname;
    const modTopFlop::Zaehlung z = modTopFlop::Zaehle(draws, VonPos, BisPos);
    sevProgressBar1->setValue(0);

    QFont courier("Courier New", 10);
    // If Courier New is not installed, the hint asks for another fixed-width font, so that the
    // columns of the report still line up.
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    txtAnanlyseErgebnis->setFont(courier);
    txtAnanlyseErgebnis->clear();
    // Lets the emptied box be painted before the new report is built.
    DoEvents();
    const std::string report = modTopFlop::Bericht(z, cmbVON->currentText().toStdString(),
                                                   cmbBis->currentText().toStdString(), AnzahlZiehungen, letztes);
    // The text box works with plain line feeds. Saving and printing turn them back into CR LF.
    txtAnanlyseErgebnis->setPlainText(q(report).replace("\r\n", "\n"));
    StatusBar1->SetText(4, q("Analyse von " + ModTools::FormatAnzahl(AnzahlZiehungen) + " Ziehungen beendet"));
    ui::at(cmdButton, TopFlopButton::Speichern)->setEnabled(true);
    ui::at(cmdButton, TopFlopButton::Drucken)->setEnabled(true);
}

// Writes the text as it stands in the box, so anything changed there is saved too.
void TopFlop::SaveErgebnis()
{
    const std::string ordner = platform::ProgPath("Textdateien");
    std::error_code ec;
    platform::EnsureFolder(ordner);
    StatusBar1->SetText(4, "");
    // Only a new analysis enables this button again.
    ui::at(cmdButton, TopFlopButton::Speichern)->setEnabled(false);

    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = "Ausbleiber in Datei speichern";
    req.initial = ordner + "/" + Dateiname;
    req.filter = "Textdateien (*.txt)|*.txt|Alle (*.*)|*.*";
    req.askOverwrite = false;
    const SaveOnName::Target ziel =
        tiplist::entries::OpenForSave({}, platform::modal::ChooseFile(req).value_or(""), {".txt"}, req.title);
    const std::string& pfad = ziel.path;
    if (!pfad.empty()) {
        SaveOnName::Replacing replacing(ziel);
        if (tiplist::entries::TrashFailed(replacing, req.title))
            return;
        QString text = txtAnanlyseErgebnis->toPlainText();
        // Every line ends in CR LF, the last one too: "a\nb" is stored as "a\r\nb\r\n". An empty
        // report stays empty.
        text.replace("\n", "\r\n");
        if (!text.isEmpty() && !text.endsWith("\r\n"))
            text += "\r\n";
        const QByteArray bytes = text.toUtf8();
        platform::WorkFile file(pfad);
        // Both the write and the commit must succeed. On failure the method returns before
        // replacing.Done(), so the replacement is not marked as finished.
        if (!file.Write(bytes.constData(), static_cast<size_t>(bytes.size())) || !file.Commit()) {
            modSevMsgbox::PlaySystemSound(2);
            StatusBar1->SetText(4, "Fehler beim Speichern!");
            return;
        }
        replacing.Done();
    }
    StatusBar1->SetText(4, q("Speicher-Ordner: " + pfad));
}

void ShowTopFlop()
{
    // The form lives on the stack and is destroyed on return, so it has to be shown modally; a
    // call that returned at once would take the window away.
    TopFlop form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
