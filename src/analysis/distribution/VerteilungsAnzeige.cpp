#include "analysis/distribution/VerteilungsAnzeige.h"
#include "tiplist/Document.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Zahlenwahl.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "systems/Entries.h"
#include "tiplist/modDateiOperationen.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <cstdio>
#include <filesystem>

namespace analysis::distribution {

namespace mz = modZahlenImTipp;

using ui::q;

void FuelleVerteilung(ui::Grid& g, const mz::Verteilung& v)
{
    g.SetRedraw(false);
    g.Clear();
    g.SetTitle("Verteilung");
    g.AddColumn("wz", "WZ", 440);
    g.AddColumn("anz", "Anzahl", 1010);
    const auto zeilen = mz::Tabelle(v);
    for (size_t i = 0; i < zeilen.size(); ++i) {
        const int r = g.AddItem(q(zeilen[i].wz) + "\t" + q(zeilen[i].anzahl));
        const mz::Farbe f = mz::Markierung(v, static_cast<int>(i) + 1);
        if (f == mz::Farbe::Keine)
            continue;
        g.SetCellBold(r, ui::col(VerteilungSpalte::WZ), true);
        g.SetCellForeColor(r, ui::col(VerteilungSpalte::WZ),
                           f == mz::Farbe::Rot ? QColor(255, 0, 0) : QColor(0, 0, 255));
    }
    g.SetRedraw(true);
    g.Refresh();
}

std::vector<mz::Zeile> ZeilenAus(const ui::Grid& g)
{
    std::vector<mz::Zeile> z;
    for (int r = 1; r <= g.Rows(); ++r)
        z.push_back({g.CellText(r, ui::col(VerteilungSpalte::WZ)).toStdString(),
                     g.CellText(r, ui::col(VerteilungSpalte::Anzahl)).toStdString()});
    return z;
}

void SortiereVerteilung(ui::Grid& g, int col)
{
    constexpr int anzahl = ui::col(VerteilungSpalte::Anzahl);
    if (col != anzahl) {
        g.Sort(col, 0);
        return;
    }
    // zero-padded counts sort as numbers; the cells show them grouped again
    g.SetRedraw(false);
    for (int r = 1; r <= g.Rows(); ++r) {
        char buf[24];
        std::snprintf(buf, sizeof buf, "%012lld",
                      static_cast<long long>(mz::ZellenWert(g.CellText(r, anzahl).toStdString())));
        g.SetCellText(r, anzahl, buf);
    }
    g.Sort(anzahl, 0);
    for (int r = 1; r <= g.Rows(); ++r)
        g.SetCellText(r, anzahl, q(ModTools::FormatAnzahl(mz::ZellenWert(g.CellText(r, anzahl).toStdString()))));
    g.SetRedraw(true);
    g.Refresh();
}

void ZeichneGrafik(ui::Graph& g, const std::vector<mz::Balken>& balken, const QString& titel, const QString& fusszeile,
                   int32_t durchschnitt, int64_t oben)
{
    g.Suspend();
    g.Clear();
    g.SetSeriesCount(1);
    g.SetPointCount(static_cast<int>(balken.size()));
    for (size_t i = 0; i < balken.size(); ++i) {
        const int p = static_cast<int>(i) + 1;
        g.SetLabel(p, q(balken[i].beschriftung));
        g.SetValue(1, p, balken[i].wert);
        g.SetValueText(1, p, q(balken[i].text));
        g.SetHint(1, p, q(balken[i].tip));
    }
    g.SetTitle(titel, 11, false);
    g.SetFooter(fusszeile, 8, false);
    g.SetLabelFont(9, false);
    g.SetAxisRange(-static_cast<double>(durchschnitt), static_cast<double>(oben));
    g.Resume();
}

void SetzePanel(ui::StatusBar& s, int panel, const std::string& text, const std::string& tip, int faktor, int plus)
{
    const QString t = q(text);
    s.SetText(panel, t);
    if (!tip.empty())
        s.SetToolTip(panel, q(tip));
    s.SetWidth(panel, static_cast<int>(t.size()) * faktor + plus);
}

void ZeigeMittel(ui::StatusBar& s, int32_t durchschnitt, int ueber, int unter)
{
    SetzePanel(s, 3, ModTools::FormatAnzahl(durchschnitt), "Mittelwert bei gleichmäßiger Verteilung der Zahlen");
    SetzePanel(s, 6, mz::UeberPanel(ueber), mz::UeberTip(ueber, durchschnitt));
    SetzePanel(s, 7, mz::UnterPanel(unter), mz::UnterTip(unter, durchschnitt));
}

QLineEdit* DurchschnittFeld(QWidget* parent, int leftTwips, int topTwips)
{
    auto* caption = new QLabel(" Durchschnitt +/-", parent);
    caption->setObjectName("lblDurchschnitt");
    caption->setGeometry(ui::TwipsRect(leftTwips, topTwips, 1500, 240));
    auto* t = new QLineEdit("0", parent);
    t->setObjectName("txtDurchschnitt");
    t->setMaxLength(15);
    t->setGeometry(ui::TwipsRect(leftTwips, topTwips + 240, 1500, 315));
    return t;
}

QMenu* DateiMenu(QWidget* form, const std::function<void(int)>& click)
{
    auto* m = new QMenu("Datei", form);
    m->setObjectName("hmnuFile");
    const char* items[] = {"Zahlen über Durchschnitt als neuer Tipp", "Zahlen unter Durchschnitt als neuer Tipp"};
    for (int i = 0; i < 2; ++i) {
        QAction* a = ui::AddMenuItem(m, ui::ElementName("mnuDatei", i), QString::fromUtf8(items[i]));
        QObject::connect(a, &QAction::triggered, form, [click, i] { click(i); });
    }
    return m;
}

void ZahlenAlsNeuerTipp(ui::Form& fenster, int index, const std::string& ueber, const std::string& unter)
{
    const std::string zahlen(vb::Trim(index == 0 ? ueber : unter));
    if (modSevMsgbox::ShowMsgBox(mz::Frage(zahlen, index == 0 ? "ÜBER" : "UNTER"),
                                 modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, mz::kFrageTitel) != modSevMsgbox::vbYes)
        return;
    const mz::Auswahl auswahl = mz::AuswahlAus(zahlen);
    if (auswahl.gesamt < 5) {
        modSevMsgbox::ShowMsgBox("Zur Tipperstellung müssen mind. 5 Zahlen vorhanden sein.\r\nDie Funktion wird abgebrochen!",
                                 modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "Zu wenig Zahlen");
        return;
    }
    const char* const kFehlerTitel = "Neue Tippliste";
    // a list that stays open, or a new one without its companion file, would
    // leave the number choice writing into the wrong list
    if (!tiplist::Document::Instance().Path().empty()) {
        try {
            tiplist::Document::Instance().Close();
            tiplist::Document::Instance().Forget();
        } catch (...) {
            modSevMsgbox::ShowMsgBox("Die geöffnete Tippliste konnte nicht geschlossen werden.",
                                     modSevMsgbox::vbCritical, kFehlerTitel);
            return;
        }
    }
    const std::string liste = modDateiOperationen::NewTipplisteName();
    modSevMsgbox::ShowMsgBox(modDateiOperationen::NewNameNotice(liste), modSevMsgbox::vbInformation,
                             modDateiOperationen::kNewNameTitle);
    const std::string ini = modDateiOperationen::TipplisteIniPath(liste);
    std::string fehler;
    if (!modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", "", &fehler) ||
        !mz::SchreibeAuswahl(auswahl, liste, ini)) {
        std::error_code ec;
        std::filesystem::remove(ini, ec);
        modSevMsgbox::ShowMsgBox("Die neue Tippliste konnte nicht angelegt werden.\r\n" + fehler,
                                 modSevMsgbox::vbCritical, kFehlerTitel);
        return;
    }
    DoEvents();
    tiplist::Document::Instance().Open(liste, ini);
    SetzeZahlenwahl(Zahlenwahl(auswahl.systemzahlen, ""));
    DoEvents();
    // hidden, the window takes no activation while the number choice is up
    fenster.hide();
    if (systems::entries::Systemauswahl)
        systems::entries::Systemauswahl();
    fenster.close();
}

} // namespace analysis::distribution
