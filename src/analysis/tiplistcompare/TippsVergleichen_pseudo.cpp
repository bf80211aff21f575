// Pseudo draws of the tip-list comparison: the list frame's commands, the
// generator panel and a tip list as pseudo draws.
#include "analysis/tiplistcompare/TippsVergleichen.h"

#include "analysis/PseudoListe.h"
#include "analysis/tiplistcompare/PseudoWZ.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "tiplist/Document.h"

#include <QCheckBox>
#include <QPushButton>

namespace analysis {

namespace mp = modPseudoziehungen;

static_assert(ui::col(TippsVergleichenButton::Abbrechen) == vergleichsfenster::PseudoListe::kStopButton);

void TippsVergleichen::buildPseudoCommands()
{
    auto s = pseudoSetup(&mPseudoDatei);
    // apart from the result grid's "Tippvergleich", which the same key would overwrite
    s.widthsSection = "Tippvergleich Pseudo";
    s.caption2 = "Er&zeugen";
    s.tipTitle2 = "Erzeugen";
    s.tip2 = "zeigt einen Arbeitsbereich zur Erzeugung von Pseudo-Ziehungen an.";
    s.tops = {960, 0, 480, 960, 480};
    s.fromBottom = {435, 1365, 900, 435, 900};
    s.openFilter = "Tipp-Dateien (*.txt)|*.txt| ";
    s.beforeOpen = [this] { chkOnlyOne->setEnabled(true); };
    // after a complete mixing run its rows are saved, and its repeats log
    // takes the list's name
    s.write = [this](std::string* why, int* err) {
        if (!picPseudoWZ->MischenKomplett())
            return pseudo_->Write(why, err);
        // a mixing run without its log (the user kept a file of its name) renames none
        return mp::WriteGeneratedRows(mPseudoDatei, picPseudoWZ->Reihen(), why, err) &&
               (picPseudoWZ->DoppeltDatei().empty() ||
                mp::RenameRepeatsLog(picPseudoWZ->DoppeltDatei(), mPseudoDatei, why));
    };
    pseudo_ = new vergleichsfenster::PseudoListe(s);

    auto* b5 = new QPushButton("&Tipp als Pseudotipp öffnen", picButton);
    b5->setObjectName("btnCommand(5)");
    b5->setAutoDefault(false);
    b5->setGeometry(ui::TwipsRect(7080, 810, 2880, 375));
    ui::SetBalloonTip(b5, "Öffnen", "einer Tippliste als Pseudo-Tippliste.Die Tippreihen werden nicht angezeigt.");
    pseudo_->btnCommand.push_back(b5);
    connect(b5, &QPushButton::clicked, this, [this] { OpenTipListAsPseudoDraws(); });

    PseudoWZ::Hooks h;
    h.form = this;
    h.status = StatusBar1;
    h.setMainCommandsEnabled = [this](bool on) { SetMainCommandsEnabled(on); };
    h.transfer = [this](const std::vector<std::vector<std::string>>& rows) {
        std::vector<mp::Zeile> z(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            for (size_t k = 0; k < rows[i].size() && k < 7; ++k)
                z[i][k] = rows[i][k];
        pseudo_->AppendRows(z);
        pseudo_->Write();
        pseudo_->Load({});
    };
    picPseudoWZ = new PseudoWZ(this, h);
    picPseudoWZ->ShowStartInfo();

    QPushButton* erzeugen = ui::at(pseudo_->btnCommand, vergleichsfenster::PseudoListeButton::Eigener);
    connect(erzeugen, &QPushButton::clicked, this, [this] {
        picPseudoWZ->BuildNumberLabels();
        if (!tiplist::Document::Instance().Path().empty())
            for (int z : AktuelleZahlenwahl().Zahlen())
                picPseudoWZ->ToggleChosenNumber(z);
        picPseudoWZ->move((width() - picPseudoWZ->width()) / 2, (height() - picPseudoWZ->height()) / 3);
        picPseudoWZ->show();
        picPseudoWZ->raise();
        SetMainCommandsEnabled(false);
    });
}

void TippsVergleichen::SetMainCommandsEnabled(bool on)
{
    for (int i = 0; i <= ui::col(vergleichsfenster::PseudoListeButton::Eigener); ++i)
        pseudo_->btnCommand[static_cast<size_t>(i)]->setEnabled(on);
    for (int i = 0; i <= ui::col(TippsVergleichenButton::Tipps); ++i)
        cmdButton[static_cast<size_t>(i)]->setEnabled(on);
}

void TippsVergleichen::OpenTipListAsPseudoDraws()
{
    // switching on shows the hint: a tip list fills no list
    pseudo_->OpenTipList(4, "Tippliste als Pseudoziehungen geladen.", [this] {
        chkPseudo->setChecked(true);
        chkOnlyOne->setChecked(false);
        chkOnlyOne->setEnabled(false);
    });
}

} // namespace analysis
