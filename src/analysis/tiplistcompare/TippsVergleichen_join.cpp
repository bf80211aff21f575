// Joining the ticked result lists into a new tip list, through the twins
// listing of their 2-number combinations and its cap, and the plain copy of
// selected lists into a new list.
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "core/MadeFiles.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/modVergleichsergebnis.h"
#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/WorkLists.h"
#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/Twips.h"
#include "platform/sound.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "tiplist/modDateiOperationen.h"
#include "tools/modTippextraktor.h"
#include "platform/Paths.h"

#include <QApplication>
#include <QPushButton>

#include <filesystem>

namespace analysis {

namespace tv = modTipplistenVerbinden;
using modSevMsgbox::ShowMsgBox;
using Twips::ToPixels;

namespace {

using ui::q;

// Turns ticked result rows into one new tip list. AskBeforeJoin either joins at once or first
// counts the 2-number combinations into mZweierAnzahl, shows them and asks for a cap;
// AnalyseJoinSelection then unticks the lists that do not fit and passes on to the join. The ticks
// in the rows are what these steps share, read through tickedListRows. The join moves its sources
// away after writing, while the copy leaves them in place and names its result only at the end.
std::string ersetze(std::string s, const std::string& was, const std::string& durch)
{
    // The search goes on behind the inserted text, so a replacement containing the searched text
    // is not replaced again. The searched text must not be empty, since it would match at every
    // position and the loop would not end.
    for (size_t at = 0; (at = s.find(was, at)) != std::string::npos; at += durch.size())
        s.replace(at, was.size(), durch);
    return s;
}

// The hourglass for as long as the guard lives, also when a step returns early.
// A name in the tip folder, whether or not its path ends in a separator.
std::string imTippOrdner(const std::string& name)
{
    // An empty name gives the folder itself with its separator at the end, the form in which
    // CopySelectedListsToNewList uses it.
    return gTipplistenOrdner + (gTipplistenOrdner.ends_with('/') ? "" : "/") + name;
}

// Shown only when a join fails without a system error number; with a number, that error speaks for
// itself.
const char* const kVerbindenFehler =
    "Die Tipps konnten nicht verbunden werden!\r\n"
    "Dies kann unterschiedliche Ursachen haben:\r\n"
    "Eine Tippliste kann nicht eingelesen werden, da -\r\n"
    "- sie an anderer Stelle im Programm geöffnet ist\r\n"
    "- sie leer bzw. defekt ist.\r\n"
    "- ihr Dateiname mit einem Leerzeichen beginnt.\r\n"
    "- andere, hier nicht gelistete Fehler aufweist.\r\n";

} // namespace

// ---------------------------------------------------------------- building

void TippsVergleichen::buildJoinParts()
{
    picTWINS = new QWidget(picAnzeige);
    picTWINS->setObjectName("picTWINS");
    picTWINS->hide();
    Grid4 = new ui::Grid(picTWINS);
    Grid4->setObjectName("Grid4");
    Grid4->SetFooterVisible(true);
    connect(Grid4, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        if (col != ui::col(TippsVergleichenZwillinge::Nr))
            return;
        picTWINS->hide();
        StatusBar1->SetText(5, "");
    });
    // Shift or Ctrl let go in the frequency grid copies the selected lists
    connect(Grid3, &ui::Grid::KeyUp, this, [this](int key, Qt::KeyboardModifiers) {
        // The key comes from the frequency grid, but the selection that counts is the one in the
        // result grid. A single selected row starts nothing, as there is nothing to put together.
        if ((key == Qt::Key_Shift || key == Qt::Key_Control) && Grid1->SelCount() >= 2)
            CopySelectedListsToNewList();
    });
}

void TippsVergleichen::layoutTwins()
{
    // A layout pass may come before buildJoinParts has made the panel.
    if (!picTWINS)
        return;
    const int left = roSplitterBar1->x() + Grid1->x();
    picTWINS->setGeometry(left, ToPixels(60), ToPixels(3000), Grid1->height());
    Grid4->setGeometry(0, 0, picTWINS->width(), picTWINS->height());
}

// ---------------------------------------------------------------- ticks

bool TippsVergleichen::ticked(int row) const
{
    // The tick counts only while the grid has its tick column. The row is checked before zeile
    // reads it, so a row number out of range is simply not ticked.
    return Grid1->Cols() >= ui::col(TippsVergleichenErgebnis::Verbinden) && zeilen_.Valid(row) && zeile(row).verbinden;
}

void TippsVergleichen::setTicked(int row, bool on)
{
    if (Grid1->Cols() >= ui::col(TippsVergleichenErgebnis::Verbinden) && zeilen_.Valid(row)) {
        zeile(row).verbinden = on;
        zeilen_.Changed(row);
    }
}

std::string TippsVergleichen::rowListPath(int row) const
{
    // The row must be valid and name a list: there is no check here, and a sum line would give a
    // path to no file.
    return File1->Path().toStdString() + "/" + zeile(row).Name();
}

// Returns grid rows, counted from 1, in ascending order. Callers build their path lists in this
// same order and match results back by position, so the order must not change between the two.
std::vector<int> TippsVergleichen::tickedListRows() const
{
    // a ticked sum line names no list
    std::vector<int> rows;
    for (int r = 1; r <= Grid1->Rows(); ++r)
        if (ticked(r) && !modVergleichsergebnis::IstSummenZeile({zeile(r).Name()}))
            rows.push_back(r);
    return rows;
}

// ---------------------------------------------------------------- twins listing

void TippsVergleichen::AskBeforeJoin()
{
    if (ShowMsgBox("Möchten Sie das Zwillings-Listing sehen?", modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion,
                   "Abfrage vor dem Verbinden") == modSevMsgbox::vbYes) {
        DoEvents();
        CountPairCombinations();
    } else {
        JoinSelectedTipLists();
    }
}

void TippsVergleichen::CountPairCombinations()
{
    std::string why;
    {
        // The inner block ends the hourglass before a message box waits for the user. The counts
        // are zeroed first because the array is a member and still holds the previous run.
        ui::WaitCursor s;
        StatusBar1->SetText(5, "Zähle Zweier-Kombinationen, bitte warten...");
        mZweierAnzahl.fill(0);
        std::vector<std::string> lists;
        for (int r : tickedListRows())
            lists.push_back(rowListPath(r));
        if (!tv::ZaehlePaare(lists, mZweierAnzahl, &why)) {
            StatusBar1->SetText(5, "FEHLER!");
        }
    }
    if (!why.empty()) {
        ShowMsgBox("Beim Zählen der Zweier-Kombinationen ist ein Fehler aufgetreten!\r\n" + why,
                   modSevMsgbox::vbCritical, "Zweier-Kombinationen zählen");
        return;
    }
    StatusBar1->SetText(5, "Klicken Sie auf NR. um die Zweier-Kombi-Anzeige zu beenden.");
    ShowPairListing();
}

void TippsVergleichen::ShowPairListing()
{
    // The highest count serves twice: as the value offered in the question below and as the limit
    // against which OhneAnalyse measures the answer.
    const int32_t max = tv::Maximum(mZweierAnzahl);
    {
        ui::WaitCursor s;
        Grid4->Clear();
        Grid4->SetRedraw(false);
        struct Col {
            const char* key;
            const char* caption;
            int width;
            Qt::Alignment cells, caption_;
        };
        const Col cols[] = {{"nr", "NR.", 700, Qt::AlignRight, Qt::AlignHCenter},
                            {"sep0", "", 120, Qt::AlignRight, Qt::AlignHCenter},
                            {"twin", "TWIN", 800, Qt::AlignHCenter, Qt::AlignHCenter},
                            {"sep1", "", 120, Qt::AlignRight, Qt::AlignHCenter},
                            {"anz", "ANZ", 900, Qt::AlignRight, Qt::AlignRight}};
        for (const Col& c : cols)
            Grid4->SetColumnAlignment(Grid4->AddColumn(c.key, c.caption, c.width), c.cells | Qt::AlignVCenter);
        const QColor face = palette().color(QPalette::Button);
        for (const tv::Paarzeile& z : tv::Zwillingsliste(mZweierAnzahl)) {
            // The doubled tabs leave the two separator columns empty: index, blank, pair, blank
            // and count fill the five columns defined above. A change to those columns must change
            // this text too.
            const int r = Grid4->AddItem(QString::number(z.index) + "\t\t" + q(z.text) + "\t\t" + q(z.anzahl));
            Grid4->SetCellBackColor(r, ui::col(TippsVergleichenZwillinge::Trenner0), face);
            Grid4->SetCellBackColor(r, ui::col(TippsVergleichenZwillinge::Trenner1), face);
        }
        Grid4->SetFooterText(ui::col(TippsVergleichenZwillinge::Nr), QString::number(Grid4->Rows()));
        Grid4->Sort(ui::col(TippsVergleichenZwillinge::Anzahl), 2);
        Grid4->SetRedraw(true);
        Grid4->Refresh();
        picTWINS->show();
        picTWINS->raise();
    }
    // Without two selected rows there is nothing to join, so the listing just stays open until its
    // NR. header is clicked.
    if (Grid1->SelCount() < 2)
        return;
    const std::string answer = platform::modal::InputBox(
                                   "Möchten Sie die Anzahl der Zweier-Kobinationen begrenzen, dann reduzieren Sie den "
                                   "Wert " +
                                       std::to_string(max) +
                                       " auf die gewünschte Maximal-Anzahl.\r\nWenn Sie den Wert nicht ändern, werden "
                                       "alle gewählten Tipplisten miteinander verbunden!",
                                   "Tipplisten verbinden", std::to_string(max))
                                   .value_or("");
    // A cancelled box arrives here as an empty text. On an empty or unusable answer the method
    // ends with the listing still open and no tick changed.
    const tv::Begrenzung b = tv::LiesBegrenzung(answer);
    if (b.art == tv::Begrenzung::Leer)
        return;
    if (b.art == tv::Begrenzung::Fehler) {
        StatusBar1->SetText(5, "FEHLER!");
        ShowMsgBox("Beim Zählen der Zweier-Kombinationen ist ein Fehler aufgetreten!", modSevMsgbox::vbCritical,
                   "Zweier-Kombinationen zählen");
        return;
    }
    // A cap that calls for no analysis joins all ticked lists as they are; any other has the lists
    // sorted out first.
    if (tv::OhneAnalyse(b.cap, max))
        JoinSelectedTipLists();
    else
        AnalyseJoinSelection(b.cap, b.toleranz);
}

// ---------------------------------------------------------------- the cap

void TippsVergleichen::AnalyseJoinSelection(int32_t cap, int16_t tolerance)
{
    picTWINS->hide();
    std::vector<char> keep;
    // Read once and kept, because keep[k] belongs to rows[k]; reading the ticks again after they
    // change would shift the pairing.
    const std::vector<int> rows = tickedListRows();
    std::string why;
    bool ok = true;
    {
        ui::WaitCursor s;
        StatusBar1->SetText(5, "Analysiere ausgewählte Tipplisten, bitte warten...");
        std::vector<std::string> lists;
        for (int r : rows)
            lists.push_back(rowListPath(r));
        ok = tv::AnalysiereAuswahl(lists, mZweierAnzahl, cap, tolerance, keep, &why);
        StatusBar1->SetText(5, ok ? "" : "FEHLER!");
    }
    if (!ok) {
        ShowMsgBox("Während der Analyse der Tipplisten-Auswahl ist ein Fehler aufgetreten!\r\n" + why,
                   modSevMsgbox::vbCritical, "Auswahl-Analyse");
        return;
    }
    const int kept = static_cast<int>(std::count(keep.begin(), keep.end(), 1));
    // One remaining list makes no join. The method leaves before any tick is touched, so the user
    // can try again with a higher cap.
    if (kept < 2) {
        ShowMsgBox("Jede der der zum Verbinden gewählten Tipplisten enthält eine oder mehr\r\n"
                   "Zweier-Kombinationen mit Häufigkeit über dem erlaubten Maximum von " +
                       std::to_string(cap) +
                       "\r\nDie gewählten Tipplisten können mit diesem Maximalwert nicht verbunden werden!\r\n"
                       "Bitte wiederholen Sie den Vorgang mit höherem Maximalwert.",
                   modSevMsgbox::vbExclamation, "Maximalwer zu niedrig");
        return;
    }
    // Indexed by grid row, with slot 0 unused. With four rows, rows {1, 3, 4} and keep {1, 0, 1},
    // slots 1 and 4 are set, so rows 2 and 3 lose tick and selection.
    std::vector<char> stays(static_cast<size_t>(Grid1->Rows()) + 1, 0);
    for (size_t k = 0; k < rows.size(); ++k)
        stays[static_cast<size_t>(rows[k])] = keep[k];
    for (int r = 1; r <= Grid1->Rows(); ++r)
        if (!stays[static_cast<size_t>(r)]) {
            setTicked(r, false);
            // The selection has to follow the ticks because the join later removes the selected
            // rows from the grid. Sum lines have no slot set and are deselected as well.
            Grid1->SelectRow(r, false);
            DoEvents();
        }
    StatusBar1->SetText(5, "Tipplisten können verbunden werden." + QString::number(kept));
    JoinSelectedTipLists();
}

// ---------------------------------------------------------------- the join

void TippsVergleichen::JoinSelectedTipLists()
{
    const std::string name = tv::VerbundName(
        platform::modal::InputBox("Wie soll die Tippliste heißen?\r\nDie Dateierweiterung *.qxt wird automatisch "
                                  "vergeben!",
                                  "Tippliste benennen", "")
            .value_or(""));
    if (name.empty())
        return;
    // The name becomes a file name and also a folder name for the moved sources, so a path in it
    // would lead both elsewhere.
    if (!tv::NameOhneOrdner(name)) {
        ShowMsgBox("Der Name darf keine Ordnerangabe (\"/\", \"\\\" oder \"..\") enthalten.",
                   modSevMsgbox::vbExclamation, "Tippliste benennen");
        return;
    }
    const std::string folder = File1->Path().toStdString();
    const std::string target = SaveOnName::Named(folder, name, SaveOnName::kListe);
    // a list there is never replaced here
    if (platform::WhatLiesAt(target).kind != platform::FileKind::Nothing) {
        ShowMsgBox("Es existiert bereits einen Tippliste mit diesem Namen.\r\n"
                   "Bitte verwenden Sie einen anderen Dateinamen.",
                   modSevMsgbox::vbExclamation, "Tipps verbinden abgebrochen!");
        return;
    }
    // Held in an optional so that it can be ended by hand before the closing message boxes, while
    // an early return would still end it.
    std::optional<ui::WaitCursor> s(std::in_place);
    ui::at(cmdButton, TippsVergleichenButton::Verbinden)->setEnabled(false);
    const std::string sourceFolder = imTippOrdner(name);
    if (mMenueAuswahl) {
        // A join started from the menu works on the selection, so the selected rows are ticked
        // first. Three selected rows give four entries, the last one empty as end mark. Selected
        // rows count from 1, the entries from 0.
        gTipplistenAuswahl.assign(static_cast<size_t>(Grid1->SelCount()) + 1, std::string());
        for (int k = 0; k < Grid1->SelCount(); ++k) {
            const int r = Grid1->SelectedRow(k + 1);
            setTicked(r, true);
            gTipplistenAuswahl[static_cast<size_t>(k)] = rowListPath(r);
        }
        mMenueAuswahl = 0;
    }
    StatusBar1->SetText(5, "Verbinde Tipplisten, bitte warten...");
    // Read after the menu selection has been turned into ticks. Sum lines drop out here even if
    // they were selected.
    const std::vector<int> rows = tickedListRows();
    std::vector<std::string> sources, labels;
    for (int r : rows) {
        sources.push_back(rowListPath(r));
        labels.push_back(tv::Kurzname(sources.back()));
    }
    tv::Kopie k;
    std::string why;
    const std::string ini = TipListSides::Companion(target);
    // the file a failure names, and its system error
    std::string fehlDatei;
    int fehlNr = 0;
    bool ok = tv::SchreibeVerbund(sources, target, k, &why);
    if (!ok) {
        // A failure names the file the writer stumbled over, or the new list if it named none.
        fehlDatei = k.fehlerDatei.empty() ? target : k.fehlerDatei;
        fehlNr = k.fehlerNr;
    } else {
        fehlDatei = ini;
        // The log is added to the companion file just written, so it is skipped when that write
        // fails. ShowJoinedSourceLists later reads the source names from there.
        ok = modDateiOperationen::WriteTipplisteIni(ini, "Verbundene Tipplisten", "", &why, &fehlNr) &&
             tv::SchreibeVerbundLog(ini, labels, &why, &fehlNr);
    }
    int moved = 0;
    if (ok) {
        // the rows are safe in the new list: only now the sources go
        moved = tv::VerschiebeQuellen(sources, sourceFolder, &why, &fehlNr);
        // The sources move in order, so the count also tells which ones went. With 3 of 5 moved,
        // rows[0] to rows[2] are unticked and sources[3] is the one that stayed; it is named
        // unless a system error points to the folder instead.
        for (int i = 0; i < moved; ++i)
            setTicked(rows[static_cast<size_t>(i)], false);
        if (moved < static_cast<int>(sources.size()))
            fehlDatei = fehlNr != 0 ? sourceFolder : sources[static_cast<size_t>(moved)];
    }
    if (!ok || moved < static_cast<int>(sources.size())) {
        StatusBar1->SetText(5, "FEHLER BEIM VERBINDEN!!!");
        s.reset();
        FileErrorBox::Show("Fehler beim Verbinden", fehlDatei, fehlNr,
                           fehlNr != 0 ? std::string() : std::string(kVerbindenFehler) + "\r\n" + why);
        StatusBar1->SetText(5, "");
        File1->Refresh();
        return;
    }
    // Reached only when every source has moved. This goes by the grid's selection, not by the
    // ticks.
    Grid1->DeleteSelectedRows();
    StatusBar1->SetText(5, "");
    File1->Refresh();
    s.reset();
    ShowMsgBox(ModTools::FormatAnzahl(k.listen) + " Tipplisten mit insgesamt " + ModTools::FormatAnzahl(k.reihen) +
                   " Tippreihen verbunden.\r\nDer neue Tipp wurde wie folgt gespeichert:\r\n" + target,
               0, "Tipps erfolgreich verbunden");
}

// ---------------------------------------------------------------- the copy

void TippsVergleichen::CopySelectedListsToNewList()
{
    // the rows wait under the program's hidden name until the user names them
    const std::string work = WorkLists::Name(imTippOrdner(""), "Kopie");
    std::vector<std::string> sources, labels;
    for (int r : Grid1->SelectedRows()) {
        const std::string label = zeile(r).Name();
        if (modVergleichsergebnis::IstSummenZeile({label}))
            continue;
        labels.push_back(label);
        // The ending is taken off and put back, so "A" and "A.qxt" both lead to "A.qxt".
        sources.push_back(File1->Path().toStdString() + "/" + ersetze(label, ".qxt", "") + ".qxt");
    }
    tv::Kopie k;
    std::string why;
    bool ok = false;
    {
        ui::WaitCursor s;
        tv::Rueckmeldung r;
        r.listeBeginnt = [this](const std::string& quelle, int64_t rows) {
            // Row counts have 64 bits and the bar takes an int, so the count is cut to that range.
            // The lower bound of 1 keeps the range from being empty for a list without rows.
            sevProgressBar1->setMaximum(static_cast<int>(std::clamp<int64_t>(rows, 1, INT32_MAX)));
            sevProgressBar1->setValue(1);
            StatusBar1->SetText(5, "Kopiere " + q(std::filesystem::path(quelle).filename().string()) +
                                       ", bitte warten...");
        };
        r.schritt = [this](int64_t i, int64_t) {
            sevProgressBar1->setValue(static_cast<int>(i));
            DoEvents();
        };
        r.listeFertig = [this](const std::string& quelle, int64_t rows) {
            StatusBar1->SetText(5, "Tippliste " + q(std::filesystem::path(quelle).filename().string()) + " mit " +
                                       q(ModTools::FormatAnzahl(rows)) + " Tippreihen kopiert");
        };
        ok = tv::KopiereListen(sources, work, k, &why, r);
        // The work file is noted only once it is complete; from then on it has to be renamed or
        // removed below.
        if (ok)
            WorkLists::Note(work);
        sevProgressBar1->setValue(0);
    }
    // A system error is shown with its file; a failure without a number means the content was at
    // fault and gets the text about empty or defective files.
    if (!ok && k.fehlerNr != 0) {
        FileErrorBox::Show("Fehler beim Verbinden", k.fehlerDatei, k.fehlerNr);
        return;
    }
    if (!ok) {
        ShowMsgBox("Die gewählten Dateien sind leer oder defekt.\r\nBitte wählen Sie neu.\r\n" + why,
                   modSevMsgbox::vbInformation, "Fehler in Datei(en)");
        return;
    }
    StatusBar1->SetText(5, "Es wurden " + QString::number(k.listen) + " Tipplisten mit insgesamt " +
                               q(ModTools::FormatAnzahl(k.reihen)) + " Tippreihen verbunden");
    // Asks until a usable name comes or the user gives up. The finished rows stay in the work file
    // meanwhile, so a rejected name costs no second copying.
    for (;;) {
        const std::optional<std::string> answer = platform::modal::InputBox(
            "Im Hintergrund wurden die gwählten Tipplisten zu einer neuen Tippliste verbunden.\r\n"
            "Unter welchem Namen soll die Datei gespeichert werden?",
            "Neue Tippliste speichern", " ");
        // The box starts with one blank, so OK without typing arrives as " " and gets the hint
        // below. Only a cancel or a fully cleared field counts as giving up and removes the work
        // file.
        if (!answer || answer->empty()) {
            platform::sound::Beep();
            MadeFiles::RemoveOwn(work);
            return;
        }
        if (vb::Trim(*answer).empty()) {
            ShowMsgBox("Sie müssen einen Dateinamen eingeben", modSevMsgbox::vbInformation,
                       "Fehlender Dateiname oder Abbruch");
            continue;
        }
        if (!tv::NameOhneOrdner(*answer)) {
            ShowMsgBox("Der Name darf keine Ordnerangabe (\"/\", \"\\\" oder \"..\") enthalten.",
                       modSevMsgbox::vbInformation, "Fehlender Dateiname oder Abbruch");
            continue;
        }
        const std::string target = SaveOnName::Named(imTippOrdner(""), *answer, SaveOnName::kListe);
        if (platform::WhatLiesAt(target).kind != platform::FileKind::Nothing) {
            ShowMsgBox("Der gewählte Dateiname existiert bereits,\r\nBitte wählen Sie einen neuen Dateinamen.",
                       modSevMsgbox::vbInformation, "Datei bereits vorhanden");
            continue;
        }
        int err = 0;
        // From here on the rows live under the chosen name. If the rename fails, the method ends
        // without removing the work file.
        if (!modTippextraktor::Umbenennen(work, target, &why, &err)) {
            FileErrorBox::Show("Neue Tippliste speichern", target, err);
            return;
        }
        const std::string ini = TipListSides::Companion(target);
        bool iniOk = false;
        {
            ui::WaitCursor s;
            iniOk = modDateiOperationen::WriteTipplisteIni(ini, "Verbundene Tipplisten", "", &why, &err);
        }
        if (!iniOk) {
            // the rows are saved; only their companion file is missing
            File1->Refresh();
            StatusBar1->SetText(5, "");
            FileErrorBox::Show("Neue Tippliste speichern", ini, err, err != 0 ? std::string() : why);
            return;
        }
        std::string text = "Die gewünschten Dateien wurden verbunden.\r\nTippanzahl der neue Tippliste = " +
                           ModTools::FormatAnzahl(k.reihen) + "\r\n\r\nSie können " +
                           platform::FileNamePart(target) + " über das Menue Datei-Öffnen laden!";
        // Missing sources do not make the copy fail; they are listed so that the user can tell why
        // the row total is lower than expected.
        if (!k.fehlend.empty()) {
            text += "\r\n\r\nNicht gefunden und übergangen:";
            for (const std::string& f : k.fehlend)
                text += "\r\n" + f;
        }
        ShowMsgBox(text, modSevMsgbox::vbInformation, "Die Datei wurde erfolgreich gespeichert");
        File1->Refresh();
        StatusBar1->SetText(5, "");
        return;
    }
}

} // namespace analysis
