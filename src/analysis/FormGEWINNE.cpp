/*
 * Works out what the tips of a list won over a chosen range of draws and shows it in two grids.
 * The upper grid is filled on demand from the record file open behind it, a tip list or a winnings
 * file, and quelle_ says which. Opening a list shows its rows; computing writes a winnings file on
 * a helper thread and then loads it in place of the list. A click on an upper row reads that tip
 * again and lists its winning draws below. Runs exclude one another through IsBusy() and RunScope,
 * and run_ carries the stop to the progress steps.
 */
#include "analysis/FormGEWINNE.h"
#include "tiplist/ResultFile.h"
#include "tiplist/Entries.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/TipListStream.h"
#include "core/Ganzzahl.h"
#include "core/Gewinnklassen.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Lotterie.h"
#include "core/modLAND.h"
#include "core/ModTools_progress.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ZiehungsZeitraum.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "platform/shell.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/EmptyHint.h"
#include "platform/ui/Grid.h"
#include "platform/ui/GridHtml.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/CurrentRun.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/WaitCursor.h"
#include "core/FileErrorBox.h"
#include "platform/TextFile.h"
#include "tiplist/Document.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QPushButton>
#include <QScreen>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <limits>

namespace analysis {

namespace {

using Twips::ToPixels;
using namespace modSevMsgbox;

using ui::q;
using ui::u;

// The two colours serve the upper grid's number columns, the same cells of the report, and the
// drawn numbers in the lower grid that the tip has as well.
const QColor kZahlenFarbe(255, 192, 192);
const QColor kSterneFarbe(255, 255, 192);
// The base of the class arithmetic: class k stands in column kErsteKlasse + k - 1, and its amount
// at Gewinn[k - 1], so a column less this base is the array index.
constexpr int kErsteKlasse = ui::col(FormGEWINNEUebersicht::ErsteKlasse);

using ui::ColumnAlign;
using ui::SortKind;
using GewU = FormGEWINNEUebersicht;
using GewE = FormGEWINNEEinzel;
namespace GewK = Gewinnklassen;

// class k's column (1..13) after the first class column
template <class E>
constexpr E gewinneKlasse(int k)
{
    // Counts on the class columns following one another without a gap in both enums: k = 1 gives
    // ErsteKlasse itself, k = 13 the column twelve further on.
    return static_cast<E>(ui::col(E::ErsteKlasse) + k - 1);
}

// a row a tip, its winnings by prize class
constexpr std::array<ui::ColumnDef<GewU>, 16> kGewinneUebersichtSpalten{{
    {GewU::Nr, "nr", "TippNr", 1000, ColumnAlign::Left, SortKind::Number},
    {GewU::Zahlen, "zX", "Zahlen", 1700, ColumnAlign::Left, SortKind::Text},
    {GewU::Sterne, "sX", "Eurozahlen", 1100, ColumnAlign::Left, SortKind::Text},
    {gewinneKlasse<GewU>(1), "r1", GewK::kLabels[1], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(2), "r2", GewK::kLabels[2], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(3), "r3", GewK::kLabels[3], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(4), "r4", GewK::kLabels[4], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(5), "r5", GewK::kLabels[5], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(6), "r6", GewK::kLabels[6], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(7), "r7", GewK::kLabels[7], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(8), "r8", GewK::kLabels[8], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(9), "r9", GewK::kLabels[9], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(10), "r10", GewK::kLabels[10], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(11), "r11", GewK::kLabels[11], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(12), "r12", GewK::kLabels[12], 1200, ColumnAlign::Left, SortKind::Number},
    {gewinneKlasse<GewU>(13), "r13", GewK::kLabels[13], 1200, ColumnAlign::Left, SortKind::Number},
}};
static_assert(ui::ColumnsInOrder(kGewinneUebersichtSpalten));
// The last entry is made by gewinneKlasse(13), so this holds LetzteKlasse to ErsteKlasse + 12. The
// loops count classes up to 13 while hiding and reporting go by LetzteKlasse; both have to mean
// the same column.
static_assert(kGewinneUebersichtSpalten.back().id == GewU::LetzteKlasse);

// a row a winning draw of one tip
constexpr std::array<ui::ColumnDef<GewE>, 24> kGewinneEinzelSpalten{{
    {GewE::Datum, "zdate", "Datum", 1200},
    {GewE::Trenner0, "sep0", " ", 100},
    {GewE::Z1, "z1", "Z1", 420},
    {GewE::Z2, "z2", "Z2", 420},
    {GewE::Z3, "z3", "Z3", 420},
    {GewE::Z4, "z4", "Z4", 420},
    {GewE::Z5, "z5", "Z5", 420},
    {GewE::Trenner1, "sep1", " ", 100},
    {GewE::S1, "s1", "S1", 420},
    {GewE::S2, "s2", "S2", 420},
    {GewE::Trenner2, "sep2", " ", 100},
    {gewinneKlasse<GewE>(1), "r1", GewK::kLabels[1], 1200},
    {gewinneKlasse<GewE>(2), "r2", GewK::kLabels[2], 1200},
    {gewinneKlasse<GewE>(3), "r3", GewK::kLabels[3], 1200},
    {gewinneKlasse<GewE>(4), "r4", GewK::kLabels[4], 1200},
    {gewinneKlasse<GewE>(5), "r5", GewK::kLabels[5], 1200},
    {gewinneKlasse<GewE>(6), "r6", GewK::kLabels[6], 1200},
    {gewinneKlasse<GewE>(7), "r7", GewK::kLabels[7], 1200},
    {gewinneKlasse<GewE>(8), "r8", GewK::kLabels[8], 1200},
    {gewinneKlasse<GewE>(9), "r9", GewK::kLabels[9], 1200},
    {gewinneKlasse<GewE>(10), "r10", GewK::kLabels[10], 1200},
    {gewinneKlasse<GewE>(11), "r11", GewK::kLabels[11], 1200},
    {gewinneKlasse<GewE>(12), "r12", GewK::kLabels[12], 1200},
    {gewinneKlasse<GewE>(13), "r13", GewK::kLabels[13], 1200},
}};
static_assert(ui::ColumnsInOrder(kGewinneEinzelSpalten));
static_assert(kGewinneEinzelSpalten.back().id == GewE::LetzteKlasse);

// whether a drawn number is one of the row's, as their two-digit texts compare
bool gewinneEigeneZahl(uint8_t z, const uint8_t* eigene, int n)
{
    // Only the last two digits count, so a stored 107 matches a drawn 7 because both are shown as
    // 07. The caller passes n as 5 for the numbers and 2 for the Euro numbers.
    for (int i = 0; i < n; ++i)
        if (eigene[i] % 100 == z % 100)
            return true;
    return false;
}

// A grid whose test dump ends with its totals line, as the window shows it.
class SummenGrid : public ui::Grid {
public:
    using ui::Grid::Grid;
    std::optional<QStringList> ScriptDump() override
    {
        // The totals follow as one more line joined by tabs. Hidden columns are left out, so a
        // hidden class 13 adds no empty field, and a grid without a visible footer gives its plain
        // dump.
        QStringList out = DumpText();
        if (FooterVisible()) {
            QStringList line;
            for (int c = 1; c <= Cols(); ++c)
                if (ColumnVisible(c))
                    line << FooterText(c);
            out << line.join('\t');
        }
        return out;
    }
};

double sekundenSeit(std::chrono::steady_clock::time_point start)
{
    // The steady clock does not jump when the system time is set. The callers cut the result to
    // whole seconds, so 2.9 s is shown as 2.
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool r13Sichtbar()
{
    // Follows the lottery set at the moment of the call. setupOverview keeps the answer in
    // r13Shown_, so a later report has the columns the grid was built with.
    return modLAND::IsEuroMillions(gSpielscheinTyp);
}

} // namespace

// The overview's report cells of a row written straight into the page: the
// bytes AppendHtmlCell gives for the texts fillOverviewRow shows, with the
// cell openings made once and the digits by hand. Only for marks of one
// plain character (none to escape); others go cell by cell.
class GewinneBerichtZeilen {
public:
    GewinneBerichtZeilen()
    {
        const std::string& gruppe = gTausenderTrenner;
        const std::string& dezimal = gDezimalTrenner;
        // FormatAnzahl groups by the whole mark, AppendBetrag by its first character
        auto schlicht = [](char c) { return static_cast<unsigned char>(c) < 0x80 && !std::strchr("<>&\"", c); };
        // The fast way writes each mark as one byte without escaping, so a longer mark, a
        // non-ASCII one or one of the markup characters turns it off. A zero byte is ruled out
        // too, because nrGruppe_ uses it to say that there is no mark.
        bereit_ = gruppe.size() <= 1 && dezimal.size() <= 1 && (gruppe.empty() || schlicht(gruppe[0])) &&
                  (dezimal.empty() || schlicht(dezimal[0])) && (gruppe.empty() || gruppe[0] != '\0') &&
                  (dezimal.empty() || dezimal[0] != '\0');
        // With an empty grouping mark the tip number is written without groups, 1234 as "1234",
        // while the amounts fall back to a point for groups and a comma for decimals.
        nrGruppe_ = gruppe.empty() ? '\0' : gruppe[0];
        betragGruppe_ = gruppe.empty() ? '.' : gruppe[0];
        dezimal_ = dezimal.empty() ? ',' : dezimal[0];
        ui::AppendHtmlCell(zahlenAuf_, {}, kZahlenFarbe);
        ui::AppendHtmlCell(sterneAuf_, {}, kSterneFarbe);
        // Cutting the closing tag off an empty coloured cell leaves just its opening with the
        // colour in it. This counts on AppendHtmlCell ending such a cell with exactly kZu; if its
        // form changes, kAuf and kZu have to follow.
        zahlenAuf_.resize(zahlenAuf_.size() - kZu.size());
        sterneAuf_.resize(sterneAuf_.size() - kZu.size());
    }
    bool Bereit() const { return bereit_; }

    // Record `nr` with its numbers and, from a winnings file, its `klassen`
    // amounts (an empty cell for none); a row of a list has a blank after its
    // numbers and only empty class cells.
    void Anhaengen(int nr, const uint8_t zahlen[5], const uint8_t euro[2], const double* gewinn, int klassen,
                   std::string& html) const
    {
        // The cells of a row gather here and normally reach html in a single append.
        char buf[1024];
        char* p = buf;
        auto put = [&p](std::string_view t) { p = std::copy(t.begin(), t.end(), p); };
        put(kAuf);
        char ziffern[12];
        int n = 0;
        // Takes the digits from the last to the first; the test for n == 0 gives a zero its one
        // digit, and a negative number counts as zero. Written back for 1234567, a mark follows
        // the digits at i = 6 and i = 3, which makes 1.234.567 with a point as the mark.
        for (auto v = static_cast<uint32_t>(std::max(nr, 0)); n == 0 || v; v /= 10)
            ziffern[n++] = static_cast<char>('0' + v % 10);
        for (int i = n - 1; i >= 0; --i) {
            *p++ = ziffern[i];
            if (i > 0 && i % 3 == 0 && nrGruppe_)
                *p++ = nrGruppe_;
        }
        put(kZu);
        // Writes the last two digits of each number, 7 as "07", with blanks between them. The
        // opening comes from the caller as it carries the cell's colour.
        auto zahlenZelle = [&](const std::string& auf, const uint8_t* z, int anzahl) {
            put(auf);
            for (int i = 0; i < anzahl; ++i) {
                if (i)
                    *p++ = ' ';
                *p++ = static_cast<char>('0' + z[i] % 100 / 10);
                *p++ = static_cast<char>('0' + z[i] % 10);
            }
            if (!gewinn)
                *p++ = ' ';
            put(kZu);
        };
        zahlenZelle(zahlenAuf_, zahlen, 5);
        zahlenZelle(sterneAuf_, euro, 2);
        for (int k = 0; k < klassen; ++k) {
            put(kAuf);
            if (const double v = gewinn ? gewinn[k] : 0; v > 0) {
                // A null answer means that this amount cannot be written here, and p still stands
                // right after the cell's opening.
                if (char* end = modGewinne::SchreibeBetrag(p, v, betragGruppe_, dezimal_)) {
                    p = end;
                } else {
                    // only the shared formatter writes it: the cell by the common way
                    html.append(buf, static_cast<size_t>(p - buf - static_cast<std::ptrdiff_t>(kAuf.size())));
                    // The append above leaves out the "<td>" already put into buf, because this
                    // call writes its own opening and closing.
                    ui::AppendHtmlCell(html, modGewinne::Betrag(v));
                    // What was appended must not go out twice, so buf starts afresh. The cell is
                    // closed already, and the jump to the next class passes by the closing tag
                    // below.
                    p = buf;
                    continue;
                }
            }
            put(kZu);
        }
        html.append(buf, static_cast<size_t>(p - buf));
    }

private:
    static constexpr std::string_view kAuf = "<td>", kZu = "</td>";
    bool bereit_ = false;
    char nrGruppe_ = 0, betragGruppe_ = '.', dezimal_ = ',';
    std::string zahlenAuf_, sterneAuf_;
};

FormGEWINNE::FormGEWINNE(QWidget* parent) : ui::Form(parent)
{
    setObjectName("FormGEWINNE");
    setWindowTitle("GEWINN-ERMITTLUNG");
    resize(ToPixels(12000), ToPixels(9000));

    sevGrid1 = new SummenGrid(this);
    sevGrid1->setObjectName("sevGrid1");
    // The grid holds no texts for the whole list: it asks fillOverviewRow for a row when it needs
    // one. For the same reason a sort takes its order from overviewSortKeys, which reads the
    // records and not the cells.
    sevGrid1->SetVirtualMode(true);
    connect(sevGrid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& r) { fillOverviewRow(r); });
    sevGrid1->SetSortKeys([this](int col, std::span<double> keys) { return overviewSortKeys(col, keys); });
    connect(sevGrid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        // After the sort the current cell goes to the first row and keeps its column, or takes
        // column 1 if there was none. An empty grid has no row 1 to go to.
        sevGrid1->Sort(col, 0);
        if (sevGrid1->Rows() > 0)
            sevGrid1->SetCurrentCell(1, std::max(1, sevGrid1->CurrentCol()));
    });
    connect(sevGrid1, &ui::Grid::CellClick, this, [this](int row, int, Qt::MouseButton button) {
        if (button == Qt::LeftButton)
            overviewCellClick(row);
    });

    // until a list's rows and a tip's draws fill them
    showListHint();
    sevGrid2 = new SummenGrid(this);
    sevGrid2->setObjectName("sevGrid2");
    ui::SetEmptyHint(sevGrid2, u("Einen Tipp oben anklicken: hier stehen dann seine Gewinne Ziehung für Ziehung."));
    // einzel_ holds the winning draws of one tip and the lower grid draws from it.
    // AnalyseSingleRow replaces the records as a whole, and fillSingleRow makes the cells of one.
    einzel_.Bind(sevGrid2, [this](const EinzelZeile& z, ui::GridRow& r) { fillSingleRow(z, r); });
    connect(sevGrid2, &ui::Grid::CellClick, this, [this](int, int, Qt::MouseButton button) {
        if (button == Qt::RightButton)
            sevGrid2->SetCurrentCell(0, 0);
    });
    connect(sevGrid2, &ui::Grid::BodyRightClick, this, [this](int, int, const QPoint&) { sevGrid2->SetCurrentCell(0, 0); });

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    picButtons->resize(ToPixels(7815), ToPixels(645));
    sevProgressBar1 = new ui::ProgressBar(picButtons);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(0, 0, ToPixels(1515), ToPixels(135));
    sevProgressBar1->setVisible(false);
    // The bar's value also rules whether it is seen: setting 1 at the start of a run brings it up
    // before the first step, and setting 0 at the end hides it.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this, [this](int v) { sevProgressBar1->setVisible(v > 0); });
    // The loop index is both the place of the caption and the FormGEWINNEButton value, so the
    // captions must stand in the order of that enum. The assertion below compares only their
    // number, not the order.
    const char* captions[] = {"Schli&eßen", "Ab&brechen", "&Drucken", "&Gewinne", "&Öffnen"};
    static_assert(std::size(captions) == std::tuple_size_v<decltype(cmdButton)>);
    for (int i = 0; i < ui::col(FormGEWINNEButton::Count); ++i) {
        auto* b = new QPushButton(u(captions[i]), picButtons);
        b->setObjectName(ui::ElementName("cmdButton", i));
        b->setAutoDefault(false);
        // The buttons run from right to left: index 0 stands at 4 * 1560 = 6240 twips, index 4 at
        // the left edge.
        b->setGeometry(ToPixels((4 - i) * 1560), ToPixels(210), ToPixels(1500), ToPixels(435));
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    ui::RunScope::StopOnly(ui::at(cmdButton, FormGEWINNEButton::Abbrechen));

    sevFrame1 = new ui::Frame("Analyse von-bis", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(2880), ToPixels(645));
    cmbVON = new QComboBox(sevFrame1);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ToPixels(120), ToPixels(250), ToPixels(1275), ToPixels(315));
    cmbBIS = new QComboBox(sevFrame1);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(ToPixels(1485), ToPixels(250), ToPixels(1275), ToPixels(315));
    zeitraum_ = new draws::ZiehungsZeitraum(this, cmbVON, cmbBIS);
    // the fields as wide as a draw code needs
    ui::FitPeriodFields(cmbVON, cmbBIS, ToPixels(90), ToPixels(120));
    // A valid period alone enables "Gewinne", whether or not a list has been chosen;
    // ComputeWinnings therefore asks for the list itself.
    connect(zeitraum_, &draws::ZiehungsZeitraum::Changed, this, [this](bool valid) {
        ui::at(cmdButton, FormGEWINNEButton::Gewinne)->setEnabled(valid);
        UpdateDrawRange();
    });
    connect(sevFrame1, &ui::Frame::FrameClick, this, [this] {
        // the latest draw in both fields
        if (cmbBIS->count() > 0) {
            cmbVON->setCurrentIndex(cmbVON->count() - 1);
            cmbBIS->setCurrentIndex(cmbBIS->count() - 1);
        }
    });

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    // Panels are counted from 1 in setPanel: 1 shows the file name, 2 the number of draws chosen,
    // 3 the tip analysed, 4 the messages and 5 the seconds a run took. The order in which they are
    // added here fixes these numbers.
    for (int i = 0; i < 3; ++i)
        StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(6000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);
}

FormGEWINNE::~FormGEWINNE() = default;

void FormGEWINNE::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    ui::FillWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("GEWINN-ERMITTLUNG")));
    sevProgressBar1->setValue(0);
    zeitraum_->Fill();
    if (cmbVON->count() > 0)
        cmbVON->setCurrentIndex(cmbVON->count() - 1);
    sevProgressBar1->setValue(0);
    // The main window's list is taken over if there is one; otherwise GewinnTippliste stays as it
    // is.
    if (const std::string& list = tiplist::Document::Instance().Path(); !list.empty())
        GewinnTippliste = list;
    showListHint();
    // Comes after the period has been filled, since a change there also switches "Gewinne", by the
    // period alone. Here the last word is whether there is a list to work on.
    for (QPushButton* b : cmdButton)
        b->setEnabled(true);
    ui::at(cmdButton, FormGEWINNEButton::Gewinne)->setEnabled(!GewinnTippliste.empty());
}

void FormGEWINNE::Form_QueryUnload(bool& cancel)
{
    // A run pumps events, so a close can arrive in the middle of it, while its methods still use
    // the grids and files of this window. The close is refused until the run has ended.
    if (IsBusy()) {
        cancel = true;
        return;
    }
    // Closes the record files behind the upper grid. The lower grid is emptied before its records
    // go, in the same order as in OpenTipList and AnalyseSingleRow.
    clearOverview();
    sevGrid2->Clear();
    einzel_.Clear();
    // what a stopped run left to finish goes with the window, not after it
    platform::WhileTurning(modGewinne::StopNachlaufAbwarten);
}

// With the main window's list the window works on that list at once; only
// without one a list must be chosen first.
void FormGEWINNE::showListHint()
{
    if (GewinnTippliste.empty())
        ui::SetEmptyHint(sevGrid1, u("Mit „Öffnen“ eine Tippliste wählen, unter „Analyse von-bis“ die Ziehungen und "
                                     "dann „Gewinne“ klicken."));
    else
        ui::SetEmptyHint(sevGrid1, u("Unter „Analyse von-bis“ die Ziehungen wählen und „Gewinne“ klicken: die Gewinne "
                                     "der geöffneten Tippliste „") +
                                       q(platform::FileNamePart(GewinnTippliste)) +
                                       u("“. Eine andere Tippliste mit „Öffnen“ wählen."));
}

void FormGEWINNE::setPanel(int panel, const QString& text, bool fitWidth)
{
    // The width is reckoned from the number of characters, not measured: a text of 12 characters
    // gives 12 * 100 + 200 = 1400. Without fitWidth the panel keeps the width it has.
    StatusBar1->SetText(panel, text);
    if (fitWidth)
        StatusBar1->SetWidth(panel, static_cast<int>(text.size()) * 100 + 200);
}

QString FormGEWINNE::rangeText() const
{
    return cmbVON->currentText().trimmed() + " - " + cmbBIS->currentText().trimmed();
}

void FormGEWINNE::UpdateDrawRange()
{
    // by list position: two draws of one week are two entries
    const auto bereich = zeitraum_->Pruefe();
    // These positions, not the texts of the fields, go to modGewinne. ComputeWinnings and
    // AnalyseSingleRow call this method first, so they work with what the fields show at that
    // moment.
    ZhgVon = bereich.von;
    ZhgBis = bereich.bis;
    ZhgAnzahl = bereich.anzahl;
    setPanel(2, q(ModTools::FormatAnzahl(ZhgAnzahl)) + " Zhg. gewählt", true);
}

// --- buttons ---

void FormGEWINNE::cmdButton_Click(int index)
{
    if (index < 0 || index >= ui::col(FormGEWINNEButton::Count))
        return;
    const auto knopf = static_cast<FormGEWINNEButton>(index);
    // the bar runs above the button clicked last
    sevProgressBar1->move(ui::at(cmdButton, knopf)->x(), sevProgressBar1->y());
    // Closing and stopping come before the busy check, because a stop is of use only while a run
    // is going on. Without a run the stop button does nothing.
    switch (static_cast<FormGEWINNEButton>(knopf)) {
    case FormGEWINNEButton::Schliessen:
        close();
        return;
    case FormGEWINNEButton::Abbrechen:
        // during a run its scope takes the stop; the window says so at once
        if (run_)
            setPanel(4, ui::kWirdAbgebrochen);
        return;
    default:
        break;
    }
    // A click that comes in while another run yields is dropped, so two runs never share the grids
    // and the progress bar.
    if (IsBusy())
        return;
    // Taken before the run so that a cancelled dialog or a stopped run can put the two buttons
    // back as they were.
    const bool printWasOn = ui::at(cmdButton, FormGEWINNEButton::Drucken)->isEnabled(),
               computeWasOn = ui::at(cmdButton, FormGEWINNEButton::Gewinne)->isEnabled();
    bool changed = true, stopped = false;
    {
        // only "Ab&brechen" acts while the run yields, and the window stays open
        ui::RunScope run(this, ui::at(cmdButton, FormGEWINNEButton::Abbrechen));
        // run_ points to this run only inside the block; stopRequested and the report's progress
        // reach the stop through it. Whether it was stopped is copied out before the scope ends,
        // and the buttons are set only afterwards.
        const ui::CurrentRun current(run_, run);
        if (knopf == FormGEWINNEButton::Drucken)
            ChoosePrint();
        else if (knopf == FormGEWINNEButton::Gewinne)
            ComputeWinnings();
        else
            changed = OpenTipList({});
        stopped = run.Stopped();
    }
    ui::at(cmdButton, FormGEWINNEButton::Abbrechen)->setEnabled(false);
    const bool rows = sevGrid1->Rows() >= 1;
    if ((knopf == FormGEWINNEButton::Oeffnen && !changed) || stopped) {
        // a cancelled dialog changes nothing; after a stop the next run can
        // start as this one did
        ui::at(cmdButton, FormGEWINNEButton::Drucken)->setEnabled(printWasOn);
        ui::at(cmdButton, FormGEWINNEButton::Gewinne)->setEnabled(computeWasOn);
    } else {
        // Opening a list leaves nothing computed to print, so only the other actions enable
        // "Drucken", and only with rows in the grid. After opening a list of 500 tips "Gewinne" is
        // on and "Drucken" off; once the winnings are worked out both are on.
        ui::at(cmdButton, FormGEWINNEButton::Drucken)->setEnabled(knopf != FormGEWINNEButton::Oeffnen && rows);
        ui::at(cmdButton, FormGEWINNEButton::Gewinne)->setEnabled(rows);
    }
}

// --- the list ---

bool FormGEWINNE::OpenTipList(const std::string& path)
{
    // False means that nothing has changed: the dialog was cancelled or the memory for the rows
    // was not made ready. A refused or absent file also gives true, after its message. A path
    // handed in by the caller skips the dialog and the checks tied to it.
    std::string chosen = path;
    if (chosen.empty()) {
        platform::modal::FileRequest req;
        req.kind = platform::modal::FileKind::Open;
        req.title = "Tipp öffnen";
        req.initial = gTipplistenOrdner;
        req.filter = "TirvoTipp-Dateien (*.qxt)|*.qxt| ";
        chosen = platform::modal::ChooseFile(req).value_or("");
        if (chosen.empty())
            return false;
        if (const auto refused = lesegrenzen::TipplisteVerweigert(chosen)) {
            ShowMsgBox(*refused, vbExclamation, "Eingabefehler");
            return true;
        }
        if (platform::WhatLiesAt(chosen).kind != platform::FileKind::Regular) {
            ShowMsgBox("Die gewählte Datei existiert nicht!\r\nBitte öffnen Sie eine vorhandene Tippliste",
                       vbExclamation, "Eingabefehler");
            return true;
        }
    }
    // Checked again because a path from the caller has not been looked at yet. If it is no regular
    // file, only the remembered name and the hint change and the grids keep their rows.
    const bool regular = platform::WhatLiesAt(chosen).kind == platform::FileKind::Regular;
    // the memory the grid takes for the whole list before anything changes:
    // a stop meanwhile leaves the window as it was
    if (regular) {
        // The count has 64 bits and the grid takes an int, so it is clamped: a negative count
        // becomes 0 and one of three billion 2147483647.
        const int64_t rows = TipListStream::CountRows(chosen).rows;
        if (!sevGrid1->ReadyRows(static_cast<int>(std::clamp<int64_t>(rows, 0, INT32_MAX))))
            return false;
    }
    GewinnTippliste = chosen;
    showListHint();
    if (regular) {
        // The lower grid still shows a tip of the list before, which has nothing to do with the
        // new one.
        sevGrid2->Clear();
        einzel_.Clear();
        LoadTipList(GewinnTippliste);
    }
    return true;
}

void FormGEWINNE::clearOverview()
{
    sevGrid1->Clear();
    sevGrid1->SetTitle({});
    sevGrid1->SetFooterVisible(false);
    // With the source set to none, fillOverviewRow and overviewSortKeys no longer turn to the
    // files closed in the next two lines.
    quelle_ = Quelle::Keine;
    liste_.Close();
    gewinne_.Close();
}

void FormGEWINNE::setupOverview(bool r13Always)
{
    // Expects quellDatei_ to be set, since the title is made from it. Redrawing stays off on
    // return; LoadTipList and LoadWinningsFile turn it on again once SetRows has given the grid
    // its rows.
    sevGrid1->Clear();
    sevGrid1->SetRedraw(false);
    sevGrid1->SetFooterVisible(false);
    sevGrid1->SetTitle(q(platform::FileNamePart(quellDatei_)) + u(" - Gewinnübersicht ") + rangeText());
    ui::AddColumns(sevGrid1, kGewinneUebersichtSpalten);
    // the Euro numbers by the lottery's own word
    sevGrid1->SetColumnCaption(ui::col(GewU::Sterne), q(lotterie::Zweitzahlen()));
    // A plain list has all thirteen class columns, a winnings file has class 13 only for the
    // lottery that pays it. The choice is kept for appendReportRow, which has to write as many
    // cells as there are visible columns.
    r13Shown_ = r13Always || r13Sichtbar();
    sevGrid1->SetColumnVisible(ui::col(FormGEWINNEUebersicht::LetzteKlasse), r13Shown_);
}

void FormGEWINNE::LoadTipList(const std::string& path)
{
    setWindowTitle(q(modSubroutinen::BuildCaption(platform::FileNamePart(path))));
    ui::WaitCursor sanduhr;
    clearOverview();
    // On failure the window is left with an empty overview and no source, since clearOverview has
    // already run.
    if (!liste_.Open(path)) {
        ShowMsgBox("Der Tipp konnte nicht geladen werden.", vbCritical, "Dateifehler");
        setPanel(4, "Achtung: es konnten keine Tippreihen geladen werden");
        return;
    }
    quellDatei_ = path;
    const auto rows = static_cast<int>(liste_.Count());
    setupOverview(true);
    // Set before SetRows, as the grid may ask for rows as soon as it has them and fillOverviewRow
    // needs to know the source by then.
    quelle_ = Quelle::Liste;
    // its memory made ready before, the list is laid out in one go
    sevGrid1->SetRows(rows);
    sevGrid1->SetRedraw(true);
    if (rows > 0)
        sevGrid1->ScrollToRow(rows);
    sevGrid1->Refresh();
    sevProgressBar1->setValue(0);
    setPanel(4, "Fertig, " + q(ModTools::FormatAnzahl(rows)) + " Tippreihen wurden geladen");
    setPanel(1, q(platform::FileNamePart(path)), true);
}

void FormGEWINNE::fillOverviewRow(ui::GridRow& r)
{
    auto set = [&r](int col, const std::string& text) { r.Cell(col).text = q(text); };
    // r.row is the record's number in the open file, counted from 1, and serves as the tip number
    // too. A record that cannot be had leaves its row blank and without colour.
    if (quelle_ == Quelle::Liste) {
        const TippSatz* t = liste_.Get(r.row);
        if (!t)
            return;
        set(ui::col(FormGEWINNEUebersicht::Nr), ModTools::FormatAnzahl(r.row));
        set(ui::col(FormGEWINNEUebersicht::Zahlen), modGewinne::ZahlenText(t->Zahlen, 5) + " ");
        set(ui::col(FormGEWINNEUebersicht::Sterne), modGewinne::ZahlenText(t->Eurozahlen, 2) + " ");
    } else if (quelle_ == Quelle::Gewinne) {
        const GewinnSatz* g = gewinne_.Get(r.row);
        if (!g)
            return;
        set(ui::col(FormGEWINNEUebersicht::Nr), ModTools::FormatAnzahl(r.row));
        set(ui::col(FormGEWINNEUebersicht::Zahlen), modGewinne::ZahlenText(g->Zahlen, 5));
        set(ui::col(FormGEWINNEUebersicht::Sterne), modGewinne::ZahlenText(g->Eurozahlen, 2));
        // A class without winnings keeps an empty cell instead of a zero. GewinneBerichtZeilen and
        // appendReportRow follow the same rule, so that report and grid agree.
        for (int k = 1; k <= 13; ++k)
            if (g->Gewinn[k - 1] > 0)
                set(kErsteKlasse + k - 1, modGewinne::Betrag(g->Gewinn[k - 1]));
    } else {
        return;
    }
    r.Cell(ui::col(FormGEWINNEUebersicht::Zahlen)).back = kZahlenFarbe;
    r.Cell(ui::col(FormGEWINNEUebersicht::Sterne)).back = kSterneFarbe;
}

// The order of the cells fillOverviewRow shows, without their texts: the
// tip number, the two-digit numbers as one figure, an amount in whole cents;
// a row without its record and an empty cell first.
bool FormGEWINNE::overviewSortKeys(int col, std::span<double> keys)
{
    constexpr double kLeer = -std::numeric_limits<double>::infinity();
    const int klasse = col - kErsteKlasse;
    const bool nr = col == ui::col(FormGEWINNEUebersicht::Nr);
    const bool zahlen = col == ui::col(FormGEWINNEUebersicht::Zahlen);
    const bool sterne = col == ui::col(FormGEWINNEUebersicht::Sterne);
    // For a column that is none of these the method gives no keys and says so with false, leaving
    // keys untouched.
    if (!nr && !zahlen && !sterne && (klasse < 0 || klasse >= Gewinnklassen::kKlassen))
        return false;
    // Puts the numbers side by side with two digits each: 3, 12, 25, 40, 50 become 312254050. This
    // orders them as the two-digit texts would, and five numbers stay below 10^10, which a double
    // holds exactly.
    auto figure = [](const uint8_t* z, int n) {
        double k = 0;
        for (int i = 0; i < n; ++i)
            k = k * 100 + z[i] % 100;
        return k;
    };
    // Rows are counted from 1, so keys[0] belongs to no row and is left alone.
    for (size_t r = 1; r < keys.size(); ++r) {
        const auto row = static_cast<int64_t>(r);
        double k = kLeer;
        if (quelle_ == Quelle::Liste) {
            const TippSatz* t = liste_.Get(row);
            // A plain list has no amounts, so sorting it by a class column gives every row the
            // same key.
            if (t && (nr || zahlen || sterne))
                k = nr ? static_cast<double>(row) : zahlen ? figure(t->Zahlen, 5) : figure(t->Eurozahlen, 2);
        } else if (quelle_ == Quelle::Gewinne) {
            if (const GewinnSatz* g = gewinne_.Get(row)) {
                if (nr || zahlen || sterne)
                    k = nr ? static_cast<double>(row) : zahlen ? figure(g->Zahlen, 5) : figure(g->Eurozahlen, 2);
                else if (g->Gewinn[klasse] > 0)
                    k = static_cast<double>(Ganzzahl::Cent(g->Gewinn[klasse]));
            }
        }
        keys[r] = k;
    }
    return true;
}

// --- computing ---

bool FormGEWINNE::stopRequested(int32_t row, int32_t rows, const char* text)
{
    // a step after the stop leaves its word standing
    if (run_ && run_->Stopped())
        return true;
    // The text comes from the caller, so computing and loading share this method and differ only
    // in their wording.
    setPanel(4, u(text) + q(ModTools::FormatAnzahl(row)) + "/" + q(ModTools::FormatAnzahl(rows)) +
                    ", bitte warten...");
    if (!run_) {
        sevProgressBar1->setValue(row);
        return false;
    }
    // Progress answers true to go on, whereas this method answers true to stop, hence the
    // negation. Without a run there is nothing that could stop, and the bar is moved directly
    // above.
    return !run_->Progress(sevProgressBar1)(row, rows);
}

void FormGEWINNE::ComputeWinnings()
{
    if (GewinnTippliste.empty()) {
        ShowMsgBox("Bitte öffnen Sie zuerst eine Tippliste.", vbInformation, "Eingabefehler");
        return;
    }
    // If the result file is not to be had the method ends here, before anything has been closed or
    // changed; the overview stays as it is.
    const tiplist::ResultFile hit(modGewinne::GewinnDateiFuer(GewinnTippliste), "Gewinnermittlung");
    if (!hit)
        return;
    ui::WaitCursor sanduhr;
    UpdateDrawRange();
    GewinnDatei = modGewinne::GewinnDateiFuer(GewinnTippliste);
    const auto start = std::chrono::steady_clock::now();
    // A negative count is treated as no rows. The bar's range still ends at 1 at least, because Qt
    // shows a bar from 0 to 0 as a busy indicator and not as progress.
    const int64_t rows = std::max<int64_t>(0, TipListStream::CountRows(GewinnTippliste).rows);
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, rows)));
    sevProgressBar1->setValue(1);
    // the overview reads the file about to be replaced
    gewinne_.Close();
    // The step's answer runs the other way from stopRequested: true tells the computation to go
    // on.
    modGewinne::Lauf lauf;
    lauf.step = platform::StepsInWindow([this](int64_t row, int64_t n) {
        return !stopRequested(static_cast<int32_t>(row), static_cast<int32_t>(n), "ermittle Gewinne der Tippreihe ");
    });
    // reading, writing, the flush and the rename that frees the earlier file
    // wait for the disk on a helper thread; the steps come to this window
    const modGewinne::Resultat r =
        platform::WhileTurning([&lauf, liste = GewinnTippliste, ziehungen = gZiehungsDatei, von = ZhgVon, bis = ZhgBis,
                                euro = lotterie::Aktuell(), ziel = hit.Path()] {
            // Works off the window's thread on its own copies of the paths and the period, so
            // nothing done in the window meanwhile can change them. Only lauf is held by
            // reference; it lives long enough because the result is awaited in this method.
            return modGewinne::ComputeWinnings(liste, ziehungen, von, bis, euro, ziel, lauf);
        });
    sevProgressBar1->setValue(0);
    // gewinne_ has been closed by now, so a stop or a failure clears the overview too; otherwise
    // the grid would keep rows whose records can no longer be read.
    switch (r.ergebnis) {
    case modGewinne::Ergebnis::Abgebrochen:
        clearOverview();
        setPanel(4, "Die Gewinnermittlung wurde abgebrochen.");
        return;
    case modGewinne::Ergebnis::Fehler:
        clearOverview();
        setPanel(4, "Die Gewinnermittlung ist fehlgeschlagen.");
        ShowMsgBox("Die Gewinnermittlung ist fehlgeschlagen.\r\n\r\n" + FileErrorBox::NamedOnce(r.datei, r.error), vbCritical,
                   "Dateifehler");
        return;
    case modGewinne::Ergebnis::Fertig:
        break;
    }
    // Shown before the loading begins, so the seconds cover the computation alone.
    setPanel(5, q(ModTools::FormatAnzahl(static_cast<int64_t>(sekundenSeit(start)))) + " Sec.", true);
    // the status says what was worked out, not that the result was read back
    if (LoadWinningsFile(GewinnDatei))
        setPanel(4, "Fertig, die Gewinne von " + q(ModTools::FormatAnzahl(r.rows)) + " Tippreihen aus „" +
                        q(platform::FileNamePart(GewinnTippliste)) + "“ wurden ermittelt");
}

bool FormGEWINNE::LoadWinningsFile(const std::string& path)
{
    setWindowTitle(q(modSubroutinen::BuildCaption(platform::FileNamePart(path))));
    ui::WaitCursor sanduhr;
    GewinnSummen.fill(0);
    // This count serves only the bar. The number of rows comes from LeseSummen, which goes through
    // the whole file and counts the records as it adds up the totals.
    const int64_t n = RecordFile<GewinnSatz>::CountOf(path);
    sevProgressBar1->setRange(0, static_cast<int>(std::max<int64_t>(1, n)));
    sevProgressBar1->setValue(1);
    DoEvents();
    clearOverview();
    quellDatei_ = path;
    setupOverview(false);
    modGewinne::Lauf lauf;
    lauf.step = platform::StepsInWindow([this](int64_t k, int64_t all) {
        return !stopRequested(static_cast<int32_t>(k), static_cast<int32_t>(all), "lade Tippreihe ");
    });
    int32_t records = 0;
    bool stopped = false;
    std::string error;
    modGewinne::SummenCent summen{};
    const bool ok = platform::WhileTurning(
        [&] { return modGewinne::LeseSummen(path, summen, records, lauf, stopped, &error); });
    // Taken over once the helper has finished. Index 0 is the sum over all classes, 1 to 13 are
    // the classes, as the footer below uses them.
    GewinnSummen = summen;
    // The file is opened for the grid only after the pass for the totals went through to its end.
    // On any of the three failures the method returns false, which keeps ComputeWinnings from
    // writing its success text over the message.
    if (!ok || stopped || !gewinne_.Open(path)) {
        clearOverview();
        sevProgressBar1->setValue(0);
        if (stopped) {
            setPanel(4, "Keine Tippreihen geladen, das Öffnen des Tipps wurde abgebrochen.");
        } else {
            setPanel(4, "Datei: " + q(path) + " konnte nicht geladen werden");
            ShowMsgBox("Die Gewinn-Datei konnte nicht geladen werden.", vbCritical, "Dateifehler");
        }
        return false;
    }
    // The source is named before the rows exist, for the same reason as in LoadTipList.
    quelle_ = Quelle::Gewinne;
    sevGrid1->SetRows(records);
    sevGrid1->SetFooterText(ui::col(FormGEWINNEUebersicht::Nr), "gesamt:");
    // The grand total stands under the numbers, next to "gesamt:", since it has no column of its
    // own.
    sevGrid1->SetFooterText(ui::col(FormGEWINNEUebersicht::Zahlen), q(modGewinne::CentBetrag(GewinnSummen[0])));
    for (int k = 1; k <= 13; ++k)
        sevGrid1->SetFooterText(kErsteKlasse + k - 1, q(modGewinne::CentBetrag(GewinnSummen[static_cast<size_t>(k)])));
    sevGrid1->SetFooterVisible(true);
    sevGrid1->SetRedraw(true);
    if (records > 0)
        sevGrid1->ScrollToRow(records);
    sevGrid1->Refresh();
    sevProgressBar1->setValue(0);
    setPanel(4, "Fertig, " + q(ModTools::FormatAnzahl(records)) + " Tippreihen wurden geladen");
    setPanel(1, q(platform::FileNamePart(path)), true);
    return true;
}

// --- one row ---

void FormGEWINNE::overviewCellClick(int row)
{
    if (IsBusy())
        return;
    // the tip shown there, whatever the sort
    const int32_t nr = row >= 1 && row <= sevGrid1->Rows() ? sevGrid1->DataRow(row) : 0;
    // nr is the record's number, which differs from the row on the screen once the grid has been
    // sorted. A click outside the rows gave 0, and a tip whose record cannot be read is passed
    // over as well.
    if (nr <= 0 || !(quelle_ == Quelle::Liste ? liste_.Get(nr) != nullptr : gewinne_.Get(nr) != nullptr))
        return;
    // Marks the window as busy while the analysis pumps events, so no second run can begin. run_
    // stays unset and no stop button is named: this analysis is not made to be stopped.
    ui::RunScope run(this);
    AnalyseSingleRow(nr);
}

void FormGEWINNE::AnalyseSingleRow(int32_t r)
{
    ui::WaitCursor sanduhr;
    UpdateDrawRange();
    if (!GewinnTippliste.empty())
        tiplist::ResultFile::Remove(modGewinne::EinzelDateiFuer(GewinnTippliste));
    const auto start = std::chrono::steady_clock::now();
    sevGrid2->SetTitle("EINZELANALYSE");
    setPanel(3, QString::number(r));
    // Lets the window show the title and the tip number before the reading starts.
    DoEvents();

    sevGrid2->Clear();
    einzel_.Clear();
    sevGrid2->SetRedraw(false);
    ui::AddColumns(sevGrid2, kGewinneEinzelSpalten);
    sevGrid2->SetColumnVisible(ui::col(FormGEWINNEEinzel::LetzteKlasse), r13Sichtbar());

    // Redrawing was switched off just above and has to come back on before the message, or the
    // grid would stay frozen. The lambda returns nothing, so "return fail(...)" both reports and
    // leaves the method.
    auto fail = [&](const std::string& datei, const std::string& error) {
        sevGrid2->SetRedraw(true);
        setPanel(4, "Die Einzelanalyse ist fehlgeschlagen.");
        ShowMsgBox("Die Einzelanalyse ist fehlgeschlagen.\r\n\r\n" + FileErrorBox::NamedOnce(datei, error), vbCritical,
                   "Dateifehler");
    };
    TippSatz tipp;
    int64_t rows = 0;
    {
        // The tip is read from the list itself, because the overview may be showing the winnings
        // file by now; record r is taken to be the same tip in both. The block closes the file
        // before the draws are loaded.
        RecordFile<TippSatz> list;
        if (!list.Open(GewinnTippliste, true))
            return fail(GewinnTippliste, list.Error());
        rows = list.Count();
        // A record beyond the end may come back without an error text, so that case gets a message
        // of its own naming the tip number.
        if (list.ReadRecord(r, tipp) != RecordFile<TippSatz>::Status::Ok)
            return fail(GewinnTippliste, list.Error().empty() ? "Die Tippliste hat keine Tippreihe " + std::to_string(r) + "."
                                                              : list.Error());
    }
    std::string error;
    const auto bereich = modGewinne::Bereich::Lade(gZiehungsDatei, ZhgVon, ZhgBis, lotterie::Aktuell(), &error);
    if (!bereich)
        return fail(gZiehungsDatei, error);
    setPanel(4, "ermittle Gewinne der Tippreihe " + q(ModTools::FormatAnzahl(r)) + "/" + q(ModTools::FormatAnzahl(rows)) +
                    ", bitte warten...");
    DoEvents();

    int64_t cent[14] = {};
    std::vector<EinzelZeile> zeilen;
    for (const auto& h : bereich->Einzelanalyse(tipp.Zahlen, tipp.Eurozahlen)) {
        // Index 0 gathers the total and the class its own sum, so the class has to lie between 1
        // and 13. Whole cents add up without rounding: two wins of 850 and 1020 cents in class 12
        // leave 1870 in both cent[12] and cent[0].
        cent[h.klasse] += h.cent;
        cent[0] += h.cent;
        // The draw itself is copied into the row, because the rows stay in einzel_ after bereich
        // has gone with the end of this method.
        zeilen.push_back({*h.ziehung, h.klasse, h.cent});
    }
    // Has to come before einzel_.Set: fillSingleRow compares each drawn number with this tip, and
    // with the former one it would colour the wrong cells.
    einzelTipp_ = tipp;
    einzel_.Set(std::move(zeilen));
    sevGrid2->SetTitle(u("Gewinne der Tippreihe ") + q(modGewinne::TippText(tipp)) + u(" im Zeitraum ") + rangeText());
    // The total of all classes goes under the date column. WriteReport reads this very text back
    // for its closing sentence, so the two places belong together.
    sevGrid2->SetFooterText(ui::col(FormGEWINNEEinzel::Datum), q(modGewinne::CentBetrag(cent[0])));
    for (int k = 1; k <= 13; ++k)
        sevGrid2->SetFooterText(ui::col(FormGEWINNEEinzel::ErsteKlasse) + k - 1,
                                q(modGewinne::CentBetrag(cent[k])));
    sevGrid2->SetFooterVisible(true);
    sevGrid2->SetRedraw(true);
    sevGrid2->SetCurrentCell(0, 0);
    sevGrid2->Refresh();

    sevProgressBar1->setValue(0);
    setPanel(5, q(ModTools::FormatAnzahl(static_cast<int64_t>(sekundenSeit(start)))) + " Sec.", true);
    setPanel(4, "Fertig, Gewinne der Tippreihe " + q(ModTools::FormatAnzahl(r)) + " wurden ermittelt");
}

// A winning draw: its date, numbers and Euro numbers (the row's own coloured)
// and the quota under its class.
void FormGEWINNE::fillSingleRow(const EinzelZeile& z, ui::GridRow& r)
{
    // The separator columns take the colour of a button, which sets the groups of columns apart in
    // any palette.
    const QColor knopf = QApplication::palette().color(QPalette::Button);
    r.Cell(ui::col(FormGEWINNEEinzel::Datum)).text = q(z.ziehung.DatumText());
    for (auto c : {FormGEWINNEEinzel::Trenner0, FormGEWINNEEinzel::Trenner1, FormGEWINNEEinzel::Trenner2})
        r.Cell(ui::col(c)).back = knopf;
    for (int i = 0; i < 5; ++i) {
        // The columns Z1 to Z5 follow one another, so the index of the number is also the offset
        // of its column; S1 and S2 below work the same way.
        ui::GridCell& c = r.Cell(ui::col(FormGEWINNEEinzel::Z1) + i);
        c.text = q(modGewinne::ZahlenText(&z.ziehung.Zahlen[i], 1));
        if (gewinneEigeneZahl(z.ziehung.Zahlen[i], einzelTipp_.Zahlen, 5))
            c.back = kZahlenFarbe;
    }
    for (int i = 0; i < 2; ++i) {
        ui::GridCell& c = r.Cell(ui::col(FormGEWINNEEinzel::S1) + i);
        c.text = q(modGewinne::ZahlenText(&z.ziehung.Eurozahlen[i], 1));
        if (gewinneEigeneZahl(z.ziehung.Eurozahlen[i], einzelTipp_.Eurozahlen, 2))
            c.back = kSterneFarbe;
    }
    // Class 1 goes into the first class column. A win whose quota is 0 cents keeps its row with
    // date and numbers but shows no amount.
    if (z.klasse >= 1 && z.klasse <= Gewinnklassen::kKlassen && z.cent > 0)
        r.Cell(ui::col(FormGEWINNEEinzel::ErsteKlasse) + z.klasse - 1).text = q(modGewinne::CentBetrag(z.cent));
}

// --- reports ---

void FormGEWINNE::ChoosePrint()
{
    MsgBoxExtras extras;
    extras.buttonCaptions = {"&Gesamt", "&Einzel"};
    // The first two buttons only carry other captions: "Gesamt" still answers vbYes and "Einzel"
    // vbNo. Cancelling matches neither branch and nothing is written.
    const int answer = ShowMsgBox("Möchten Sie die Gesamtübersicht oder die Einzelübersicht drucken?",
                                  vbYesNoCancel + vbQuestion, "Gewinn-Übersicht drucken", extras);
    if (answer == vbYes)
        WriteReport(true);
    else if (answer == vbNo)
        WriteReport(false);
}

std::string FormGEWINNE::ReportPath(bool overview) const
{
    // named after the list shown here, so reports of two lists never share a file
    return platform::ProgPath("REPORT") + "/" + (GewinnTippliste.empty() ? "" : platform::FileNamePart(GewinnTippliste)) +
           (overview ? "report1.htm" : "report2.htm");
}

void FormGEWINNE::appendReportRow(int dataRow, std::string& html, const GewinneBerichtZeilen* schnell)
{
    // Without class 13 the last column is one less, so klassen is 12 instead of 13 and the row
    // gets no cell for the hidden column.
    const int cols = ui::col(FormGEWINNEUebersicht::LetzteKlasse) - (r13Shown_ ? 0 : 1);
    const int klassen = cols - kErsteKlasse + 1;
    std::string text;
    auto cell = [&html](const std::string& t, const QColor& back = {}) { ui::AppendHtmlCell(html, t, back); };
    if (quelle_ == Quelle::Gewinne) {
        const GewinnSatz* g = gewinne_.Get(dataRow);
        if (!g)
            return;
        // Both ways have to give the same bytes for a row; a change to one of them, such as a new
        // column or another colour, belongs in the other and in fillOverviewRow too.
        if (schnell) {
            schnell->Anhaengen(dataRow, g->Zahlen, g->Eurozahlen, g->Gewinn, klassen, html);
            return;
        }
        cell(ModTools::FormatAnzahl(dataRow));
        cell(modGewinne::ZahlenText(g->Zahlen, 5), kZahlenFarbe);
        cell(modGewinne::ZahlenText(g->Eurozahlen, 2), kSterneFarbe);
        for (int c = kErsteKlasse; c <= cols; ++c) {
            text.clear();
            if (const double v = g->Gewinn[c - kErsteKlasse]; v > 0)
                modGewinne::AppendBetrag(text, v);
            cell(text);
        }
    } else if (const TippSatz* t = quelle_ == Quelle::Liste ? liste_.Get(dataRow) : nullptr) {
        if (schnell) {
            schnell->Anhaengen(dataRow, t->Zahlen, t->Eurozahlen, nullptr, klassen, html);
            return;
        }
        cell(ModTools::FormatAnzahl(dataRow));
        cell(modGewinne::ZahlenText(t->Zahlen, 5) + " ", kZahlenFarbe);
        cell(modGewinne::ZahlenText(t->Eurozahlen, 2) + " ", kSterneFarbe);
        for (int c = kErsteKlasse; c <= cols; ++c)
            cell({});
    }
}

bool FormGEWINNE::WriteReport(bool overview)
{
    const tiplist::ResultFile bericht(ReportPath(overview), "Report");
    if (!bericht)
        return false;
    ui::Grid* grid = overview ? sevGrid1 : sevGrid2;
    ui::WaitCursor sanduhr;
    ui::at(cmdButton, FormGEWINNEButton::Abbrechen)->setVisible(true);
    const int rows = grid->Rows();
    sevProgressBar1->setRange(0, std::max(1, rows));
    sevProgressBar1->setValue(1);
    DoEvents();
    // a folder that cannot be made is the reason the report fails
    int err = 0;
    // err keeps the reason a folder could not be made. The export is still tried, and its failure
    // is then reported with this first cause.
    platform::EnsureFolder(platform::ProgPath("REPORT"), &err);

    ui::GridHtmlReport r;
    r.path = bericht.Path();
    r.title = q(platform::ToUtf8(GewinnTippliste));
    r.headline = grid->Title();
    r.rowsPerPage = 40;
    r.colors = true;
    r.footerLine = true;
    // Taken once, so all pages carry the same date even if the export runs past midnight.
    const QString today = QDate::currentDate().toString("dd.MM.yyyy");
    r.pageFooter = [today](int page, int pages) {
        return QString("Seite %1 von %2|>Stand: %3").arg(page).arg(pages).arg(today);
    };
    if (overview) {
        r.closing = [](int n) { return u("Anzahl gelisteter Eurojackpot-Tippreihen: ") + q(ModTools::FormatAnzahl(n)); };
        // With a source the cells are written straight from the records through appendReportRow,
        // without passing through the grid's cells. The helper is shared with the lambda, so it
        // lives as long as the report's settings and reads the marks for numbers only once.
        if (quelle_ != Quelle::Keine) {
            auto schnell = std::make_shared<const GewinneBerichtZeilen>();
            r.rowCells = [this, schnell](int dataRow, std::string& html) {
                appendReportRow(dataRow, html, schnell->Bereit() ? schnell.get() : nullptr);
            };
        }
    } else {
        // The amount is the text AnalyseSingleRow put into the footer, already formatted; it is
        // copied into the closing sentence here.
        const QString total = sevGrid2->FooterText(ui::col(FormGEWINNEEinzel::Datum));
        r.closing = [total](int n) {
            return u("Die o.g. Tippreihe hat in ") + q(ModTools::FormatAnzahl(n)) +
                   u(" Ziehungen des Auswertungszeitraumes Gewinne in Höhe von ") + total + u(" € erzielt.");
        };
    }
    // Keeps the progress to about a hundred calls: 250 rows give a step of 3, a million a step of
    // 10001, and fewer than 100 rows are reported one by one. A stop is noticed at the next such
    // row.
    const int step = rows / 100 + 1;
    r.progress = [this, step, rows](int row, int) {
        return row % step != 0 || !run_ || run_->Progress(sevProgressBar1)(row, rows);
    };
    std::string error;
    // If the folder has already failed, the export gets no place for an error code, so the earlier
    // one is not overwritten.
    const ui::GridHtmlResult result = ui::ExportHtml(*grid, r, &error, err != 0 ? nullptr : &err);
    sevProgressBar1->setValue(0);
    // handed on only once complete, whatever its length
    if (result == ui::GridHtmlResult::Written) {
        platform::shell::Open(r.path);
        return true;
    }
    // A failure shows the error code if there is one, else the text of the export. A stopped
    // export ends without a message, and it too returns false.
    if (result == ui::GridHtmlResult::Failed)
        FileErrorBox::Show("Report", r.path, err, err != 0 ? std::string() : error);
    return false;
}

// --- layout ---

void FormGEWINNE::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimised window has no useful size, so the layout stays as it was.
    if (isMinimized())
        return;
    // Laid out from the bottom up: the status bar, above it the buttons at the right with the
    // period frame beside them, and the grids in what is left.
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, height() - statusH, width(), statusH);
    picButtons->move(width() - picButtons->width(), height() - (statusH + picButtons->height()));
    sevFrame1->move(ToPixels(60), picButtons->y());
    const int w = std::max(0, width() - ToPixels(120));
    // The lower grid keeps its 4000 twips and the upper one takes the rest. The 4240 are those
    // 4000 plus the gaps: 60 above the upper grid, 60 between the two and 120 above the buttons.
    // In a low window the upper grid shrinks to nothing before its height could turn negative.
    const int h1 = std::max(0, picButtons->y() - ToPixels(4240));
    sevGrid1->setGeometry(ToPixels(60), ToPixels(60), w, h1);
    sevGrid2->setGeometry(ToPixels(60), h1 + ToPixels(120), w, ToPixels(4000));
}

void ShowFormGEWINNE()
{
    // The window lives only for this call, so each opening starts with a new one and nothing of an
    // earlier list or period is carried over in its fields.
    FormGEWINNE f;
    ui::ToolHost::showModal(f);
}

} // namespace analysis
