#include "analysis/Vergleichsfenster.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/modDateiOperationen.h"
#include "core/modPrintTextFile.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "platform/Modal.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include <filesystem>

namespace analysis::vergleichsfenster {

ui::Grid* BuildPseudoFrame(QWidget* parent, QGroupBox*& frame)
{
    frame = new QGroupBox("Pseudoziehungen", parent);
    frame->setObjectName("framePseudo");
    frame->setGeometry(ui::TwipsRect(0, 0, 6615, 1515));
    frame->hide();
    auto* grid = new ui::Grid(frame);
    grid->setObjectName("Grid2");
    grid->setGeometry(ui::TwipsRect(60, 240, 3900, 1215));
    grid->SetMultiSelect(true);
    PseudoColumns(grid);
    return grid;
}

void PseudoColumns(ui::Grid* grid)
{
    grid->Clear();
    grid->AddColumn("sNr", "Nr", 900);
    for (int k = 1; k <= 5; ++k)
        grid->AddColumn(QString("z%1").arg(k), QString("z%1").arg(k), 360, ui::GridColumnType::Text, true, true);
    grid->AddColumn("e1", QString::fromUtf8("€1"), 360, ui::GridColumnType::Text, true, true);
    grid->AddColumn("e2", QString::fromUtf8("€2"), 360, ui::GridColumnType::Text, true, true);
}

QString BrowseTipFolder()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Folder;
    req.title = "wählen Sie den Tipplisten-Ordner";
    req.initial = gTipplistenOrdner;
    const auto chosen = platform::modal::ChooseFile(req);
    return chosen ? QString::fromStdString(std::string(vb::Trim(*chosen))) : QString();
}

QString ChooseFolderInTipFolder()
{
    const QString chosen = BrowseTipFolder();
    if (chosen.isEmpty())
        return {};
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(fs::path(gTipplistenOrdner), ec);
    const fs::path pick = fs::weakly_canonical(fs::path(chosen.toStdString()), ec);
    const auto rel = pick.lexically_relative(root);
    if (gTipplistenOrdner.empty() || rel.empty() || *rel.begin() == "..") {
        modSevMsgbox::ShowMsgBox("Der Ordner " + chosen.toStdString() + " liegt nicht im Tipp-Ordner " +
                                     gTipplistenOrdner + ".\r\nBitte wählen Sie den Tipp-Ordner oder einen Ordner darin.",
                                 0x30, "Tipp-Ordner wechseln");
        return {};
    }
    return QString::fromStdString(pick.string());
}

std::vector<std::string> Entries(const QComboBox* field)
{
    std::vector<std::string> e;
    e.reserve(static_cast<size_t>(field->count()));
    for (int i = 0; i < field->count(); ++i)
        e.push_back(field->itemText(i).toStdString());
    return e;
}

bool PeriodKey(QComboBox* field, const std::string& name, QEvent* event, bool dayLettersAlways, bool& completed)
{
    completed = false;
    auto* k = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        const QString t = k->text();
        if (t.isEmpty() || k->key() == Qt::Key_Backspace)
            return false;
        if (draws::ZiehungsZeitraum::KeyPasses(t[0]) || (dayLettersAlways && QString("DdFf").contains(t[0])))
            return false;
        if (!t[0].isPrint() && k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
            return false;
        modSevMsgbox::ShowMsgBox(draws::ZiehungsZeitraum::EingabeHinweis(), 0x40, "Info zur Eingabe der Ziehung");
        return true;
    }
    if (event->type() == QEvent::KeyRelease && field->currentText().size() == gZiehungKurzLaenge) {
        field->setEditText(QString::fromStdString(
            ModTools::ComboFindDate(field->currentText().toStdString(), Entries(field), name)));
        completed = true;
    }
    return false;
}

// ---------------------------------------------------------------- sum protocol

std::string ProtokollWaehlen(const std::string& ordner, const std::string& filter)
{
    for (;;) {
        platform::modal::FileRequest req;
        req.kind = platform::modal::FileKind::Open;
        req.title = "Summen-Protokoll laden/erstellen";
        req.initial = ordner;
        req.filter = filter;
        req.anyName = true;
        const std::optional<std::string> pick = platform::modal::ChooseFile(req);
        if (!pick || vb::Trim(*pick).empty())
            return {};
        std::error_code ec;
        if (!std::filesystem::exists(*pick, ec))
            return *pick;
        const int a = modSevMsgbox::ShowMsgBox("Ein Protkoll mit diesem Namen existiert bereits.\r\n"
                                               "Möchten Sie weitere Summenzeilen zu diesem Protokoll hinzufügen?",
                                               modSevMsgbox::vbYesNoCancel + modSevMsgbox::vbQuestion,
                                               "Protokoll benennen");
        if (a == modSevMsgbox::vbYes)
            return *pick;
        if (a != modSevMsgbox::vbNo)
            return {};
    }
}

bool ProtokollMenue(int item, const Protokoll& p)
{
    namespace mb = modSevMsgbox;
    const bool gewaehlt = !vb::Trim(*p.datei).empty();
    switch (item) {
    case 2:
        p.schliessen->setEnabled(true);
        p.schliessen->show();
        p.schliessen->raise();
        if (!gewaehlt) {
            mb::ShowMsgBox("Sie müssen die Protokollierung zuerst aktivieren!\r\n"
                           "Eine Protokoll-Anzeige ist derzeit nicht möglich.",
                           mb::vbExclamation, "Protokollierung inaktiv");
            return true;
        }
        p.anzeige->setPlainText(QString::fromStdString(modDateiOperationen::ReadTextFile(*p.datei)));
        p.anzeige->show();
        p.anzeige->raise();
        p.schliessen->raise();
        return true;
    case 3:
        if (!gewaehlt) {
            mb::ShowMsgBox("Sie haben die Protokollierung noch nicht aktiviert,\r\n"
                           "ein Ausdruck ist deshalb nicht möglich!",
                           mb::vbExclamation, "Protokollierung inaktiv");
            return true;
        }
        modPrintTextFile::PrintTextFile(*p.datei, 6, 20);
        return true;
    case 5: {
        std::error_code ec;
        if (!*p.aktiv || !std::filesystem::exists(*p.datei, ec))
            return true;
        // a read-only protocol goes too; one that stays keeps protocolling on
        std::filesystem::permissions(*p.datei, std::filesystem::perms::owner_write,
                                     std::filesystem::perm_options::add, ec);
        if (!std::filesystem::remove(*p.datei, ec))
            return true;
        *p.aktiv = false;
        p.status->SetText(5, QString::fromStdString(p.deaktiviert));
        mb::ShowMsgBox("Die Protokolldatei wurde gelöscht.\r\nDie Protokollierung wurde deaktiviert.",
                       mb::vbInformation, "Protokoll löschen");
        return true;
    }
    default:
        return false;
    }
}

} // namespace analysis::vergleichsfenster
