// The tip extractor's cascade and its split by chosen numbers, with the
// frequency grid that orders the chosen numbers.
#include "tools/Tippextraktor.h"
#include "core/MadeFiles.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/FileErrorBox.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "core/TipListStream.h"
#include "core/SaveOnName.h"
#include "platform/Paths.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "core/WorkLists.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "tools/modTippSplits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <chrono>
#include <filesystem>
#include <optional>

namespace tools {

namespace {

namespace tx = modTippextraktor;
using modSevMsgbox::ShowMsgBox;
const std::string kSplitCrLf = "\r\n";

using ui::q;

// Pads to two digits: 7 gives "07", 12 gives "12".
std::string SplitZwei(int n)
{
    return (n < 10 ? "0" : "") + std::to_string(n);
}

} // namespace

// ---- cascade ----------------------------------------------------------------

void Tippextraktor::UpdateCascadeInfo()
{
    // A message left by an earlier run goes first, so the note below appears only if this call
    // adjusted the fields.
    Label4->clear();
    // -1 stands for no open base alone: a negative count from a base that is open is raised to 0.
    const int64_t rows = mBasisDatei.empty() ? -1 : std::max<int64_t>(TipListStream::CountRows(mBasisDatei).rows, 0);
    const auto k = tx::Kaskade(tx::FeldWert(sevText1[0]->text().toStdString(), ""),
                               tx::FeldWert(sevText1[1]->text().toStdString(), ""), rows);
    // The fields are brought in line with the values the cascade really uses: the first takes k.s,
    // the second is set to 1.
    if (k.angepasst) {
        sevText1[0]->setText(QString::number(k.s));
        sevText1[1]->setText("1");
        Label4->setText("Dimensionen wurden angepaßt");
    }
    mAnzSplitListen = k.T;
    StatusBar1->SetText(4, q(k.text));
}

// Works in two passes. The first looks at every list and changes nothing on disk, so a refusal for
// the last name leaves the earlier ones where they are. Only after one joint question does the
// second pass build the Replacing objects. They go to the caller, who must keep them until the run
// has ended. True with an empty `ersetzt` means that no list stands in the way.
bool Tippextraktor::kaskadeDarfErsetzen(const std::vector<std::string>& listen,
                                        std::vector<std::unique_ptr<SaveOnName::Replacing>>& ersetzt)
{
    const char* titel = "Mehrdimensionaler Splitt";
    std::vector<SaveOnName::Target> da;
    for (const std::string& liste : listen) {
        SaveOnName::Target t = SaveOnName::Decide(liste, SaveOnName::kListe);
        // Tested ahead of the general refusal, so the open list gets its own message.
        if (tx::BeruehrtOffeneListe(liste, tiplist::Document::Instance())) {
            ShowMsgBox("Die Tippliste" + kSplitCrLf + liste + kSplitCrLf +
                           "ist die geöffnete Tippliste und wird nicht überschrieben.",
                       modSevMsgbox::vbCritical, titel);
            return false;
        }
        // MayWrite is called only for its message here; the answer is no whatever it returns.
        if (!t.refused.empty()) {
            tiplist::entries::MayWrite(t, SaveOnName::kListe, titel, true);   // names the file and why
            return false;
        }
        if (t.Replaces())
            da.push_back(std::move(t));
    }
    if (da.empty())
        return true;
    // One existing list gets the usual question. With several, the first is named and the rest
    // counted: three existing lists read as the first "und 2 weitere".
    std::string frage = SaveOnName::Question(da.front(), SaveOnName::kListe);
    if (da.size() > 1)
        frage = "Die Tippliste " + platform::FileNamePart(da.front().existing.front()) + " und " +
                std::to_string(da.size() - 1) + " weitere dieses Splits existieren bereits." + kSplitCrLf +
                "Sollen sie ersetzt werden?";
    if (ShowMsgBox(frage, modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion + modSevMsgbox::vbDefaultButton2, titel) !=
        modSevMsgbox::vbYes)
        return false;
    // Each object is stored before its result is tested, so on a failure `ersetzt` also holds the
    // one that failed. The caller then returns without calling Done() on any of them.
    for (const SaveOnName::Target& t : da) {
        ersetzt.push_back(std::make_unique<SaveOnName::Replacing>(t));
        if (tiplist::entries::TrashFailed(*ersetzt.back(), titel))
            return false;
    }
    return true;
}

// Everything that can call the run off comes first: the limit on the number of lists and the
// question about existing ones. Only then are the grids emptied and the work list removed, so a
// cancelled request leaves the window as it was.
void Tippextraktor::CascadeSplit()
{
    // The run handles events while it works, so a second click can arrive here; the flag turns it
    // away.
    if (splitting_ || mBasisDatei.empty())
        return;
    const int64_t s = tx::FeldWert(sevText1[0]->text().toStdString(), "");
    const int64_t D = tx::FeldWert(sevText1[1]->text().toStdString(), "");
    // Unlike in UpdateCascadeInfo, a negative count is kept, because the steps below tell an
    // unreadable base by it.
    const int64_t rows = TipListStream::CountRows(mBasisDatei).rows;
    const auto k = tx::Kaskade(s, D, rows);
    if (k.zuViele) {
        ShowMsgBox(std::string(tx::kZuVieleListen) + kSplitCrLf + kSplitCrLf + "Die Split-Anforderung wird abgebrochen.",
                   modSevMsgbox::vbCritical, "Eingabefehler");
        return;
    }
    // lists of an earlier run (the user's by now) are replaced only when the
    // user says so, into the trash, never when they may not be written
    std::vector<std::unique_ptr<SaveOnName::Replacing>> ersetzt;
    if (rows >= 0 && !kaskadeDarfErsetzen(tx::KaskadenListen(mBasisDatei, k.s, k.D), ersetzt))
        return;
    bool protokoll = false;
    // Above 16000 the question is not asked and no protocol files are requested.
    if (k.s <= 16000)
        protokoll = ShowMsgBox("Soll für jeden Split-Tipp eine Protokolldatei erzeugt werden?",
                               modSevMsgbox::vbYesNo + modSevMsgbox::vbQuestion,
                               "Mehrdimensionaler Splitt") == modSevMsgbox::vbYes;
    // Both grids read their rows from these files, and the work list is removed below, so the
    // files are closed and the rows cleared before that.
    basisFile_.Close();
    splitFile_.Close();
    Grid1->ClearRows();
    Grid2->ClearRows();
    mAuswahl.assign(2, 0);
    // the unsaved split goes; a split saved under a name is the user's list
    MadeFiles::RemoveOwn(mArbeitsListe);
    mGespeichert = -1;
    UpdateCascadeInfo();
    DoEvents();

    splitting_ = true;
    std::optional<ui::RunScope> run(std::in_place, this);
    tx::Hooks hooks;
    hooks.reset = [this](int64_t n) {
        // The bar takes an int, so a larger step count is cut to INT32_MAX.
        sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
        sevProgressBar1->setValue(0);
    };
    hooks.step = [this](int64_t m) {
        sevProgressBar1->setValue(static_cast<int>(m));
        DoEvents();
        // The run cannot be stopped from this hook; DoEvents only keeps the window alive. The
        // RunScope above is accordingly given no Abbrechen button.
        return true;
    };
    hooks.status = [this](const std::string& t) { StatusBar1->SetText(4, q(t)); };
    // rows < 0: the base cannot be read, which the run reports as its failure
    const auto e = tx::KaskadenSplit(mBasisDatei, s, D, protokoll, hooks);
    // Ended by hand, so that the scope is closed before the result is shown and not only when the
    // function returns.
    run.reset();
    splitting_ = false;
    sevProgressBar1->setValue(0);
    // Done() confirms the replacements only after a complete run. With any other ending the
    // objects are destroyed unconfirmed when the function returns.
    if (e.ende == tx::Ende::Fertig) {
        for (auto& r : ersetzt)
            r->Done();
        StatusBar1->SetText(4, "Split-Vorgang erfolgreich abgeschlossen");
        QApplication::beep();
        Label4->setText("FERTIG");
        return;
    }
    Label4->setText("FEHLER!");
    StatusBar1->SetText(4, "Fehler beim Mehrdimemsionalen Split");
    ShowMsgBox("Die angeforderten Split-Tipplisten konnten nicht erzeugt werden," + kSplitCrLf +
                   FileErrorBox::Describe(e.stelle.datei, e.stelle.err, e.error),
               modSevMsgbox::vbCritical, "Fehler beim Mehrdimensionalen Split");
}

// ---- chosen numbers ---------------------------------------------------------

void Tippextraktor::CountNumberFrequencies(const std::string& path)
{
    ui::WaitCursor sanduhr;
    Grid3->Clear();
    // Kept in step with Grid3: grid row r belongs to entry r - 1. Both are therefore emptied and
    // filled together.
    wahlzahlen_.clear();
    DoEvents();
    StatusBar1->SetText(4, "ermittle die Häufigkeiten der Wahlzahlen, bitte warten...");
    Grid3->SetTitle("Häufigkeiten");
    QFont f = Grid3->font();
    f.setPointSize(10);
    Grid3->setFont(f);
    // The columns must be added in the order of TippextraktorWahlzahlen, since cells are addressed
    // through that enum.
    Grid3->AddColumn("wz", "WZ", 420);
    Grid3->AddColumn("s0", " ", 120);
    Grid3->AddColumn("anz", "Anzahl", 1000);
    Grid3->SetColumnAlignment(ui::col(TippextraktorWahlzahlen::Anzahl), Qt::AlignRight | Qt::AlignVCenter);

    tx::Haeufigkeiten h;
    std::string why;
    if (!tx::ZaehleZahlen(path, h, &why)) {
        Grid3->ClearRows();
        wahlzahlen_.clear();
        StatusBar1->SetText(4, q("Die Häufigkeiten der Wahlzahlen konnten nicht ermittelt werden: " + why));
        return;
    }
    // Read before the field is cut to 999 further down, so the colours follow the value as it was
    // entered.
    const int64_t wert = tx::FeldWert(txtAnzahlTipplisten->text().toStdString(), "");
    const QColor knopf = palette().color(QPalette::Button);
    Grid3->SetRedraw(false);
    for (int n : h.Ordnung()) {
        const int64_t anzahl = h.anzahl[static_cast<size_t>(n)];
        // The two tabs leave the separator column between number and count empty.
        const int row = Grid3->AddItem(q(SplitZwei(n) + "\t\t" + tx::AnzahlText(anzahl, h.rows)));
        wahlzahlen_.push_back(n);
        Grid3->SetCellBackColor(row, ui::col(TippextraktorWahlzahlen::Trenner), knopf);
        // Indexed by the value of Farbe, so the order and number of entries must match that enum.
        static const QColor back[] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 0, 0)};
        const tx::Farbe farbe = tx::WahlzahlFarbe(anzahl, wert, h.rows);
        Grid3->SetCellBackColor(row, ui::col(TippextraktorWahlzahlen::WZ), back[static_cast<int>(farbe)]);
        Grid3->SetCellForeColor(row, ui::col(TippextraktorWahlzahlen::WZ),
                                farbe == tx::Farbe::Gruen ? QColor(0, 0, 0) : QColor(255, 255, 255));
    }
    Grid3->SetRedraw(true);
    if (Grid3->Rows() > 0)
        Grid3->SetCurrentCell(1, ui::col(TippextraktorWahlzahlen::WZ));
    // The caption "WZ" gives way to the number of rows listed.
    Grid3->SetColumnCaption(ui::col(TippextraktorWahlzahlen::WZ), QString::number(Grid3->Rows()));
    StatusBar1->SetText(4, "");
    if (wert > 999)
        txtAnzahlTipplisten->setText("999");
    const QString panel = "Wahlzahlen: " + QString::number(Grid3->Rows());
    StatusBar1->SetText(5, panel);
    // The width follows the text length: "Wahlzahlen: 50" has 14 characters and gives 1500.
    StatusBar1->SetWidth(5, 100 * static_cast<int>(panel.size()) + 100);
}

void Tippextraktor::SplitByChosenNumbers(const std::string& basis)
{
    if (splitting_ || basis.empty())
        return;
    // The field itself is corrected and then read again, so number and text agree: 1500000 becomes
    // 999999, with N = 999999 and w = 6.
    if (tx::FeldWert(txtAnzahlTipplisten->text().toStdString(), "") > 999999)
        txtAnzahlTipplisten->setText("999999");
    const int64_t N = tx::FeldWert(txtAnzahlTipplisten->text().toStdString(), "");
    // The length of the text as it stands in the field, not the digits of N: "012" gives 3.
    const int64_t w = txtAnzahlTipplisten->text().size();
    // no list to deal into
    if (N < 1) {
        ShowMsgBox(std::string(tx::kWerteUnter1) + kSplitCrLf + kSplitCrLf + "Die Split-Anforderung wird abgebrochen.",
                   modSevMsgbox::vbCritical, "Eingabefehler");
        return;
    }
    splitting_ = true;
    // The step hook asks this scope whether Abbrechen was pressed. It holds `run` by reference, so
    // the scope may be reset only after WahlzahlSplit has returned.
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, TippextraktorButton::Abbrechen));
    StatusBar1->SetText(4, "Splitting über Wahlzahlen läuft, bitte warten...");
    DoEvents();
    const auto start = std::chrono::steady_clock::now();

    tx::Hooks hooks;
    // r serves directly as a row of Grid3, so the selection moves along with the run. Returning
    // false asks the split to stop.
    hooks.step = [this, &run](int64_t r) {
        Grid3->SetCurrentCell(static_cast<int>(r), ui::col(TippextraktorWahlzahlen::WZ));
        return !run->YieldStopped();
    };
    // counted afresh from the base, so a second split needs no reopening
    const auto e = tx::WahlzahlSplit(basis, N, w, hooks);
    run.reset();
    splitting_ = false;
    // A stopped run updates the counts too; after an error they stay as they were. Row 3, for
    // instance, takes its number from wahlzahlen_[2], and that number, checked to lie in 1 to 50,
    // is the index into the remaining counts.
    if (e.ende != tx::Ende::Fehler)
        for (int r = 1; r <= static_cast<int>(wahlzahlen_.size()); ++r) {
            const int k = wahlzahlen_[static_cast<size_t>(r - 1)];
            if (k >= 1 && k <= 50)
                Grid3->SetCellText(r, ui::col(TippextraktorWahlzahlen::Anzahl),
                                   q(tx::AnzahlText(e.rest.anzahl[static_cast<size_t>(k)], e.rest.rows)));
        }
    // Relies on the enum's order: Schliessen to Oeffnen are 0 to 4, and WerteBerechnen behind them
    // is left alone. Abbrechen and Speichern are switched off again straight after.
    for (int i = 0; i <= ui::col(TippextraktorButton::Oeffnen); ++i)
        cmdButton[static_cast<size_t>(i)]->setEnabled(true);
    ui::at(cmdButton, TippextraktorButton::Abbrechen)->setEnabled(false);
    ui::at(cmdButton, TippextraktorButton::Speichern)->setEnabled(false);
    if (e.ende == tx::Ende::Fehler) {
        StatusBar1->SetText(4, "FEHLER beim Splitting über Wahlzahlen!");
        ShowMsgBox(FileErrorBox::Describe(e.stelle.datei, e.stelle.err, e.error), modSevMsgbox::vbCritical,
                   "Fehler beim Splitting über Wahlzahlen");
        return;
    }
    // Reached only without an error, so after a failure Splitten stays enabled for another try.
    ui::at(cmdButton, TippextraktorButton::Splitten)->setEnabled(false);
    if (e.ende == tx::Ende::Gestoppt) {
        StatusBar1->SetText(4, "Splitting über Wahlzahlen abgebrochen.");
        return;
    }
    // Whole seconds, cut and not rounded: 59.9 s counts as 59. The steady clock keeps the duration
    // right if the system time is changed meanwhile.
    const auto sekunden = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start);
    StatusBar1->SetText(4, q("Splitting über Wahlzahlen erfolgreich beendet. Dauer: " +
                             modFunktionen::FormatSekunden(static_cast<int32_t>(sekunden.count()))));
}

} // namespace tools
