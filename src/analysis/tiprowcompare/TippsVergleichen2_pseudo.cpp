// Pseudo draws of the tip-row comparison: the list frame's commands, a tip
// list as pseudo draws and its inversion.
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "core/ModTools_progress.h"
#include "core/TipListInvert.h"
#include "core/TipListStream.h"
#include "core/modFunktionen.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QPushButton>

#include <algorithm>
#include <cstdint>

namespace analysis {

using ui::q;

// Loads a tip list as pseudo draws and, for long lists, offers to replace it with its complement.
// PseudoFile and PseudoInverted carry the outcome to EvaluateTipRows, which reads the named file
// and counts inversely when the flag is set. The two must therefore always describe the same list,
// which is why opening, saving and inverting each clear the flag first. Only a completed inversion
// sets it.
void TippsVergleichen2::buildPseudoCommands()
{
    // Gets the address of PseudoFile, so the list frame works on the window's own file name. The
    // settings below are changed before PseudoListe is built from them.
    auto s = pseudoSetup(&PseudoFile);
    // apart from the tip grid's widths
    s.widthsSection = "Tippvergleich2 Pseudo";
    s.widthsSavedOnly = true;
    s.caption2 = "&Tipp als Pseudotipp öffnen";
    s.tipTitle2 = "Öffnen";
    s.tip2 = "einer Tippliste als Pseudo-Ziehungsliste (schneller). Die Pseudoziehungen werden dabei NICHT angezeigt.";
    s.tops = {960, 480, 0, 960, 480};
    s.fromBottom = {435, 900, 1365, 435, 900};
    s.openFilter = "TEXT-Dateien (*.txt)|*.txt|Tipp-Dateien (*.qxt)|*.qxt| ";
    // Without this reset a newly opened or saved list would be counted as if it were still the
    // complement of an earlier one.
    s.beforeOpen = s.beforeSave = [this] { PseudoInverted = false; };
    pseudo_ = new vergleichsfenster::PseudoListe(s);
    connect(ui::at(pseudo_->btnCommand, vergleichsfenster::PseudoListeButton::Eigener), &QPushButton::clicked, this, [this] { OpenTipListAsPseudoDraws(); });
}

void TippsVergleichen2::OpenTipListAsPseudoDraws()
{
    // Cleared before loading, so the flag is right even when the user declines the inversion or it
    // is not offered.
    PseudoInverted = false;
    const int64_t rows = pseudo_->OpenTipList(3, "Tipp als Pseudoziehungen geladen.");
    // a list with a repeat is counted as it is: its complement would count
    // each combination once
    const bool anbieten = [&] {
        // The wait cursor lives only inside the lambda and is gone before the question appears.
        ui::WaitCursor wait;
        return TipListInvert::Anbieten(PseudoFile, rows);
    }();
    if (!anbieten)
        return;
    const std::string text = "Die Reihenanzahl des gewählten Pseudotipps beträgt: " + ModTools::FormatAnzahl(rows) +
                             "\r\nAb " + ModTools::FormatAnzahl(TipListInvert::kRatsamAb) +
                             " Tippreihen ist es zeitlich vorteilhaft, den Pseudotipp zu invertieren.\r\n"
                             "Die Gewinnermittlung erfolgt damit ebenfalls invers.\r\n"
                             "Der Invertier-Vorgang dauert etwas weniger als 90 Sec.\r\n\r\n"
                             "Soll der Pseudotipp invertiert werden?";
    // Any other answer keeps the list as loaded, with PseudoInverted still false.
    if (modSevMsgbox::ShowMsgBox(text, 0x24, "Invertierung ratsam.") == 6)
        InvertPseudoTipList(PseudoFile);
}

// Returns false when the target is refused or the inversion fails; PseudoFile then still names the
// list it named before and the flag stays cleared.
bool TippsVergleichen2::InvertPseudoTipList(const std::string& path)
{
    PseudoInverted = false;
    // the complement beside the list: a user's file of that name is asked about
    const tiplist::ResultFile inverted(TipListInvert::InvertedPath(path), "Invertierung");
    if (!inverted)
        return false;
    const QDateTime start = QDateTime::currentDateTime();
    ui::WaitCursor wait;
    StatusBar1->SetText(5, "Invertiere die Pseudo-Tippliste, bitte warten...");
    const int64_t rows = TipListStream::CountRows(path).rows;
    // Fits the 64-bit count into the bar's int range: a count of -1 becomes 0, and one above
    // INT32_MAX becomes INT32_MAX.
    sevProgressBar1->setMaximum(static_cast<int>(std::clamp<int64_t>(rows, 0, INT32_MAX)));
    sevProgressBar1->setValue(rows > 0 ? 1 : 0);
    // no stop: the bar is drawn, nothing the user does is taken
    const auto res = TipListInvert::InvertTipList(path, inverted.Path(), [&](int64_t r, int64_t) {
        sevProgressBar1->setValue(static_cast<int>(r));
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    });
    const auto seconds = static_cast<int32_t>(start.secsTo(QDateTime::currentDateTime()));
    pseudo_->SetPanel(3, "Dauer: " + q(modFunktionen::FormatSekunden(seconds)));
    sevProgressBar1->setValue(0);
    // The cause goes into the tooltip of the status panel, not into a message box.
    if (!res.Ok()) {
        StatusBar1->SetText(5, "Fehler beim Invertieren der Pseudo-Tippliste");
        StatusBar1->SetToolTip(5, q(res.error));
        return false;
    }
    PseudoInverted = true;
    // The argument path can be a reference to PseudoFile itself, as in the call from
    // OpenTipListAsPseudoDraws. After this assignment it then names the complement, so the
    // original path must not be needed below.
    PseudoFile = TipListInvert::InvertedPath(path);
    StatusBar1->SetText(5, q(ModTools::FormatAnzahl(res.rows)) + " Inverstipps erzeugt.");
    return true;
}

} // namespace analysis
