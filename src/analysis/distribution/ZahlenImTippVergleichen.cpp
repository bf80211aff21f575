/*
 * Compares tip lists of one folder: the files selected in File1 become rows of Grid2 with their
 * counts, the rows selected there are analysed into charts 1 to 6, and a click on one of these
 * redraws it in the large chart 0. Control follows the pointer: entering the Analyse button reads
 * the rows, pressing it evaluates the selected ones, and a press in the file list empties the rows
 * so that the next entry reads them again. The per-list arrays are indexed by chart number, with
 * slot 0 kept at zero or empty. Durchschnitt and MaxAnzahl belong to the list drawn or clicked
 * last and scale the base chart when the sorted table is redrawn.
 */
#include "analysis/distribution/ZahlenImTippVergleichen.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/distribution/VerteilungsAnzeige.h"
#include "core/SaveOnName.h"
#include "core/TipListSides.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/WaitCursor.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "tiplist/Entries.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>

#include <filesystem>

namespace analysis {

namespace {

namespace mz = modZahlenImTipp;
namespace dv = analysis::distribution;
using Twips::FromPixels;
using Twips::ToPixels;
using ui::TwipsRect;

using ui::q;
using ui::u;

// In twips; the window's minimum width is 600 more, so 9900.
constexpr int kVglPicButtonBreite = 9300;

constexpr std::array<ui::ColumnDef<ZahlenImTippVergleichenWerte>, 4> kWerteSpalten{{
    {ZahlenImTippVergleichenWerte::Tippname, "spath", "Tippname", 2800, ui::ColumnAlign::Left, ui::SortKind::Text},
    {ZahlenImTippVergleichenWerte::Ueber, "iO", "O", 500, ui::ColumnAlign::Left, ui::SortKind::Text},
    {ZahlenImTippVergleichenWerte::Unter, "iU", "U", 500, ui::ColumnAlign::Left, ui::SortKind::Text},
    {ZahlenImTippVergleichenWerte::Anzahl, "Anz", "Anzahl", 1000, ui::ColumnAlign::Left, ui::SortKind::Text},
}};
// werteZellen addresses cells through the enum, so the column table has to follow its order; a
// column moved in one place only stops the build here.
static_assert(ui::ColumnsInOrder(kWerteSpalten));

// Each entry carries its own enum index, so the order here need not match the enum: Schliessen is
// the first enum value but stands last. Oeffnen has the extra true, and the constructor treats
// that button as a ui::MenuButton.
const std::vector<dv::Knopf> kVglKnoepfe = {
    {ui::col(ZahlenImTippVergleichenButton::Analyse), "Anal&yse", "Analyse",
     "der Tippliste bzgl der Verteilung der Wahlzahlen"},
    {ui::col(ZahlenImTippVergleichenButton::Oeffnen), "&Öffnen", "Öffnen",
     "des Tipplisten-Ordners um 6 Tipps zur Analyse auszuwählen.", true},
    {ui::col(ZahlenImTippVergleichenButton::Werte), "Werte", "Werte", "anzeigen/verbergen der Werte-Tabelle"},
    {ui::col(ZahlenImTippVergleichenButton::Drucken), "&Drucken", "Drucken", "der Werte-Tabelle ganz oder teilweise."},
    {ui::col(ZahlenImTippVergleichenButton::Abbrechen), "&Abbrechen", "Abbrechen", "laufender Funktionen"},
    {ui::col(ZahlenImTippVergleichenButton::Schliessen), "Schli&eßen", "", ""},
};

// a folder below the tip folder (or that folder itself)
bool imOrdner(const std::string& ordner, const std::string& wurzel)
{
    // Without a configured tip folder there is nothing to confine the choice to, so every folder
    // passes.
    if (wurzel.empty())
        return true;
    // Both paths go through the same resolution, so the purely textual comparison below works on
    // like forms.
    const std::filesystem::path w = platform::WhereItLeads(wurzel);
    const std::filesystem::path o = platform::WhereItLeads(ordner);
    // With root C:/Tipps, the folder C:/Tipps/Alt gives "Alt" and the root itself gives ".", both
    // accepted; C:/Tipps2 gives "../Tipps2" and is refused, which a plain prefix test would let
    // through. Another drive gives an empty path and is refused too. Only the first element
    // matters, because the ".." parts come first.
    auto r = o.lexically_relative(w);
    return !r.empty() && *r.begin() != "..";
}

} // namespace

// The controls are children of the window, so Qt deletes them and the raw pointers own nothing;
// verteilungTabelle_ is owned here and works on Grid1, so it is made after that grid.
ZahlenImTippVergleichen::ZahlenImTippVergleichen(QWidget* parent)
    : dv::VerteilungsFenster("ZahlenImTippVergleichen", kVglKnoepfe, kVglPicButtonBreite, parent)
{
    setMinimumSize(ToPixels(kVglPicButtonBreite + 600), ToPixels(6000));

    for (int i = 0; i <= 6; ++i) {
        auto* g = new ui::Graph(this);
        g->setObjectName(ui::ElementName("Graph1", i));
        g->SetFooter(i == 0 ? "Verteil-Basis(VB)" : "Tipp " + QString::number(i));
        // The chart number is captured by value, since the loop variable is gone by the time of
        // the click.
        connect(g, &ui::Graph::MouseDown, this, [this, i](Qt::MouseButton b) {
            if (b == Qt::LeftButton)
                GraphClick(i);
        });
        Graph1.push_back(g);
    }
    Grid1 = new ui::Grid(this);
    Grid1->setObjectName("Grid1");
    verteilungTabelle_ = std::make_unique<dv::VerteilungsTabelle>(Grid1);
    // Sorting changes the order of the table rows, so the base chart is drawn again from them to
    // keep table and chart in step.
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        verteilungTabelle_->Sortiere(col);
        GrafikAusTabelle();
    });
    connect(Grid1, &ui::Grid::CellClick, this, [this](int, int, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            ui::PopupMenu(hmnuFile, QCursor::pos());
    });
    Grid2 = new ui::Grid(this);
    Grid2->setObjectName("Grid2");
    Grid2->SetMultiSelect(true);
    // Binds the rows to the grid: werte_ holds the entries, and werteZellen turns one entry into
    // the cells of its row.
    werte_.Bind(Grid2, [this](const WerteEintrag& e, ui::GridRow& r) { werteZellen(e, r); });
    connect(Grid2, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { Grid2->Sort(col, 1); });
    connect(Grid2, &ui::Grid::CellClick, this, [this](int row, int, Qt::MouseButton b) {
        if (b == Qt::RightButton)
            KopiereListe(row);
    });
    File1 = new ui::FileList(this);
    File1->setObjectName("File1");
    File1->SetPattern("*.qxt");
    File1->SetMultiSelect(true);
    // A new choice of files makes the rows read so far stale. Emptying them brings Count() to 0,
    // which is the signal for AnalyseBetreten to read the files again.
    File1->onMouseDown = [this](int) {
        werte_.Clear();
        ui::at(cmdButton, ZahlenImTippVergleichenButton::Drucken)->setEnabled(false);
    };

    auto* oeffnen = static_cast<ui::MenuButton*>(ui::at(cmdButton, ZahlenImTippVergleichenButton::Oeffnen));
    oeffnen->SetSplit(true);
    oeffnen->AddItem("Tppordner wechseln");
    connect(oeffnen, &ui::MenuButton::MenuClick, this, [this](int, const QString&) { TipplistenOrdnerWechseln(); });
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Werte)->setCheckable(true);
    // Entering a button sends no click, so the window watches this button's events itself; see
    // eventFilter.
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Analyse)->installEventFilter(this);
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Drucken)->setEnabled(false);

    // Children created later lie above earlier ones, so without this the charts and tables made
    // above could cover the button strip.
    picButton->raise();
}

ZahlenImTippVergleichen::~ZahlenImTippVergleichen() = default;

// The file list starts in the configured tip folder, and the columns of Grid2 are set up before
// any row can be filled.
void ZahlenImTippVergleichen::Form_Load()
{
    LadeRahmen("Wahlzahlen in Tipplisten vergleichen");
    ui::FillWorkArea(this);
    File1->SetPath(q(gTipplistenOrdner));
    RichteListenTabelleEin();
}

// Dropping the flag makes GraphClick and ZeigeListenWerte return at once, so a late click finds no
// old results. The cancel argument is left untouched, so closing is not held up here.
void ZahlenImTippVergleichen::Form_QueryUnload(bool&)
{
    analysiert = false;
}

void ZahlenImTippVergleichen::ButtonAction(int index)
{
    // Analyse and Oeffnen run inside busy; the other actions run directly. Abbrechen has no case
    // of its own and falls through to default.
    switch (static_cast<ZahlenImTippVergleichenButton>(index)) {
    case ZahlenImTippVergleichenButton::Schliessen:
        close();
        break;
    case ZahlenImTippVergleichenButton::Analyse:
        busy([this] { AnalyseTipplisten(0); });
        break;
    case ZahlenImTippVergleichenButton::Oeffnen:
        busy([this] {
            // Only the list charts 1 to 6 are emptied; the base chart 0 keeps its picture. The
            // file list shown afterwards is the one AnalyseBetreten hides.
            for (int k = 1; k <= 6; ++k) {
                Graph1[static_cast<size_t>(k)]->Clear();
                Graph1[static_cast<size_t>(k)]->SetFooter("");
            }
            File1->show();
        });
        break;
    case ZahlenImTippVergleichenButton::Werte:
        sevProgressBar1->setValue(0);
        // The button is checkable and its state alone decides whether the table is visible;
        // FuelleListenTabelle sets the same state when it shows the table.
        Grid2->setVisible(ui::at(cmdButton, ZahlenImTippVergleichenButton::Werte)->isChecked());
        break;
    case ZahlenImTippVergleichenButton::Drucken:
        WerteDrucken();
        break;
    default:
        break;
    }
}

// Runs when the pointer reaches the Analyse button, before any press, so that there are rows to
// select. Existing rows are kept, so leaving and entering again does not read the files a second
// time.
void ZahlenImTippVergleichen::AnalyseBetreten()
{
    File1->hide();
    if (werte_.Count() == 0)
        FuelleListenTabelle();
}

// Returns an empty string both for a cancelled dialog and for a folder outside the tip folder; the
// caller treats the two alike.
std::string ZahlenImTippVergleichen::WaehleTipplistenOrdner()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Folder;
    req.title = "wählen Sie den Tipplisten-Ordner";
    req.initial = gTipplistenOrdner;
    const auto ordner = platform::modal::ChooseFile(req);
    if (!ordner)
        return {};
    const std::string o(vb::Trim(*ordner));
    // the choice is rooted at the tip folder
    return imOrdner(o, gTipplistenOrdner) ? o : std::string();
}

void ZahlenImTippVergleichen::TipplistenOrdnerWechseln()
{
    // a cancelled choice keeps the folder shown
    const std::string ordner = WaehleTipplistenOrdner();
    if (!ordner.empty())
        File1->SetPath(q(ordner));
    // A folder without matching lists leaves the file list disabled until a folder with lists is
    // chosen.
    File1->setEnabled(File1->ListCount() > 0);
    StatusBar1->SetText(5, "Tipp-Ordner: " + File1->Path());
    // The panel grows with its text, 100 per character plus 200: 30 characters give 3200.
    StatusBar1->SetWidth(5, static_cast<int>(StatusBar1->Text(5).size()) * 100 + 200);
    File1->Refresh();
}

void ZahlenImTippVergleichen::RichteListenTabelleEin()
{
    Grid2->Clear();
    Grid2->SetTitle("Werte");
    ui::AddColumns(Grid2, kWerteSpalten);
    werte_.Clear();
}

// Reads the counts of each file selected in File1 into the rows of Grid2. The Analyse button is
// off during the reading and on again before the table is shown.
void ZahlenImTippVergleichen::FuelleListenTabelle()
{
    ui::WaitCursor sanduhr;
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Analyse)->setEnabled(false);
    werte_.Clear();
    std::vector<WerteEintrag> werte;
    for (int i = 0; i < File1->ListCount(); ++i) {
        if (!File1->Selected(i))
            continue;
        // The full path is kept in the entry, because analysis and copying later read the file
        // through it and File1 may show another folder by then.
        const std::string pfad = (File1->Path() + "/" + File1->List(i)).toStdString();
        // a list gone since the folder was read is left out
        if (auto w = mz::Werte(pfad))
            werte.push_back({std::move(*w), pfad});
    }
    werte_.Set(std::move(werte));
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Analyse)->setEnabled(true);
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Werte)->setChecked(true);
    Grid2->show();
}

void ZahlenImTippVergleichen::werteZellen(const WerteEintrag& e, ui::GridRow& r)
{
    using W = ZahlenImTippVergleichenWerte;
    r.Cell(ui::col(W::Tippname)).text = q(e.werte.name);
    // the row keeps the list's own name, whatever case its extension has
    r.Cell(ui::col(W::Tippname)).hint = q(e.pfad);
    ui::GridCell& ueber = r.Cell(ui::col(W::Ueber));
    ueber.text = q(e.werte.o);
    ueber.back = QColor(255, 255, 0);
    ueber.bold = true;
    r.Cell(ui::col(W::Unter)).text = q(e.werte.u);
    r.Cell(ui::col(W::Anzahl)).text = QString::number(e.werte.zeilen);
}

// Everything from the previous run is reset first, so with fewer than six lists the unused charts
// are empty and their slots hold zero.
void ZahlenImTippVergleichen::AnalyseTipplisten(int32_t behalteMittel)
{
    ZahlenUeberDurchschnitt.clear();
    ZahlenUnterDurchschnitt.clear();
    analysiert = true;
    ListenDurchschnitt.fill(0);
    ListenPfad.fill({});
    AnzUeber.fill(0);
    AnzUnter.fill(0);
    verteilungTabelle_->Leere();
    for (int k = 1; k <= 6; ++k)
        Graph1[static_cast<size_t>(k)]->Clear();

    std::vector<std::string> pfade;
    // Rows are selected in the value table, not in the file list; the row number leads to the
    // entry and its path.
    for (int r : Grid2->SelectedRows())
        pfade.push_back(werte_.Shown(r).pfad);
    // The text in txtDurchschnitt is read once, with the configured decimal separator, and the
    // resulting offset applies to all lists of this run.
    const mz::Vergleich vg = mz::Vergleiche(pfade, mz::Versatz(txtDurchschnitt->text().toStdString(), gDezimalTrenner), behalteMittel);
    for (size_t i = 0; i < vg.listen.size(); ++i) {
        // The first list goes to chart 1, because chart 0 is the base chart.
        const size_t k = i + 1;
        const mz::Verteilung& v = vg.listen[i].v;
        ListenPfad[k] = vg.listen[i].pfad;
        ListenDurchschnitt[k] = v.durchschnitt;
        AnzUeber[k] = static_cast<int16_t>(v.anzUeber);
        AnzUnter[k] = static_cast<int16_t>(v.anzUnter);
        // Row counts are 64-bit while the bar takes int, so the range is capped at INT32_MAX.
        sevProgressBar1->setRange(0, static_cast<int>(std::min<int64_t>(v.z.zeilen, INT32_MAX)));
        sevProgressBar1->setValue(v.z.zeilen > 0 ? 1 : 0);
        // These panels are overwritten on each pass, so after the loop they show the last list;
        // the same holds for Durchschnitt and MaxAnzahl below.
        dv::SetzePanel(*StatusBar1, 4, std::to_string(v.bank), std::to_string(v.bank) + " Bankzahlen");
        dv::SetzePanel(*StatusBar1, 5, std::to_string(v.system), std::to_string(v.system) + " Systemzahlen");
        const std::string tatsaechlich = std::to_string(v.mittelTatsaechlich);
        ui::SetBalloonTip(txtDurchschnitt, "Durchnitt manipulieren", u("Durchschnitt tatsächlich = ") + q(tatsaechlich), 1);
        txtDurchschnitt->setProperty("Tag", q(tatsaechlich));
        verteilungTabelle_->Fuelle(v);
        Durchschnitt = v.durchschnitt;
        // Two above the highest count: a maximum of 48 gives 50.
        MaxAnzahl = v.maxAnzahl + 2;
        dv::ZeichneGrafik(*Graph1[k], mz::Grafik(v), "", q(mz::ListenFusszeile(platform::FileNamePart(ListenPfad[k]), v)),
                          Durchschnitt, MaxAnzahl);
    }
    ZahlenUeberDurchschnitt = vg.ueber;
    ZahlenUnterDurchschnitt = vg.unter;
    sevProgressBar1->setValue(0);
    ui::at(cmdButton, ZahlenImTippVergleichenButton::Werte)->setEnabled(true);
}

void ZahlenImTippVergleichen::GraphClick(int k)
{
    // before the first analysis there is nothing to show
    if (!analysiert || k < 0 || k > 6)
        return;
    // For k = 0 this is the zero left by the reset, since slot 0 is not filled by the analysis.
    Durchschnitt = ListenDurchschnitt[static_cast<size_t>(k)];
    ui::Graph& basis = *Graph1[0];
    if (k == 0) {
        basis.Clear();
        basis.SetFooter("VerteilungsBasis (VB)");
    } else {
        const ui::Graph& liste = *Graph1[static_cast<size_t>(k)];
        ui::Graph::Points p = liste.ReadPoints();
        // Takes over the clicked chart's scale, so that a later sort of the table redraws the base
        // chart with the same maximum.
        MaxAnzahl = static_cast<int64_t>(p.axisMaximum);
        // The automatic scale is switched off so that the fixed minimum counts: with a mean of 40
        // the axis starts at -40.
        p.axisAuto = false;
        p.axisMinimum = -static_cast<double>(Durchschnitt);
        basis.Suspend();
        basis.Clear();
        basis.DrawPoints(p);
        basis.SetTitle("", 11, false);
        basis.SetFooter(liste.Footer(), 8, false);
        basis.SetLabelFont(9, false);
        basis.Resume();
    }
    ZeigeListenWerte(k);
}

// Checks the range itself because it can be called without GraphClick. For k = 0 it shows zeros
// and an empty file name.
void ZahlenImTippVergleichen::ZeigeListenWerte(int k)
{
    if (!analysiert || k < 0 || k > 6)
        return;
    const size_t i = static_cast<size_t>(k);
    Durchschnitt = ListenDurchschnitt[i];
    dv::ZeigeMittel(*StatusBar1, Durchschnitt, AnzUeber[i], AnzUnter[i]);
    dv::SetzePanel(*StatusBar1, 1, platform::FileNamePart(ListenPfad[i]));
}

// Redraws the base chart in the present row order of the table. Mean and maximum come from the
// members, so they are those of the list analysed or clicked last.
void ZahlenImTippVergleichen::GrafikAusTabelle()
{
    dv::ZeichneGrafik(*Graph1[0], mz::GrafikAusTabelle(verteilungTabelle_->Zeilen(), Durchschnitt), mz::kTitel, "",
                      Durchschnitt, MaxAnzahl);
}

void ZahlenImTippVergleichen::KopiereListe(int row)
{
    if (!werte_.Valid(row))
        return;
    const WerteEintrag& e = werte_.Shown(row);
    const std::string name(vb::Trim(e.werte.name));
    const std::string quelle = e.pfad;
    // A cancelled box counts as an empty name and goes through the same check as a typed one.
    const auto antwort = platform::modal::InputBox("Wie soll der neue Tipp heißen?", "Tippliste kopieren", name);
    const std::string a = antwort.value_or("");
    if (const std::string fehler = mz::PruefeKopieName(a, name); !fehler.empty()) {
        modSevMsgbox::ShowMsgBox(fehler, modSevMsgbox::vbExclamation, "Fehler beim Kopieren");
        return;
    }
    // The copy goes into the folder File1 shows now, which can differ from the source's folder
    // after a change of folder.
    const std::string ziel = SaveOnName::Named(File1->Path().toStdString(), a, SaveOnName::kListe);
    // Compares the files rather than the texts of the paths. It must come before the replacing
    // below, which would otherwise move the source itself into the trash.
    if (platform::SameFileAt(ziel, quelle)) {
        modSevMsgbox::ShowMsgBox(mz::kKeinName, modSevMsgbox::vbExclamation, "Fehler beim Kopieren");
        return;
    }
    // a list there is replaced only when asked and allowed, its old rows into the trash
    const SaveOnName::Target t = SaveOnName::Decide(ziel, SaveOnName::kListe);
    if (!tiplist::entries::MayWrite(t, SaveOnName::kListe, "Tippliste kopieren"))
        return;
    SaveOnName::Replacing replacing(t);
    if (tiplist::entries::TrashFailed(replacing, "Tippliste kopieren"))
        return;
    std::string warum;
    // Success needs both the copy's own result and a file found at the target; only then is the
    // replacement marked done. A text in warum can accompany either outcome and is shown in both.
    if (mz::KopiereListe(quelle, ziel, replacing, &warum) &&
        platform::WhatLiesAt(ziel).kind != platform::FileKind::Nothing) {
        replacing.Done();
        File1->Refresh();
        modSevMsgbox::ShowMsgBox("Eine Kopie von " + name + " wurde wie folgt gespeichert:\r\n" + ziel +
                                     (warum.empty() ? "" : "\r\n\r\n" + warum),
                                 modSevMsgbox::vbInformation, "Tippliste kopieren");
    } else {
        modSevMsgbox::ShowMsgBox("Der Tipp konnte nicht kopiert werden!" + (warum.empty() ? "" : "\r\n" + warum),
                                 modSevMsgbox::vbCritical, "Fehler beim Kopieren");
    }
}

void ZahlenImTippVergleichen::LayoutWindow()
{
    const int picTop = LegeLeistenAn();
    const int w = FromPixels(width());
    if (!isMinimized()) {
        // the charts take the room between the file list and the tables, so
        // neither covers a chart
        const int links = 3000 + 60, rechts = 5000 + 60;
        // Works in twips: a window 20000 wide leaves 20000 - 3060 - 5060 = 11880 for the charts.
        // The positions start at 0, so links is added when they are applied.
        const auto lage = mz::ChartLage(std::max(0, w - links - rechts), picTop);
        // If the window is too small for chart 1 to have a size, all seven charts keep their last
        // geometry.
        if (lage[1].width > 0 && lage[1].height > 0)
            for (int i = 0; i <= 6; ++i) {
                const mz::Rechteck& r = lage[static_cast<size_t>(i)];
                Graph1[static_cast<size_t>(i)]->setGeometry(TwipsRect(links + r.left, r.top, r.width, r.height));
            }
        if (picTop > 0)
            File1->setGeometry(TwipsRect(0, 0, 3000, picTop));
    }
    if (picTop > 0) {
        // The two tables overlap on purpose of position: at width 20000, Grid1 spans 18200 to
        // 19940 and Grid2 15000 to 20000. Grid2 is raised, so it covers Grid1 while visible and
        // uncovers it when hidden.
        Grid1->setGeometry(TwipsRect(w - 1800, 0, 1740, picTop));
        Grid2->setGeometry(TwipsRect(w - 5000, 0, 5000, picTop));
        Grid2->raise();
        File1->raise();
    }
    Grid2->Refresh();
}

void ZahlenImTippVergleichen::resizeEvent(QResizeEvent* e)
{
    dv::VerteilungsFenster::resizeEvent(e);
    LayoutWindow();
}

// Reacts to the pointer entering the Analyse button but does not swallow the event; the base class
// decides what is returned.
bool ZahlenImTippVergleichen::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui::at(cmdButton, ZahlenImTippVergleichenButton::Analyse) && e->type() == QEvent::Enter)
        AnalyseBetreten();
    return dv::VerteilungsFenster::eventFilter(watched, e);
}

void ShowZahlenImTippVergleichen()
{
    // The form lives on the stack, so its state lasts for this one call and each opening starts
    // afresh.
    ZahlenImTippVergleichen form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
