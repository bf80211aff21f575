/*
 * Fills a grid, a chart and status panels from an already counted distribution, and turns the
 * numbers on one side of the mean into a new tip list. The table keeps its records next to the
 * grid; the grid draws and sorts from them, and the row lists for other uses are read from them in
 * display order. The chart and panel functions hold no state and write only to the controls passed
 * in. The hand-over at the end works on the application-wide document, so its steps depend on
 * their order.
 */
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
#include "tiplist/ResultFile.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>

#include <array>
#include <span>
#include <filesystem>

namespace analysis::distribution {

namespace mz = modZahlenImTipp;

using ui::q;

namespace {

constexpr std::array<ui::ColumnDef<VerteilungSpalte>, 2> kVerteilungsSpalten{{
    {VerteilungSpalte::WZ, "wz", "WZ", 440, ui::ColumnAlign::Left, ui::SortKind::Text},
    {VerteilungSpalte::Anzahl, "anz", "Anzahl", 1010, ui::ColumnAlign::Left, ui::SortKind::Text},
}};
// The enum values serve as grid column numbers through ui::col, so the definitions must stand in
// enum order.
static_assert(ui::ColumnsInOrder(kVerteilungsSpalten));

} // namespace

// Binds the records to the grid and installs the sort keys. The key callback captures this, so the
// table has to stay at its address for as long as the grid may sort.
VerteilungsTabelle::VerteilungsTabelle(ui::Grid* g) : g_(g)
{
    zeilen_.Bind(g, [](const VerteilungsZeile& z, ui::GridRow& r) {
        r.Cell(ui::col(VerteilungSpalte::WZ)).text = q(z.zeile.wz);
        r.Cell(ui::col(VerteilungSpalte::Anzahl)).text = q(z.zeile.anzahl);
        if (z.farbe == mz::Farbe::Keine)
            return;
        ui::GridCell& wz = r.Cell(ui::col(VerteilungSpalte::WZ));
        wz.bold = true;
        // Unmarked rows have already left above; of the rest, Rot becomes red and any other mark
        // blue.
        wz.fore = z.farbe == mz::Farbe::Rot ? QColor(255, 0, 0) : QColor(0, 0, 255);
    });
    // counts sort by value, equal ones keeping their order
    g->SetSortKeys([this](int col, std::span<double> keys) {
        // Returning false supplies no keys, which leaves the column to its text order.
        if (col != ui::col(VerteilungSpalte::Anzahl))
            return false;
        // Keys are numbered like the rows, from 1, and slot 0 is not written. The numeric value is
        // used because as text "10" would come before "9".
        for (int r = 1; r <= zeilen_.Count(); ++r)
            keys[static_cast<size_t>(r)] = static_cast<double>(zeilen_.At(r).zeile.wert);
        return true;
    });
}

// Rebuilds columns and records with redrawing switched off, so the half-filled state is not shown.
// An early exit added between the two SetRedraw calls would leave the grid frozen.
void VerteilungsTabelle::Fuelle(const mz::Verteilung& v)
{
    g_->SetRedraw(false);
    g_->Clear();
    g_->SetTitle("Verteilung");
    ui::AddColumns(g_, kVerteilungsSpalten);
    const auto texte = mz::Tabelle(v);
    std::vector<VerteilungsZeile> zeilen;
    zeilen.reserve(texte.size());
    // The texts count from 0 but Markierung from 1, so texte[0] is paired with mark 1.
    for (size_t i = 0; i < texte.size(); ++i)
        zeilen.push_back({texte[i], mz::Markierung(v, static_cast<int>(i) + 1)});
    zeilen_.Set(std::move(zeilen));
    g_->SetRedraw(true);
    g_->Refresh();
}

// Clears the records as well as the grid; otherwise Zeilen and DruckZellen would go on delivering
// the old rows.
void VerteilungsTabelle::Leere()
{
    g_->Clear();
    zeilen_.Clear();
}

void VerteilungsTabelle::Sortiere(int col)
{
    g_->Sort(col, 0);
}

std::vector<mz::Zeile> VerteilungsTabelle::Zeilen() const
{
    std::vector<mz::Zeile> z;
    // Shown follows the current sorting, unlike At in the sort keys, which addresses the records
    // themselves.
    for (int r = 1; r <= zeilen_.Count(); ++r)
        z.push_back(zeilen_.Shown(r).zeile);
    return z;
}

std::vector<modVerteilungsDruck::Zelle> VerteilungsTabelle::DruckZellen() const
{
    std::vector<modVerteilungsDruck::Zelle> z;
    for (int r = 1; r <= zeilen_.Count(); ++r) {
        const VerteilungsZeile& v = zeilen_.Shown(r);
        // The two flags carry the mark: unmarked gives false and false, red true and true, blue
        // true and false.
        z.push_back({v.zeile.wz, v.zeile.anzahl, v.farbe != mz::Farbe::Keine, v.farbe == mz::Farbe::Rot});
    }
    return z;
}

// Rebuilds the chart between Suspend and Resume, with one series and one point per bar. An empty
// list leaves a chart without points but still with titles and axis.
void ZeichneGrafik(ui::Graph& g, const std::vector<mz::Balken>& balken, const QString& titel, const QString& fusszeile,
                   int32_t durchschnitt, int64_t oben)
{
    g.Suspend();
    g.Clear();
    g.SetSeriesCount(1);
    g.SetPointCount(static_cast<int>(balken.size()));
    for (size_t i = 0; i < balken.size(); ++i) {
        // Chart points count from 1, the bars from 0.
        const int p = static_cast<int>(i) + 1;
        g.SetLabel(p, q(balken[i].beschriftung));
        g.SetValue(1, p, balken[i].wert);
        g.SetValueText(1, p, q(balken[i].text));
        g.SetHint(1, p, q(balken[i].tip));
    }
    g.SetTitle(titel, 11, false);
    g.SetFooter(fusszeile, 8, false);
    g.SetLabelFont(9, false);
    // With a mean of 12 and a top of 20 the axis runs from -12 to 20, leaving room below zero for
    // the bars under the mean.
    g.SetAxisRange(-static_cast<double>(durchschnitt), static_cast<double>(oben));
    g.Resume();
}

// An empty tip leaves the panel's earlier tip in place rather than clearing it. The width counts
// characters of the converted QString, so an umlaut counts once and not as two UTF-8 bytes: 12
// characters at the default values give 12 * 100 + 200 = 1400.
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

// Caption and field both belong to parent, which deletes them; the field sits 240 twips lower,
// directly under the caption. It starts at "0", meaning no offset.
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
        // Each action keeps its own copy of click and its index, so the caller's function object
        // may go away. With form as context, the connection ends when the form is destroyed.
        QObject::connect(a, &QAction::triggered, form, [click, i] { click(i); });
    }
    return m;
}

// Asks first, then checks the amount, closes the open list, creates the new one and starts the
// number choice. The question and the amount come before anything is closed or written, so leaving
// at either has no effect.
void ZahlenAlsNeuerTipp(ui::Form& fenster, int index, const std::string& ueber, const std::string& unter)
{
    const std::string zahlen(vb::Trim(index == 0 ? ueber : unter));
    if (modSevMsgbox::ShowMsgBox(mz::Frage(zahlen, index == 0 ? "ÜBER" : "UNTER"),
                                 modSevMsgbox::vbYesNo | modSevMsgbox::vbQuestion, mz::kFrageTitel) != modSevMsgbox::vbYes)
        return;
    const mz::Auswahl auswahl = mz::AuswahlAus(zahlen);
    // Four numbers end here, five go on.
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
            // Forget runs only if Close did not throw, so a list that could not be closed remains
            // the current document.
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
    // a companion half made here goes again
    if (tiplist::NewFile neueIni(ini); !modDateiOperationen::WriteTipplisteIni(ini, "unbekannt", "", &fehler) ||
                                       !mz::SchreibeAuswahl(auswahl, liste, ini)) {
        // Reached when either write fails; the selection is not attempted unless the companion
        // file was written.
        neueIni.Discard();
        modSevMsgbox::ShowMsgBox("Die neue Tippliste konnte nicht angelegt werden.\r\n" + fehler,
                                 modSevMsgbox::vbCritical, kFehlerTitel);
        return;
    }
    DoEvents();
    tiplist::Document::Instance().Open(liste, ini);
    // The number choice is set before Systemauswahl is called, so the numbers are in place when
    // that window comes up.
    SetzeZahlenwahl(Zahlenwahl(auswahl.systemzahlen, ""));
    DoEvents();
    // hidden, the window takes no activation while the number choice is up
    fenster.hide();
    // The callback may be unset; then the new list is simply open and the window closes.
    if (systems::entries::Systemauswahl)
        systems::entries::Systemauswahl();
    // Kept as the last step, because a Qt window may be set to delete itself on closing and
    // fenster must not be used afterwards.
    fenster.close();
}

} // namespace analysis::distribution
