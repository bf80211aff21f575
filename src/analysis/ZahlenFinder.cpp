/*
 * Scores the numbers 1 to 50 for the draw after a chosen period of past draws and lets the user
 * mark some of them. The constructor builds the controls, and Form_Load then restores their saved
 * values and fills the period. An analysis packs the inputs into a zf::Parameter, hands it with
 * the draws to zf::WertungBerechnen and spreads the result over lists, ranking texts and chart.
 * Marking entries changes mWahlzahlen and redraws the chart from the stored mWertung. Record
 * numbers such as mVonSatz and mBisSatz count from 1, combo and list indices from 0.
 * ShowBisZiehung must have set mNaechsteZiehung before a scoring reads it.
 */
#include "analysis/ZahlenFinder.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/modRangfolgen.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Lotterie.h"
#include "core/RecordFile.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/ui/KeyFilter.h"
#include "draws/modZiehungsDaten.h"
#include "platform/OpenToRead.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/ResultFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

#include <chrono>
#include <filesystem>
#include <map>
#include <set>

namespace analysis {

namespace zf = modZahlenFinder;
using Twips::ToPixels;
using ui::TwipsRect;

namespace {

// Form_Load restores and Form_QueryUnload saves under this same section; with another name the
// values saved so far would no longer be found.
const char* const kSection = "Controls Numberfinder";
// Serves both as the name looked up among the installed fonts and as the family requested for
// Label5, also after the font was loaded from the program's own folder.
const char* const kFont = "Almanac MT";
// the colour of a bar whose number the following draw holds
constexpr int kZahlenFinderGezogenFarbe = 12;
// the font with the zodiac and moon signs of Unicode (Debian fonts-symbola)
const char* const kZahlenFinderErsatzFont = "Symbola";

using ui::q;

using ui::s;

double val(const QString& t)
{
    return vb::Val(t.toStdString());
}

// The parent owns the new field, so nobody deletes it by hand. Without an explicit maxLen the
// field takes two characters, which caps a typed number at 99.
QLineEdit* eingabe(QWidget* parent, const QString& name, const QString& text, const QRect& geo, int maxLen = 2)
{
    auto* e = new QLineEdit(text, parent);
    e->setObjectName(name);
    e->setMaxLength(maxLen);
    e->setAlignment(Qt::AlignCenter);
    e->setGeometry(geo);
    return e;
}

QLabel* beschriftung(QWidget* parent, const QString& name, const QString& text, const QRect& geo)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geo);
    return l;
}

// With `check` set the header carries a tick whose state is read through Value(). Frames made
// without it may return nullptr from HeaderCheck(), so the width pass in buildParameters tests for
// that.
ui::Frame* rahmen(QWidget* parent, const QString& name, const QString& caption, const QRect& geo, bool check = false)
{
    auto* f = new ui::Frame(caption, parent);
    f->setObjectName(name);
    f->setGeometry(geo);
    if (check)
        f->SetHeaderCheck(true);
    return f;
}

// An auto-default button can be pressed by Enter typed in a dialog's input field; switching that
// off keeps Enter in a score field from starting a command.
QPushButton* knopf(QWidget* parent, const QString& name, const QString& caption, const QRect& geo)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geo);
    b->setAutoDefault(false);
    return b;
}

// Pads to two digits, so 7 gives "07" and 23 gives "23". The fixed width lets number lists line up
// and be searched by whole entries.
std::string zwei(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// The zodiac sign (by its number) and the moon phase (1..8) as the Unicode
// characters a common font shows when the symbol font is missing.
QString zeichenUnicode(int zeichen)
{
    // Widder (4) is U+2648, the signs follow in the order of the year
    return zeichen >= 1 && zeichen <= 12 ? QString(QChar(0x2648 + (zeichen + 8) % 12)) : QString();
}

// A phase outside 1 to 8 yields an empty string, which simply blanks the moon label when the date
// of the next draw is unknown.
QString mondUnicode(int phase)
{
    // new moon U+1F311 to waning crescent U+1F318, in the order of the phases
    if (phase < 1 || phase > 8)
        return {};
    // Phase 1 gives U+1F311 and phase 5 gives U+1F315. These code points lie above U+FFFF and need
    // two QChars, hence fromUcs4 and not the single QChar that is enough for the zodiac signs.
    const char32_t c = U'\U0001F311' + static_cast<char32_t>(phase - 1);
    return QString::fromUcs4(&c, 1);
}

} // namespace

// ---------------------------------------------------------------- building

std::optional<std::vector<ZiehungSatz>> ZahlenFinder::AlleZiehungen()
{
    // std::nullopt stands for a file that is not set, does not open or breaks off early. A
    // readable file with zero records gives an empty vector instead, so a caller that needs draws
    // has to test for both.
    RecordFile<ZiehungSatz> f;
    if (gZiehungsDatei.empty() || !f.Open(gZiehungsDatei, true))
        return std::nullopt;
    std::vector<ZiehungSatz> d(static_cast<size_t>(f.Count()));
    // Records count from 1. Fewer records read than counted makes the whole result fail; otherwise
    // the untouched rest of the vector would pass as draws. The block read is skipped for an empty
    // vector, whose data() may be null.
    if (!d.empty() && f.ReadBlock(1, d.data(), static_cast<int64_t>(d.size())) != static_cast<int64_t>(d.size()))
        return std::nullopt;
    return d;
}

// Child widgets made later lie above earlier ones and follow them in the tab order, so the order
// of these calls is visible to the user. Event filters are installed before buildBottom has made
// cmbBis and StatusBar1, which is why eventFilter and LayoutWindow test for them.
ZahlenFinder::ZahlenFinder(QWidget* parent) : ui::Form(parent)
{
    setObjectName("ZahlenFinder");
    setWindowTitle("Zahlenfinder");
    setMinimumSize(ToPixels(10000), ToPixels(7000));
    buildResults();
    buildParameters();
    buildBottom();
    buildAnalysePanel();
    buildErgebnisse();
}

// Defaulted here and not in the class, because the members' types, clsToolTipDeluxe among them,
// must be complete where they are destroyed.
ZahlenFinder::~ZahlenFinder() = default;

// Lays out the inputs at fixed twips positions first and widens the columns afterwards, once the
// real text widths can be measured. The handlers connected here touch List3, List5 and sevFrame11
// through `this` when they run, not while building.
void ZahlenFinder::buildParameters()
{
    sevFrame3 = rahmen(this, "sevFrame3", "Parameter-Steuerung", TwipsRect(1260, 4000, 10360, 2400));
    sevFrame3->installEventFilter(this);

    struct Ranking {
        const char* caption;
        const char* input;
        std::vector<QLineEdit*>* array;
        const char* werte[5];
    };
    // The row index is the identity of a ranking throughout the window: sevFrame4, rankingInputs,
    // List1, List2, sevFrame8 and sevText1 and the arrays of zf::Parameter use the same 0 to 6.
    // Moving a row means moving its counterpart in each of them. The five texts are the starting
    // points for the five groups of ten numbers in a ranking.
    const Ranking rankings[7] = {
        {"Quoten-Ranking werten", "txtQuotenRanking", &txtQuotenRanking, {"05", "02", "01", "04", "03"}},
        {"Ziehungs-Ranking werten", "txtZiehungsRanking", &txtZiehungsRanking, {"02", "03", "01", "04", "05"}},
        {"Wochen Ranking werten", "txtWoche", &txtWoche, {"04", "01", "05", "03", "02"}},
        {"Monate Ranking werten", "txtMonat", &txtMonat, {"05", "02", "04", "05", "01"}},
        {"Quartale Ranking werten", "txtQuartal", &txtQuartal, {"05", "02", "04", "01", "03"}},
        {"Tierkreiszeichen Ranking", "txtTierkreisz", &txtTierkreisz, {"05", "04", "02", "03", "01"}},
        {"Mondphasen Ranking", "txtMondp", &txtMondp, {"05", "02", "03", "04", "01"}},
    };
    // four columns of frames 2500 twips wide; the seventh ranking heads the third
    const int spalte[4] = {60, 2620, 5180, 7740};
    const int zeile[3] = {300, 960, 1620};
    for (int k = 0; k < 7; ++k) {
        // Rankings 0 to 5 fill the first two columns from top to bottom: k = 4 gives column 4 / 3
        // = 1 and row 4 % 3 = 1, so x = 2620 and y = 960. k = 6 goes to column 2, row 0.
        const int x = spalte[k < 6 ? k / 3 : 2], y = zeile[k < 6 ? k % 3 : 0];
        ui::Frame* f = rahmen(sevFrame3, ui::ElementName("sevFrame4", k), QString::fromUtf8(rankings[k].caption),
                              TwipsRect(x, y, 2500, 600), true);
        // every ranking takes part until the user unticks it
        f->SetValue(1);
        // Through this filter, moving the mouse onto the frame reveals its ranking text and a
        // right click opens its list of results.
        f->installEventFilter(this);
        sevFrame4.push_back(f);
        std::vector<QLineEdit*> inputs;
        for (int i = 0; i < 5; ++i) {
            QLineEdit* e = eingabe(f, ui::ElementName(rankings[k].input, i), rankings[k].werte[i],
                                   TwipsRect(120 + 400 * i, 250, 360, 300));
            // The filter lets digits through and, on a mouse click, selects the group of ten in
            // the ranking text that this field scores.
            e->installEventFilter(this);
            inputs.push_back(e);
        }
        *rankings[k].array = inputs;
        // Holds the same pointers as txtQuotenRanking and its siblings, so a field can be reached
        // by name or by ranking and group without the two ever disagreeing.
        rankingInputs.push_back(inputs);
    }

    sevFrame5 = rahmen(sevFrame3, "sevFrame5", "Letzten X Ziehungen werten", TwipsRect(spalte[3], zeile[0], 2500, 600), true);
    sevFrame5->SetValue(1);
    // The first field is the number of draws to look back, the second the points each number in
    // them gains; parameter() passes them on as x and w.
    txtLastWeeksRanking = {eingabe(sevFrame5, "txtLastWeeksRanking(0)", "8", TwipsRect(120, 250, 360, 300)),
                           eingabe(sevFrame5, "txtLastWeeksRanking(1)", "1", TwipsRect(1140, 250, 360, 300))};
    Label1 = beschriftung(sevFrame5, "Label1", "<Ziehungen", TwipsRect(500, 280, 640, 240));
    Label2 = beschriftung(sevFrame5, "Label2", "<Wertung", TwipsRect(1520, 280, 940, 240));
    sevFrame7 = rahmen(sevFrame3, "sevFrame7", "Letzte Ziehung werten", TwipsRect(spalte[3], zeile[1], 2500, 600), true);
    txtLastWeel = eingabe(sevFrame7, "txtLastWeel", "1", TwipsRect(120, 250, 360, 300));
    Label3 = beschriftung(sevFrame7, "Label3", "<Wertzuwachs der Zahlen", TwipsRect(500, 280, 1960, 240));
    // Has no tick, so the step size goes into each scoring. When txtSteping loses the focus with a
    // value below 1, eventFilter puts 1 back.
    sevFrame9 = rahmen(sevFrame3, "sevFrame9", "Standard-Werte", TwipsRect(spalte[3], zeile[2], 2500, 600));
    txtSteping = eingabe(sevFrame9, "txtSteping", "1", TwipsRect(120, 250, 360, 300));
    Label4 = beschriftung(sevFrame9, "Label4", "<Schrittweite", TwipsRect(500, 280, 1960, 240));
    for (QLineEdit* e : {txtLastWeeksRanking[0], txtLastWeeksRanking[1], txtLastWeel, txtSteping})
        e->installEventFilter(this);

    sevFrame6 = rahmen(sevFrame3, "sevFrame6", QString::fromUtf8("Info z. nächsten Ziehung"),
                       TwipsRect(spalte[2], zeile[1], 2500, 1260));
    // Index 0 shows the zodiac sign and index 1 the moon phase; Form_Load gives them a large font
    // and ShowBisZiehung fills them.
    Label5 = {beschriftung(sevFrame6, "Label5(0)", "", TwipsRect(120, 200, 1100, 680)),
              beschriftung(sevFrame6, "Label5(1)", "", TwipsRect(1280, 200, 1100, 680))};
    for (QLabel* l : Label5)
        l->setAlignment(Qt::AlignCenter);
    Label6 = beschriftung(sevFrame6, "Label6", "Tierkreisz.", TwipsRect(60, 870, 1180, 380));
    Label7 = beschriftung(sevFrame6, "Label7", "Mondphase", TwipsRect(1240, 870, 1200, 380));
    for (QLabel* l : {Label6, Label7}) {
        l->setAlignment(Qt::AlignCenter);
        // "1/2 Mond abnehmend" takes two lines
        l->setWordWrap(true);
        QFont klein = l->font();
        klein.setPointSize(7);
        l->setFont(klein);
    }
    // The info frame doubles as the switch for further options: a click on it lays sevFrame11 over
    // the rankings, and a click on sevFrame11 takes it away again.
    connect(sevFrame6, &ui::Frame::FrameClick, this, [this] {
        sevFrame11->show();
        sevFrame11->raise();
    });

    sevFrame11 = rahmen(sevFrame3, "sevFrame11", "weitere Optionen", TwipsRect(60, 240, 7620, 2100));
    // The overlay runs from 60 to 7680 twips and so covers the first three columns exactly (5180 +
    // 2500 = 7680). Without a filled background the frames underneath would show through.
    sevFrame11->setAutoFillBackground(true);
    connect(sevFrame11, &ui::Frame::FrameClick, this, [this] { sevFrame11->hide(); });
    const char* pushCaptions[6] = {"Nachbarzahlen-Wertung", "Lückenzahlen-Wertung", "Zahlen aus Zhg.-Datum",
                                   "fehlende Dekaden",       "fehlende Endziffern",  "Differenz zu 50"};
    // Fifteen labels but thirteen inputs, of which the first six have a caption. j = 8 lands in
    // the second column, second row: x = 3360, y = 260 + 260 * 1 = 520. Form_Load disables the
    // inputs whose label is empty.
    for (int j = 0; j <= 14; ++j) {
        // two columns of seven rows; labels 13 and 14 have no input
        const int x = j < 7 ? 120 : 3360, y = 260 + 260 * (j % 7);
        if (j <= 12) {
            QLineEdit* e = eingabe(sevFrame11, ui::ElementName("txtPushExt", j), "0", TwipsRect(x, y, 360, 250));
            txtPushExt.push_back(e);
        }
        lblPushExt.push_back(beschriftung(sevFrame11, ui::ElementName("lblPushExt", j),
                                          j < 6 ? QString::fromUtf8(pushCaptions[j]) : QString(),
                                          TwipsRect(x + 420, y, 2700, 250)));
        // A click on the label tells which numbers the last analysis raised for it, see
        // eventFilter.
        lblPushExt.back()->installEventFilter(this);
    }
    for (int i = 0; i < 2; ++i) {
        auto* l = new QFrame(sevFrame11);
        l->setObjectName(ui::ElementName("Line1", i));
        l->setFrameShape(i == 0 ? QFrame::VLine : QFrame::HLine);
        l->setGeometry(i == 0 ? TwipsRect(3240, 240, 30, 1820) : TwipsRect(60, 2080 - 300, 6480, 30));
        Line1.push_back(l);
    }
    chkQRsortiert = new QCheckBox("Wertung nach Quotenranking", sevFrame11);
    chkQRsortiert->setObjectName("chkQRsortiert");
    chkQRsortiert->setGeometry(TwipsRect(120, 1820, 3000, 250));
    // The signal `clicked` comes from the user and not from setChecked, so restoring a saved tick
    // leaves List5 hidden. List5 is emptied on each click because its entries belong to an earlier
    // scoring; it stays empty until the next analysis fills it.
    connect(chkQRsortiert, &QCheckBox::clicked, this, [this] {
        List5->setGeometry(List3->geometry());
        List5->hide();
        List5->clear();
        if (chkQRsortiert->isChecked()) {
            List5->show();
            List5->raise();
        }
    });
    sevFrame11->hide();

    // the optimiser's frame
    sevFrame10 = rahmen(this, "sevFrame10", "Optimizer", TwipsRect(1260, 4500, 2835, 1900));
    // Needed for the widening and narrowing of this frame as the mouse enters and leaves it.
    sevFrame10->installEventFilter(this);
    txtAnzahl = eingabe(sevFrame10, "txtAnzahl", "1", TwipsRect(60, 260, 2715, 330), 4);
    txtAnzahl->setPlaceholderText("Ziehungen analysieren");
    txtAnzahl->setToolTip("Ziehungen analysieren");
    cmbMenueItem = new QComboBox(sevFrame10);
    cmbMenueItem->setObjectName("cmbMenueItem");
    cmbMenueItem->setToolTip("Ziel");
    cmbMenueItem->setGeometry(TwipsRect(60, 660, 2715, 330));
    // Five two-digit values and four commas make 14 characters, so the default limit of two would
    // cut the text. The text is set again once the mask is in place, so that the field holds it in
    // the mask's form.
    txtVorgabe = eingabe(sevFrame10, "txtVorgabe", "50,40,30,20,10", TwipsRect(60, 1060, 2715, 330), 14);
    txtVorgabe->setInputMask("99,99,99,99,99");
    txtVorgabe->setText("50,40,30,20,10");
    txtVorgabe->setToolTip("Vorgabe");
    cmdOptimizer = knopf(sevFrame10, "cmdOptimizer", "Optimieren", TwipsRect(60, 1420, 2715, 400));
    // Takes the very rectangle of cmdOptimizer, so that during a run the stop button appears where
    // the start button was.
    cmdHalt = knopf(sevFrame10, "cmdHalt", "&Optimierung abbrechen", TwipsRect(60, 1420, 2715, 400));
    // shown during the optimiser's run, whose scope takes its click
    cmdHalt->hide();
    // the four columns as wide as their longest title or text needs: each
    // column moves right by what the ones before it grew
    int noetig = ToPixels(2500);
    // First pass: find the one width that suits the widest of the frames, so that all columns stay
    // equal. sevFrame11 is an overlay and not a column, so it is left out here and below.
    for (ui::Frame* f : sevFrame3->findChildren<ui::Frame*>(Qt::FindDirectChildrenOnly)) {
        if (f == sevFrame11)
            continue;
        // The 120 twips are a margin to the right of the header text; the labels below get 60.
        // Labels with word wrap do not count, since they can use a second line.
        if (QCheckBox* c = f->HeaderCheck())
            noetig = std::max(noetig, c->x() + ui::TextWidthNeeded(c) + ToPixels(120));
        for (QLabel* l : f->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (!l->wordWrap())
                noetig = std::max(noetig, l->x() + ui::TextWidthNeeded(l) + ToPixels(60));
    }
    const int mehr = noetig - ToPixels(2500);
    if (mehr > 0) {
        for (ui::Frame* f : sevFrame3->findChildren<ui::Frame*>(Qt::FindDirectChildrenOnly)) {
            if (f == sevFrame11)
                continue;
            // Recovers the column from the x position: for x = 5180 it is (5180 - 60 + 1280) /
            // 2560 = 2.5, cut to 2. Adding half a column pitch before the division absorbs the
            // rounding from twips to pixels, which could otherwise drop a frame into the column
            // before. Column 2 then moves right by 2 * mehr.
            const int spalteNr = (f->x() - ToPixels(60) + ToPixels(1280)) / ToPixels(2560);
            f->setGeometry(f->x() + spalteNr * mehr, f->y(), f->width() + mehr, f->height());
            // Labels that reach the right edge grow with their frame. The frame is already wider
            // here, so its old width is width() - mehr. Label2 ends at 1520 + 940 = 2460 of 2500
            // and grows; Label1 ends at 1140 and keeps its width, as it would otherwise run into
            // the field beside it.
            for (QLabel* l : f->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
                if (!l->wordWrap() && l->geometry().right() + ToPixels(120) >= f->width() - mehr)
                    l->resize(l->width() + mehr, l->height());
        }
        // Four columns each grew by `mehr`. LayoutWindow aligns the frame to the right, so the
        // extra width extends it to the left.
        sevFrame3->resize(sevFrame3->width() + 4 * mehr, sevFrame3->height());
    }
}

// Creates the result side of the window, mostly hidden: List5 appears when scores are ordered by
// quota, a List1 as a pop-up, and a ranking text when the mouse is over its frame. The positions
// given here are provisional, as LayoutWindow derives them from the window size.
void ZahlenFinder::buildResults()
{
    List3 = new ui::ListBox(this, true);
    List3->setObjectName("List3");
    List3->setGeometry(TwipsRect(60, 60, 1140, 5000));
    List5 = new ui::ListBox(this, true);
    List5->setObjectName("List5");
    List5->setGeometry(List3->geometry());
    List5->hide();
    // Both lists share one handler, which gets the list as an argument because a change in List5
    // has to be copied to List3 as well.
    for (ui::ListBox* l : {List3, List5})
        connect(l, &ui::ListBox::MouseUp, this, [this, l](Qt::MouseButton b) { ListMouseUp(l, b); });
    for (int k = 0; k < 7; ++k) {
        auto* l1 = new ui::ListBox(this);
        l1->setObjectName(ui::ElementName("List1", k));
        l1->hide();
        // Pressing the mouse on a result takes its values into the ranking's five inputs and
        // closes the list.
        connect(l1, &ui::ListBox::MouseDown, this, [this, k, l1](Qt::MouseButton) { RankingWerteSetzen(k, l1->ListIndex()); });
        List1.push_back(l1);
        auto* l2 = new ui::ListBox(this);
        l2->setObjectName(ui::ElementName("List2", k));
        l2->hide();
        List2.push_back(l2);
    }

    Graph1 = new ui::Graph(this);
    Graph1->setObjectName("Graph1");
    Graph1->SetTitle(QString::fromUtf8("Ziehungs-Warscheinlichkeit jeder Zahl für die nächste Ziehung"), 11, false);
    Graph1->SetFooter("Analyse-Zeitraum", 10);
    Graph1->SetAxisRange(0, 100);
    Graph1->setGeometry(TwipsRect(1260, 60, 8000, 2000));
    connect(Graph1, &ui::Graph::MouseDown, this, [this](Qt::MouseButton) {
        const int t = sevFrame3->y();
        // A click toggles the chart between the two heights LayoutWindow also uses: the small one
        // leaves room for the seven ranking rows, the large one reaches down to sevFrame3. Any
        // height other than the small one returns to the small one. Both places need the same 3830
        // and 90, or the comparison fails.
        const int klein = t - ToPixels(3830), gross = t - ToPixels(90);
        Graph1->resize(Graph1->width(), std::max(0, Graph1->height() == klein ? gross : klein));
        Graph1->raise();
    });

    const char* captions[7] = {"Quoten-Ranking -  (10 Zahlen je Klammerpaar)",
                               "Ziehungs-Ranking - (10 Zahlen je Klammerpaar)",
                               "Wochen-Ranking - (10 Zahlen je Klammerpaar)",
                               "Monate-Ranking -  (10 Zahlen je Klammerpaar)",
                               "Quartale-Ranking - (10 Zahlen je Klammerpaar)",
                               "Tierkreiszeichen-Ranking -  (10 Zahlen je Klammerpaar)",
                               "Mondphasen-Ranking -  (10 Zahlen je Klammerpaar)"};
    for (int i = 0; i < 7; ++i) {
        ui::Frame* f = rahmen(this, ui::ElementName("sevFrame8", i), captions[i], TwipsRect(1260, 2200 + 530 * i, 8000, 500));
        auto* t = new QLineEdit(f);
        t->setObjectName(ui::ElementName("sevText1", i));
        // Read-only text can still be selected, which MarkRankingGruppe relies on to highlight a
        // group.
        t->setReadOnly(true);
        t->setToolTip("absteigend");
        t->setGeometry(TwipsRect(0, 200, 8000, 290));
        f->hide();
        sevFrame8.push_back(f);
        sevText1.push_back(t);
    }

    hmnuPopUP = new QMenu(this);
    hmnuPopUP->setObjectName("hmnuPopUP");
    hmnuPopUP->setTitle("PopUP");
    // PopupClick works with the positions in this table: 0 clears, 2 to 6 choose the highest, 8 to
    // 12 the lowest, 1 and 7 are separators. An entry inserted in between would shift the counts
    // that the other entries select.
    const char* items[13] = {"Auswahl löschen",          "-",
                             "die höchsten 35 wählen",   "die höchsten 30 wählen",
                             "die höchsten 25 wählen",   "die höchsten 20 wählen",
                             "die höchsten 15 wählen",   "-",
                             "die niedrigsten 35 wählen", "die niedrigsten 30 wählen",
                             "die niedrigsten 25 wählen", "die niedrigsten 20 wählen",
                             "die niedrigsten 15 wählen"};
    for (int i = 0; i < 13; ++i) {
        QAction* a = ui::AddMenuItem(hmnuPopUP, ui::ElementName("mnuPopUP", i), QString::fromUtf8(items[i]));
        connect(a, &QAction::triggered, this, [this, i] { PopupClick(i); });
        mnuPopUP.push_back(a);
    }
}

// Builds the bar along the lower edge: the period on the left, the commands on the right, the
// status bar beneath. Having StatusBar1 is the signal for LayoutWindow to start working, so it is
// made at the end of this method.
void ZahlenFinder::buildBottom()
{
    auto* rechts = new QWidget(this);
    rechts->setObjectName("picButtons(0)");
    rechts->resize(ToPixels(6600), ToPixels(705));
    auto* links = new QWidget(this);
    links->setObjectName("picButtons(1)");
    links->setGeometry(TwipsRect(0, 0, 5000, 705));
    // Index 0 is the right-hand panel and index 1 the left-hand one; LayoutWindow depends on this
    // order.
    picButtons = {rechts, links};

    sevFrame2 = rahmen(links, "sevFrame2", "Auswertung von - bis", TwipsRect(60, 0, 4800, 690));
    cmbVON = new QComboBox(sevFrame2);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(TwipsRect(120, 270, 1500, 330));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(TwipsRect(1740, 270, 1500, 330));
    for (QComboBox* c : {cmbVON, cmbBis}) {
        // the weekday letters pass in both games
        modComboLoader::PrepareZiehungField(c, true, [this](QComboBox* f) { zeitraumGetippt(f); });
        c->installEventFilter(this);
    }
    // Shown until fillPeriod puts in the first and the last draw, or empty texts when there are no
    // draws.
    cmbVON->setEditText("von");
    cmbBis->setEditText("bis");
    // Choosing another end draw refreshes the next draw's date, signs and follow-up numbers at
    // once. A changed start draw is read later, when the period is next needed.
    connect(cmbBis, &QComboBox::currentIndexChanged, this, [this] { bisGeaendert(); });

    constexpr int knopfZahl = ui::col(ZahlenFinderButton::Count);
    cmdButton.assign(knopfZahl, nullptr);
    // left to right: Trefferpr., Öffnen, Analyse, Übernahme, Drucken, Schließen
    const char* captions[knopfZahl] = {"Schli&eßen", "&Drucken", "Über&nahme", "Anal&yse", "&Öffnen", "&Trefferpr."};
    // The index is the value of ZahlenFinderButton, and the placement runs backwards: with six
    // buttons, index 0 sits at 60 + 1080 * 5 = 5460, far right, and index 5 at 60, far left.
    for (int i = 0; i < knopfZahl; ++i) {
        QPushButton* b = knopf(rechts, ui::ElementName("cmdButton", i), QString::fromUtf8(captions[i]),
                               TwipsRect(60 + 1080 * (knopfZahl - 1 - i), 180, 1035, 435));
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
        cmdButton[static_cast<size_t>(i)] = b;
    }
    // wider buttons where a caption needs it, the row still ending at the right
    int knopfBreite = ToPixels(1035);
    // One common width, set by the longest caption, keeps the row even.
    for (QPushButton* b : cmdButton)
        knopfBreite = std::max(knopfBreite, ui::TextWidthNeeded(b));
    if (knopfBreite > ToPixels(1035)) {
        const int schritt = knopfBreite + ToPixels(45);
        // The panel grows by exactly what its buttons grow together, so the gap after the last
        // button is unchanged and LayoutWindow can go on aligning the panel to the right.
        rechts->resize(rechts->width() + knopfZahl * (knopfBreite - ToPixels(1035)), rechts->height());
        for (int i = 0; i < knopfZahl; ++i)
            cmdButton[static_cast<size_t>(i)]->setGeometry(ToPixels(60) + schritt * (knopfZahl - 1 - i), ToPixels(180),
                                                           knopfBreite, ToPixels(435));
    }
    cmd(ZahlenFinderButton::Drucken)->setEnabled(false);
    // ListMouseUp and PopupClick switch this on while at least one number is marked.
    cmd(ZahlenFinderButton::Uebernahme)->setEnabled(false);
    sevProgressBar1 = new ui::ProgressBar(rechts);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setGeometry(TwipsRect(60, 20, 1035, 120));

    // Six panels, addressed from 1. Panel 1 takes the font message, 2 the count of marked numbers,
    // 4 the numbers themselves, 5 the end draw and 6 the follow-up numbers. Adding a panel in
    // between would shift these numbers.
    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);
    StatusBar1->AddPanel(1440);
}

// The hit analysis is a panel over the whole window and not a window of its own. It is built once,
// and opening and closing it merely shows and hides it, so its fields keep their contents in
// between.
void ZahlenFinder::buildAnalysePanel()
{
    picAnalyse = new QWidget(this);
    picAnalyse->setObjectName("picAnalyse");
    picAnalyse->setAutoFillBackground(true);
    picAnalyse->hide();
    sevGrid1 = new ui::Grid(picAnalyse);
    sevGrid1->setObjectName("sevGrid1");
    sevGrid1->SetTitle("Trefferanalyse der Standardwerte");
    List4 = new ui::ListBox(picAnalyse);
    List4->setObjectName("List4");
    List4->hide();

    auto* links = new QWidget(picAnalyse);
    links->setObjectName("picAnalyseButtons(1)");
    links->resize(ToPixels(4200), ToPixels(705));
    auto* rechts = new QWidget(picAnalyse);
    rechts->setObjectName("picAnalyseButtons(0)");
    rechts->resize(ToPixels(7800), ToPixels(1000));
    picAnalyseButtons = {rechts, links};

    txtWZAnz = eingabe(links, "txtWZAnz", "24", TwipsRect(60, 200, 1900, 400));
    txtWZAnz->setValidator(nullptr);
    txtWZAnz->setToolTip("Wahlzahlen-Anzahl");
    txtZhgAnz = eingabe(links, "txtZhgAnz", "0", TwipsRect(2100, 200, 1900, 400), 4);
    txtZhgAnz->setToolTip(" Ziehungen");
    // The arrow in the field enters mAnzahlZiehungen, the number of draws in the file as the last
    // successful scoring found it.
    QAction* alle = txtZhgAnz->addAction(style()->standardIcon(QStyle::SP_ArrowUp), QLineEdit::TrailingPosition);
    alle->setObjectName("txtZhgAnzButton");
    connect(alle, &QAction::triggered, this, [this] { txtZhgAnz->setText(QString::number(mAnzahlZiehungen)); });
    QFont f("Verdana", 11);
    f.setBold(true);
    txtWZAnz->setFont(f);
    txtZhgAnz->setFont(f);
    txtWZAnz->installEventFilter(this);
    // The exclusion list is offered when exactly 50 numbers are asked for. The signal comes on a
    // change of text, so Form_Load repeats the test for a restored value that equals the present
    // one.
    connect(txtWZAnz, &QLineEdit::textChanged, this, [this] {
        cmd(TrefferanalyseButton::Ausschlussliste)->setVisible(val(txtWZAnz->text()) == 50);
    });

    sevProgressBar2 = new ui::ProgressBar(rechts);
    sevProgressBar2->setObjectName("sevProgressBar2");
    sevProgressBar2->setTextVisible(false);
    sevProgressBar2->setGeometry(TwipsRect(3300, 320, 1035, 120));
    chkShowNum = new QCheckBox("Zahlen der Y-Platzhalter anzeigen", rechts);
    chkShowNum->setObjectName("chkShowNum");
    chkShowNum->setGeometry(TwipsRect(60, 60, 3200, 250));
    connect(chkShowNum, &QCheckBox::clicked, this, [this] { ShowPlatzhalter(chkShowNum->isChecked()); });
    using T = TrefferanalyseButton;
    constexpr int knopfZahl = ui::col(T::Count);
    cmdAnalyse.assign(knopfZahl, nullptr);
    // left to right: Aus.-Liste, Abbrechen, Export, Öffnen, Analyse, Drucken, Schließen
    const char* captions[knopfZahl] = {"Schli&eßen", "&Drucken",   "Anal&yse",   "&Öffnen",
                                       "&Export",    "Ab&brechen", "&Aus.-Liste"};
    for (int i = 0; i < knopfZahl; ++i) {
        const QRect geo = TwipsRect(60 + 1080 * (knopfZahl - 1 - i), 480, 1035, 435);
        const auto knopf = static_cast<T>(i);
        // The slot Analyse needs the menu type, because an item is added to it below; the others
        // are plain buttons in the same vector.
        QPushButton* b = knopf == T::Analyse ? new ui::MenuButton(rechts) : new QPushButton(rechts);
        b->setText(QString::fromUtf8(captions[i]));
        b->setObjectName(ui::ElementName("cmdAnalyse", i));
        b->setGeometry(geo);
        b->setAutoDefault(false);
        cmdAnalyse[static_cast<size_t>(i)] = b;
        // the analysis waits for a step list, the export for rows
        if (knopf == T::Analyse || knopf == T::Export || knopf == T::Ausschlussliste)
            b->setEnabled(false);
    }
    // it stops the export: live only while that runs
    ui::RunScope::StopOnly(cmd(T::Abbrechen));
    // The cast is valid because the loop above made the button in this slot as a ui::MenuButton.
    // Changing one place requires changing the other.
    static_cast<ui::MenuButton*>(cmd(T::Analyse))->AddItem("Treffer mit 1 markieren");
    cmd(T::Ausschlussliste)->hide();
    // Closing drops the collected hits and hides the panel; the window itself stays open beneath
    // it. The progress bar is parked at the close button for the next opening.
    connect(cmd(T::Schliessen), &QPushButton::clicked, this, [this] {
        sevProgressBar2->move(cmd(TrefferanalyseButton::Schliessen)->x(), sevProgressBar2->y());
        treffer_.Clear();
        picAnalyse->hide();
    });
}

// ---------------------------------------------------------------- opening and closing

bool ZahlenFinder::IsFont(const QString& name)
{
    ui::WaitCursor sanduhr;
    bool da = false;
    // Compares the complete family name without regard to case. Fonts the application has loaded
    // itself are listed by QFontDatabase as well, not just installed ones.
    for (const QString& f : QFontDatabase::families())
        da |= f.compare(name, Qt::CaseInsensitive) == 0;
    return da;
}

// Tries the symbol font among the installed fonts, then from the program's Fonts folder.
// mFontVorhanden or mFontGeladen becomes -1 on success; with neither set, the signs are drawn as
// Unicode characters. Form_Load has to call this before it chooses Label5's font and before
// ShowBisZiehung decides which characters to write.
void ZahlenFinder::testeSchrift()
{
    QString text;
    if (IsFont(kFont)) {
        mFontVorhanden = -1;
        text = "Font Almanac MT ist im System vorhanden.";
    } else {
        // read within a font's bound: a pipe or a huge file there is no font
        const std::string datei = platform::ProgPath("Fonts/almanac.ttf");
        int fehler = 0;
        // An empty result means the file could not be read, and `fehler` then tells a missing file
        // (ENOENT) from one that is there but unreadable, which decides the wording of the message
        // below. Bytes that Qt does not accept as a font give the id -1, the same as no file.
        const auto bytes = platform::ReadBounded(datei, lesegrenzen::kSchrift, &fehler);
        fontId_ = bytes ? QFontDatabase::addApplicationFontFromData(
                              QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size())))
                        : -1;
        if (fontId_ >= 0) {
            mFontGeladen = -1;
            text = QString::fromUtf8("Die Schriftart Almanac MT wurde temporär geladen.");
        } else {
            Label1->hide();
            text = "Die Schriftart Almanac MT wurde nicht gefunden.";
            StatusBar1->SetText(1, text);
            // the fallback font shows the signs as Unicode: only without it
            // is there something to tell, and a file there that cannot be
            // read is named with what lies there
            if (!IsFont(kZahlenFinderErsatzFont))
                modSevMsgbox::MsgBox(!bytes && fehler != ENOENT
                                         ? "Die Schriftart Almanac MT konnte nicht geladen werden.\r\n" +
                                               lesegrenzen::Unlesbar(datei, fehler, lesegrenzen::kSchrift) +
                                               "\r\nOhne sie können die Tierkreis-Symbole nicht angezeigt werden."
                                         : std::string("Die Schriftart Almanac MT konnte nicht gefunden werden.\r\n"
                                                       "almanac.ttf muß entweder im Fonts-Ordner des Systems,\r\n"
                                                       "oder zumindest im Ordner Fonts des Programmordners liegen.\r\n"
                                                       "Nur dann können die Tierkreis-Symbole angezeigt werden."),
                                     modSevMsgbox::vbExclamation | modSevMsgbox::vbOKOnly, "Font fehlt");
        }
    }
    StatusBar1->SetText(1, text);
    // The panel width is estimated from the text length at 100 per character plus 200: the 40
    // characters of the message for an installed font give 4200.
    StatusBar1->SetWidth(1, static_cast<int>(text.size()) * 100 + 200);
}

// Called when gToolTipsAnzeigen is -1, and only after ClearToolTips, which would otherwise wipe
// these texts. mToolTip is a member so that the balloons outlive this method.
void ZahlenFinder::hilfetexte()
{
    mToolTip = std::make_unique<ui::clsToolTipDeluxe>();
    mToolTip->Create(this, true, true);
    mToolTip->MaxWidth(600);
    mToolTip->VisibleTime(10000);
    mToolTip->DelayTime(1000);
    mToolTip->ToolTipBackColor(0xC0FFFF);
    mToolTip->ToolTipTextColor(0);
    mToolTip->AddControl(chkQRsortiert,
                         QString::fromUtf8("Bei Wertung nach Quotenranking erfolgt die Auswahl der Zahlen nicht wie bisher "
                                           "numerisch absteigend, sondern quotenorientiert."),
                         false);

    const QString letzte = "Wertung der letzten X Ziehungen";
    ui::SetBalloonTip(txtLastWeeksRanking[0], letzte,
                      QString::fromUtf8("Anzahl letzter Ziehungen, von der Auswertungs-Endziehung(bis) rückwirkend"));
    ui::SetBalloonTip(txtLastWeeksRanking[1], letzte, "Wertungszuwachs pro Zahl dieser Ziehungen");
    // Field k scores places 10 * k + 1 to 10 * k + 10 of the ranking, so k = 0 is the first ten
    // numbers and k = 4 the last ten of 50.
    for (int k = 0; k < 5; ++k) {
        const QString n = QString::number(k + 1);
        ui::SetBalloonTip(txtQuotenRanking[static_cast<size_t>(k)], "Wertung des Quoten-Rankings",
                          "Wertungszuwachs der " + n + ".ten zehn Zahlen des Quoten-Rankings");
        ui::SetBalloonTip(txtZiehungsRanking[static_cast<size_t>(k)], "Wertung des Ziehungs-Rankings",
                          "Wertungszuwachs der " + n + ".ten zehn Zahlen des Ziehungs-Rankings");
    }
    const char* pushTips[6] = {
        "Hierdurch werden die Nachbarzahlen des letzten Ziehungsergebnisses um den Eingabewert angehoben",
        "wurde in der letzten Ziehung eine sg. Lückenzahl gebildet, so wird diese um den Eingabewert angehoben",
        "aus den Ziehungsdaten der nächsten Ziehung werden 6 Zahlen extrahiert und um den Eingabewert angehoben",
        "wurde in der letzten Ziehung eine oder mehrere Dekaden nicht gezogen, so werden die Zahlen dieser Dekade(n) um "
        "den Eingabewert angehoben",
        "wurde in der letzten Ziehung eine oder mehrere Endziffern nicht gezogen, so werden die entsprechenden Zahlen um "
        "den Eingabewert angehoben",
        "errechnet die Differenz zu 50 jeder Ziehungszahl des letzten Ziehungsergebnisses und hebt die resultierenden "
        "Zahlen um den Eingabewert an"};
    // Stops at six because the labels beyond have no caption, and the caption serves as the
    // balloon's title.
    for (int j = 0; j < 6; ++j)
        ui::SetBalloonTip(txtPushExt[static_cast<size_t>(j)], lblPushExt[static_cast<size_t>(j)]->text(),
                          QString::fromUtf8(pushTips[j]));
    txtZhgAnz->setToolTip("Anzahl der letzten Ziehungen die analysiert werden sollen (Null=maximale Anzahl)");
}

// The order matters: fonts are settled before signs are drawn, saved values come back before the
// fixed starting values override some of them, and the period is filled last because it writes
// into labels and status panels. laden_ keeps bisGeaendert quiet while the combo boxes change.
void ZahlenFinder::Form_Load()
{
    laden_ = true;
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    mAnzahlZahlen = 50;
    mLotterie = "Eurojackpot";
    if (gToolTipsAnzeigen == -1)
        hilfetexte();
    ui::FillWorkArea(this);
    setWindowTitle(q(modSubroutinen::BuildCaption("Zahlenfinder")));
    testeSchrift();
    // the glyphs of the symbol font, or the Unicode signs in a font that has them
    const QString familie = mFontVorhanden == -1 || mFontGeladen == -1 ? QString(kFont) : QString(kZahlenFinderErsatzFont);
    QFont z(familie, 36);
    z.setBold(true);
    Label5[0]->setFont(z);
    z.setPointSize(25);
    Label5[1]->setFont(z);
    sevProgressBar1->setValue(0);
    sevProgressBar2->setValue(0);
    for (int k = 0; k < 7; ++k) {
        List1[static_cast<size_t>(k)]->clear();
        List2[static_cast<size_t>(k)]->clear();
    }
    for (int i = 0; i < 7; ++i) {
        sevFrame8[static_cast<size_t>(i)]->hide();
        sevText1[static_cast<size_t>(i)]->setFont(QFont("Arial", 9));
    }
    // What is set after this line wins over the saved state: the optimiser's target, chkShowNum
    // and the period all start afresh with each opening.
    modSaveRestore::RestoreControlValues(this, kSection, gControlsIni);
    cmbMenueItem->clear();
    for (const char* t : {"die höchsten 35", "die höchsten 30", "die höchsten 25", "die höchsten 20", "die höchsten 15",
                          "die niedrigsten 35", "die niedrigsten 30", "die niedrigsten 25", "die niedrigsten 20",
                          "die niedrigsten 15"})
        cmbMenueItem->addItem(QString::fromUtf8(t));
    // Entry 2 is "die höchsten 25". The list is rebuilt after the restore, so the window opens
    // with this target.
    cmbMenueItem->setCurrentIndex(2);
    // Leaves inputs 0 to 5 usable and disables 6 to 12, whose labels are empty.
    for (int j = 0; j <= 12; ++j)
        txtPushExt[static_cast<size_t>(j)]->setEnabled(!lblPushExt[static_cast<size_t>(j)]->text().isEmpty());
    // the window opens with the ranking texts empty and without placeholders
    chkShowNum->setChecked(false);
    cmd(TrefferanalyseButton::Ausschlussliste)->setVisible(val(txtWZAnz->text()) == 50);
    LayoutWindow();
    fillPeriod();
    laden_ = false;
}

// Combo entry i is treated as record i + 1 of the draw file, here and in bisGeaendert and
// SetZeitraum. Sorting or filtering the entries would break that link.
void ZahlenFinder::fillPeriod()
{
    cmbVON->clear();
    cmbBis->clear();
    modComboLoader::FillZiehungCombos(this, cmbVON, cmbBis, true);
    const int n = cmbBis->count();
    // without draws there is nothing to score
    cmd(ZahlenFinderButton::Analyse)->setEnabled(n > 0);
    // The commands that score are useless without draws, and the return keeps record number 0 from
    // being asked for below.
    if (n == 0) {
        cmbVON->setEditText("");
        cmbBis->setEditText("");
        return;
    }
    cmbVON->setCurrentIndex(0);
    cmbBis->setCurrentIndex(n - 1);
    cmbVON->setEditText(cmbVON->itemText(0));
    cmbBis->setEditText(cmbBis->itemText(n - 1));
    // Called directly because laden_ makes bisGeaendert ignore the index change during Form_Load.
    // The last entry's index n - 1 is record n.
    ShowBisZiehung(n);
    ShowNachfolgeZahlen(n);
}

// Does the clean-up before closing and leaves `cancel` as it is, so closing is not refused here.
// Leftover files go first, then the values are saved, then the loaded font is released.
void ZahlenFinder::Form_QueryUnload(bool& cancel)
{
    // empty step lists left behind; a folder that is not there holds none
    std::error_code ec;
    const std::string ordner = platform::ProgPath("ZAHLENFINDER");
    if (platform::WhatLiesAt(ordner).kind == platform::FileKind::Folder)
        for (const auto& e : std::filesystem::directory_iterator(ordner, ec)) {
            const std::string pfad = e.path().string();
            // The length is tested first: for a path shorter than four characters size() - 4 would
            // wrap to a huge position and compare() would throw. The ending must match in lower
            // case.
            if (pfad.size() < 4 || pfad.compare(pfad.size() - 4, 4, ".txt") != 0 ||
                platform::WhatLiesAt(pfad).kind != platform::FileKind::Regular)
                continue;
            // the program's own, a read-only one too; an empty file the user
            // put there stays
            if (platform::SizeOf(pfad) == 0)
                tiplist::ResultFile::Remove(pfad);
        }
    // Ranking texts and chkShowNum are reset before saving, so that a result of this session does
    // not come back as if it belonged to the next one.
    for (QLineEdit* t : sevText1)
        t->clear();
    chkShowNum->setChecked(false);
    if (!gControlsIni.empty())
        modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
    // Only a font this window loaded is removed; an installed one has no id. Resetting the id
    // keeps a second close from removing it again.
    if (mFontGeladen == -1 && fontId_ >= 0) {
        QFontDatabase::removeApplicationFont(fontId_);
        fontId_ = -1;
        mFontGeladen = 0;
    }
}

void ZahlenFinder::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    LayoutWindow();
}

// Works from the bottom up, each step using the position set before it: status bar, button panels,
// lists and parameter frame, then the chart and the ranking rows in what is left. A resize may
// arrive before StatusBar1 exists or while the window is minimised, and is then ignored.
void ZahlenFinder::LayoutWindow()
{
    if (isMinimized() || !StatusBar1)
        return;
    const int w = width(), h = height();
    const int sb = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - sb, w, sb);
    QWidget* p0 = picButtons[0];
    QWidget* p1 = picButtons[1];
    // The right panel follows the window's edge, and the left one takes over its y, so this line
    // has to precede the next.
    p0->move(w - p0->width(), h - (sb + p0->height()));
    p1->move(p1->x(), p0->y());
    List3->setGeometry(List3->x(), ToPixels(60), List3->width(), std::max(0, p1->y() - ToPixels(60)));
    List5->resize(List5->width(), List3->height());
    sevFrame3->move(w - (sevFrame3->width() + ToPixels(60)), p0->y() - sevFrame3->height());
    sevFrame2->move(ToPixels(60), sevFrame2->y());
    // the ranking texts' room below the chart; while none of them shows,
    // the chart takes it rather than leaving it grey
    const int graphHoehe = sevFrame3->y() - ToPixels(3830);
    // isVisibleTo(this) asks whether a row would show with the window, so the answer is also right
    // in Form_Load, before the window itself is visible.
    const bool texte = std::any_of(sevFrame8.begin(), sevFrame8.end(), [this](QWidget* f) { return f->isVisibleTo(this); });
    Graph1->setGeometry(ToPixels(1260), ToPixels(60), std::max(0, w - ToPixels(1320)),
                        std::max(0, texte ? graphHoehe : sevFrame3->y() - ToPixels(90)));
    sevFrame10->move(sevFrame10->x(), sevFrame3->y() + ToPixels(500));
    for (int i = 0; i < 7; ++i) {
        ui::Frame* f = sevFrame8[static_cast<size_t>(i)];
        // The first row starts 3830 - 120 = 3710 twips above sevFrame3, which is seven rows of
        // 530. The last one, 500 high, therefore ends 30 twips above the frame, whatever the
        // window's height.
        f->setGeometry(Graph1->x(), std::max(0, graphHoehe) + ToPixels(120 + 530 * i), Graph1->width(), f->height());
        sevText1[static_cast<size_t>(i)]->setGeometry(0, sevText1[static_cast<size_t>(i)]->y(), f->width(),
                                                       sevText1[static_cast<size_t>(i)]->height());
    }
    // Covers everything down to the status bar, which stays readable during the hit analysis.
    picAnalyse->setGeometry(0, 0, w, StatusBar1->y());
    for (QWidget* p : picAnalyseButtons)
        p->move(p->x(), picAnalyse->height() - p->height());
    picAnalyseButtons[0]->move(picAnalyse->width() - picAnalyseButtons[0]->width(), picAnalyseButtons[0]->y());
    sevGrid1->setGeometry(ToPixels(60), ToPixels(60), std::max(0, picAnalyse->width() - ToPixels(120)),
                          std::max(0, picAnalyseButtons[0]->y() - ToPixels(60)));
    // Returns the optimiser's frame to its narrow width, the same 2835 that eventFilter sets when
    // the mouse leaves, with its controls 120 narrower.
    sevFrame10->resize(ToPixels(2835), sevFrame10->height());
    for (QWidget* c : std::initializer_list<QWidget*>{txtVorgabe, cmdOptimizer, cmdHalt, txtAnzahl, cmbMenueItem})
        c->resize(sevFrame10->width() - ToPixels(120), c->height());
}

// ---------------------------------------------------------------- period and end draw

void ZahlenFinder::SetZeitraum()
{
    // Turns a field's text into a record number, index + 1, or 0 if no entry has that text. The
    // text is compared and not just the index taken, because typing into an editable combo box can
    // leave its index on another entry.
    auto finde = [](const QComboBox* c) {
        const QString t = c->currentText().trimmed();
        // the chosen entry when it is the text's, else the first of that text
        if (c->currentIndex() >= 0 && c->itemText(c->currentIndex()).trimmed() == t)
            return c->currentIndex() + 1;
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).trimmed() == t)
                return i + 1;
        return 0;
    };
    // A text that matches nothing gives 0 and leaves the earlier record number in force.
    if (const int v = finde(cmbVON))
        mVonSatz = v;
    if (const int b = finde(cmbBis))
        mBisSatz = b;
    // Only reached with a value below 1 when nothing valid was ever found: the period then runs
    // from the first record to the last. With an empty combo box the end stays 0, and
    // WertungBerechnen stops at the empty draw file.
    if (mVonSatz < 1)
        mVonSatz = 1;
    if (mBisSatz < 1)
        mBisSatz = cmbBis->count();
}

// clear() also changes the index, to -1, which names no draw and is skipped like the changes
// during loading.
void ZahlenFinder::bisGeaendert()
{
    if (laden_ || cmbBis->currentIndex() < 0)
        return;
    ShowBisZiehung(cmbBis->currentIndex() + 1);
    ShowNachfolgeZahlen(cmbBis->currentIndex() + 1);
}

void ZahlenFinder::setStatus(int panel, const QString& text, int breite)
{
    StatusBar1->SetText(panel, text);
    StatusBar1->SetWidth(panel, breite);
}

// Besides showing the end draw, this sets mBisZahlen and mNaechsteZiehung, and the scoring takes
// the date of the next draw from there. If the record cannot be read, both keep the values of the
// draw shown before.
void ZahlenFinder::ShowBisZiehung(int satz)
{
    RecordFile<ZiehungSatz> f;
    ZiehungSatz ziehung;
    if (!f.Open(gZiehungsDatei, true) || !f.Read(satz, ziehung))
        return;
    const int64_t anzahl = f.Count();
    f.Close();
    mBisZahlen.clear();
    std::string label = modComboLoader::GetKalenderwoche(ziehung.DatumText(), false) + ": ";
    for (uint8_t n : ziehung.Zahlen) {
        mBisZahlen += zwei(n) + " ";
        label += std::to_string(n) + " ";
    }
    // The next draw is taken as the same weekday one week on; sys_days carries over months and
    // years, so 28 December leads to 4 January. Cleared beforehand, the text stays empty when the
    // date cannot be read.
    mNaechsteZiehung.clear();
    if (auto d = modZiehungsDaten::LeseDatum(ziehung.DatumText()))
        mNaechsteZiehung = modZiehungsDaten::FormatDatum(std::chrono::sys_days{*d} + std::chrono::days{7});
    // The draw's week and numbers appear when later draws exist. For the last record the panel is
    // emptied and narrowed to 300.
    if (satz < anzahl)
        setStatus(5, q(label), static_cast<int>(q(label).size()) * 100 + 100);
    else
        setStatus(5, "", 300);

    const bool schrift = mFontVorhanden == -1 || mFontGeladen == -1;
    const int zeichen = modRangfolgen::TierkreisNummer(mNaechsteZiehung);
    const int phase = modRangfolgen::MondphaseNummer(mNaechsteZiehung);
    if (schrift) {
        // The last character of the text is the sign in the symbol font. The test for an empty
        // text protects size() - 1 from wrapping round.
        const std::string t = modRangfolgen::GetTierkreiszeichen(mNaechsteZiehung, true, false);
        Label5[0]->setText(t.empty() ? QString() : q(t.substr(t.size() - 1)));
        // Indexed directly by the phase 1 to 8, so entry 0 is a filler that the range test below
        // never lets through. The letters mean something in the symbol font alone.
        static const char kMond[9] = {' ', 'D', 'B', 'E', 'F', 'A', 'B', 'C', 'F'};
        Label5[1]->setText(phase >= 1 && phase <= 8 ? QString(QChar(kMond[phase])) : QString());
    } else {
        Label5[0]->setText(zeichenUnicode(zeichen));
        Label5[1]->setText(mondUnicode(phase));
    }
    DoEvents();
    Label6->setText(q(modRangfolgen::GetTierkreiszeichen(mNaechsteZiehung, false, false)));
    const std::string mond = modRangfolgen::GetMondphase(mNaechsteZiehung, true);
    // Keeps the part before the first comma; without a comma find() returns npos and the whole
    // text is shown.
    Label7->setText(q(mond.substr(0, mond.find(','))));
}

// Collects, for each number of the end draw, the numbers that Nachfolgezahlen reports for the
// period. The bounds come from the combo boxes and not from mVonSatz and mBisSatz, because
// SetZeitraum may not have run yet at this point.
void ZahlenFinder::ShowNachfolgeZahlen(int satz)
{
    const int v = cmbVON->currentIndex() + 1, b = cmbBis->currentIndex() + 1;
    const auto alle = AlleZiehungen();
    if (!alle || satz < 1 || satz > static_cast<int>(alle->size()))
        return;
    // One flag per number, with index 0 unused, removes duplicates and sorts at once: 17, 4 and 17
    // again come out as "04 17 ".
    std::array<bool, 51> mark{};
    for (uint8_t n : (*alle)[static_cast<size_t>(satz - 1)].Zahlen) {
        const std::string r = modRangfolgen::Nachfolgezahlen(*alle, n, v, b);
        // The numbers stand before the first semicolon, separated by blanks. Empty pieces from
        // double blanks and values outside 1 to 50 are dropped below, which also keeps the index
        // inside `mark`.
        const std::string zahlen = r.substr(0, r.find(';'));
        for (std::string_view t : vb::Split(zahlen, ' ')) {
            const int z = vb::CLng(vb::Val(t));
            if (!t.empty() && z >= 1 && z <= 50)
                mark[static_cast<size_t>(z)] = true;
        }
    }
    std::string text;
    for (int n = 1; n <= 50; ++n)
        if (mark[static_cast<size_t>(n)])
            text += zwei(n) + " ";
    setStatus(6, q(text), static_cast<int>(text.size()) * 100 + 100);
    StatusBar1->SetToolTip(6, "meistgezogene Zahlen nach den Zahlen der BIS-Ziehung");
}

// ---------------------------------------------------------------- the button bar

QPushButton* ZahlenFinder::cmd(ZahlenFinderButton b) const
{
    return ui::at(cmdButton, b);
}

// The enum's type picks the button row: ZahlenFinderButton reads cmdButton, TrefferanalyseButton
// reads cmdAnalyse. Equal numeric values therefore cannot be mixed up by accident.
QPushButton* ZahlenFinder::cmd(TrefferanalyseButton b) const
{
    return ui::at(cmdAnalyse, b);
}

// Receives the index that buildBottom bound to each button. Whatever the command, the progress bar
// returns under Analyse and panels 1 and 5 are emptied, so the font message and the end draw's
// numbers disappear with the first click.
void ZahlenFinder::ButtonClick(int index)
{
    sevProgressBar1->move(cmd(ZahlenFinderButton::Analyse)->x(), sevProgressBar1->y());
    setStatus(5, "", 1440);
    setStatus(1, "", 1440);
    using K = ZahlenFinderButton;
    switch (static_cast<K>(index)) {
    case K::Schliessen:
        close();
        break;
    case K::Uebernahme:
        ZahlenUebernehmen();
        break;
    case K::Analyse:
        SetZeitraum();
        // Marks the scoring as the user's own. With -1 here parameter() would report an optimiser
        // run, and WertungBerechnen would leave out the chart.
        modRangfolgen::gOptimizerAktiv = 0;
        WertungBerechnen(0);
        break;
    case K::Oeffnen:
        OpenOptimierungsDatei();
        break;
    case K::Trefferpruefung:
        // The panel is shown and raised before its contents are loaded, so it is in front when
        // ShowOptimierungsDatei fills it.
        picAnalyse->show();
        picAnalyse->raise();
        ShowOptimierungsDatei("");
        break;
    default:
        break;
    }
}

// ---------------------------------------------------------------- the scoring

zf::Parameter ZahlenFinder::parameter(int modus) const
{
    // Takes a snapshot of the inputs, so the scoring itself needs no widgets. Numbers are passed
    // on as the typed text, and the points of an unticked ranking go along too; the flag beside
    // them says whether it takes part.
    zf::Parameter p;
    for (int k = 0; k < 7; ++k) {
        p.ranking[static_cast<size_t>(k)] = sevFrame4[static_cast<size_t>(k)]->Value() != 0;
        for (int i = 0; i < 5; ++i)
            p.punkte[static_cast<size_t>(k)][static_cast<size_t>(i)] =
                s(rankingInputs[static_cast<size_t>(k)][static_cast<size_t>(i)]->text());
    }
    p.letzteX = sevFrame5->Value() != 0;
    p.x = s(txtLastWeeksRanking[0]->text());
    p.w = s(txtLastWeeksRanking[1]->text());
    p.letzteZiehung = sevFrame7->Value() != 0;
    p.wertzuwachs = s(txtLastWeel->text());
    p.steping = s(txtSteping->text());
    // buildParameters makes 13 of these fields, so kPushes must not be larger than that.
    for (int k = 0; k < zf::kPushes; ++k)
        p.push[static_cast<size_t>(k)] = s(txtPushExt[static_cast<size_t>(k)]->text());
    p.quotenSortiert = chkQRsortiert->isChecked();
    p.quotenRanking = zf::QuotenRanking(gSpielscheinTyp, gHauptIni);
    p.modus = modus;
    p.optimizerAktiv = modRangfolgen::gOptimizerAktiv == -1;
    return p;
}

// Runs one scoring from start to end: fix the period, read the draws, lock the window, empty the
// lists, calculate, write the results back. The calculation gets its data as arguments and returns
// one result, so the widgets are touched only before and after it.
void ZahlenFinder::WertungBerechnen(int modus)
{
    SetZeitraum();
    // a draw file that is missing or shorter than the period changes nothing
    const auto alle = AlleZiehungen();
    // The record numbers come from the combo boxes and the draws from the file, which may have
    // changed since the boxes were filled. Leaving before anything is cleared keeps the previous
    // result on display.
    if (!alle || alle->empty() || mBisSatz > static_cast<int32_t>(alle->size()) ||
        mVonSatz > static_cast<int32_t>(alle->size())) {
        modSevMsgbox::ShowMsgBox("Die Ziehungsdatei fehlt oder enthält weniger Ziehungen als der gewählte "
                                 "Auswertungszeitraum.\r\nDie Analyse wird nicht durchgeführt.",
                                 modSevMsgbox::vbExclamation, "Zahlenfinder");
        return;
    }
    mSpalteGeloescht = 0;
    // the lists are refilled between events: nothing else acts meanwhile
    ui::RunScope run(this);
    // The window stays locked by `run` until the method returns, so no click can reach the
    // half-filled lists when DoEvents lets events through.
    for (int k = 0; k < 7; ++k) {
        List1[static_cast<size_t>(k)]->clear();
        List2[static_cast<size_t>(k)]->clear();
    }
    StatusBar1->SetText(4, "");
    List3->clear();
    DoEvents();
    mAnzahlZiehungen = static_cast<int32_t>(alle->size());
    sevProgressBar1->setMaximum(mAnzahlZahlen);
    sevProgressBar1->setValue(1);

    const zf::Parameter p = parameter(modus);
    // mNaechsteZiehung is what ShowBisZiehung last worked out; this method does not derive it from
    // mBisSatz.
    const zf::Periode z{*alle, mVonSatz, mBisSatz, mNaechsteZiehung};
    const zf::Ergebnis e = zf::WertungBerechnen(p, z);

    for (int k = 0; k < 7; ++k) {
        for (const std::string& t : e.list1[static_cast<size_t>(k)])
            List1[static_cast<size_t>(k)]->addItem(q(t));
        for (const std::string& t : e.list2[static_cast<size_t>(k)])
            List2[static_cast<size_t>(k)]->addItem(q(t));
        // A ranking without a new text keeps the one from an earlier scoring. Once filled, the
        // text makes its row appear when the mouse enters the ranking's frame.
        if (e.rankingText[static_cast<size_t>(k)])
            sevText1[static_cast<size_t>(k)]->setText(q(*e.rankingText[static_cast<size_t>(k)]));
    }
    // The label's tool tip doubles as the store for the raised numbers, which eventFilter shows on
    // a click.
    for (int k = 0; k < zf::kPushes; ++k)
        if (e.pushListe[static_cast<size_t>(k)])
            lblPushExt[static_cast<size_t>(k)]->setToolTip(q(*e.pushListe[static_cast<size_t>(k)]));
    // Kept beyond this call, because each change of the marked numbers redraws the chart from it
    // without a new calculation.
    mWertung = e.wertung;
    // List3 was emptied above, so this first chart finds no marked numbers and colours the bars by
    // factor. Optimiser runs skip it.
    if (!p.optimizerAktiv)
        ShowFaktorGrafik();
    List3->clear();
    for (const std::string& t : e.list3)
        List3->addItem(q(t));
    // Present when the scores are also wanted in quota order. List5 then covers List3, which is
    // filled all the same because the chart reads the marked numbers from it.
    if (e.list5) {
        List5->setGeometry(List3->geometry());
        List5->show();
        List5->raise();
        List5->clear();
        for (const std::string& t : *e.list5)
            List5->addItem(q(t));
    }
    sevProgressBar1->setValue(0);
}

// ---------------------------------------------------------------- the factor chart

void ZahlenFinder::ShowFaktorGrafik()
{
    // Before the first scoring there is nothing to draw, and marking numbers must not fail because
    // of it.
    if (!mWertung)
        return;
    ui::WaitCursor sanduhr;
    std::vector<int> naechste;
    // A draw after the end of the period exists only if the period stops short of the last entry:
    // with 900 draws and the end at 899, record 900 is compared. If there is none or it cannot be
    // read, the list stays empty and no bar is marked as drawn.
    if (mBisSatz < cmbBis->count()) {
        RecordFile<ZiehungSatz> f;
        ZiehungSatz ziehung;
        if (f.Open(gZiehungsDatei, true) && f.Read(mBisSatz + 1, ziehung))
            naechste.assign(std::begin(ziehung.Zahlen), std::end(ziehung.Zahlen));
    }
    // List3 is the one source of the marked numbers, even when List5 is on top, so auswahlSpiegeln
    // has to run before this method.
    std::vector<int> gewaehlt;
    for (int i = 0; i < List3->count(); ++i)
        if (List3->Selected(i))
            gewaehlt.push_back(zf::EintragZahl(s(List3->item(i)->text())));
    const auto balken = zf::FaktorBalken(*mWertung, naechste, gewaehlt);
    // Suspended until Resume at the end, so the many single settings lead to one repaint. A return
    // added in between would leave the chart suspended.
    Graph1->Suspend();
    Graph1->Clear();
    Graph1->show();
    Graph1->SetSeriesCount(1);
    Graph1->SetPointCount(mAnzahlZahlen);
    // The chart counts its points from 1 and `balken` from 0, so point n shows balken[n - 1].
    for (int n = 1; n <= static_cast<int>(balken.size()); ++n) {
        const zf::Balken& b = balken[static_cast<size_t>(n - 1)];
        Graph1->SetLabel(n, q(b.label));
        Graph1->SetValue(1, n, b.wert);
        Graph1->SetPointColor(1, n, b.farbe);
        Graph1->SetValueText(1, n, q(b.text));
        Graph1->SetHint(1, n, q(b.tip));
    }
    // what the colours stand for: the chosen numbers, or the factor's class
    std::map<int, std::set<int>> faktoren;
    // A bar stands one higher than its factor, hence the - 1: bars of 2 and 3 in one colour give
    // the legend "Faktor 1, 2". The set removes repeats and sorts. With numbers marked the colours
    // mean something else, so this legend is left out.
    for (const zf::Balken& b : balken)
        if (gewaehlt.empty() && b.farbe != kZahlenFinderGezogenFarbe)
            faktoren[b.farbe].insert(static_cast<int>(b.wert) - 1);
    for (const auto& [farbe, werte] : faktoren) {
        QStringList liste;
        for (int w : werte)
            liste << QString::number(w);
        Graph1->SetColorLegend(farbe, "Faktor " + liste.join(", "));
    }
    // With a choice made, colour 1 and colour 7 tell marked from unmarked numbers and replace the
    // factor legend.
    if (!gewaehlt.empty()) {
        Graph1->SetColorLegend(1, QString::fromUtf8("gewählt"));
        Graph1->SetColorLegend(7, QString::fromUtf8("nicht gewählt"));
    }
    Graph1->SetColorLegend(kZahlenFinderGezogenFarbe, QString::fromUtf8("* in der Folgeziehung gezogen"));
    Graph1->SetAxisRange(0, 100);
    // the chart shows the draws of the lottery in use
    const std::string lotterie = lotterie::Aktuell() == lotterie::Lotterie::EuroMillions ? gLotterie : mLotterie;
    Graph1->SetTitle(q(lotterie) + " 5aus" + QString::number(mAnzahlZahlen) +
                         QString::fromUtf8(" Ziehungs-Warscheinlichkeit jeder Zahl für die nächste Ziehung"),
                     11, false);
    Graph1->SetFooter("Ziehungen : " + cmbVON->currentText() + " - " + cmbBis->currentText(), 10, false);
    Graph1->Resume();
}

// ---------------------------------------------------------------- choosing numbers

ui::ListBox* ZahlenFinder::sichtbareListe() const
{
    // List5 lies exactly over List3, so when it shows, it is the list the user sees and marks.
    return List5->isVisibleTo(const_cast<ZahlenFinder*>(this)) ? List5 : List3;
}

// A left click brings mWahlzahlen up to date for the clicked entry alone, so the numbers stay in
// the order of clicking. A right click opens the menu, whose entries end in PopupClick. Both ways
// finish by copying List5's choice, if that is the list, and redrawing the chart.
void ZahlenFinder::ListMouseUp(ui::ListBox* list, Qt::MouseButton button)
{
    if (button == Qt::RightButton) {
        ui::PopupMenu(hmnuPopUP, QCursor::pos());
    } else {
        const int n = list->SelCount();
        const int i = list->ListIndex();
        if (i >= 0) {
            // The last two characters of an entry are its number. With the blank behind it each
            // number is a three-character piece such as "07 ", which cannot match across two
            // neighbours in "17 07 ".
            const std::string t = s(list->item(i)->text().right(2)) + " ";
            if (!list->Selected(i)) {
                // An unmarked entry is removed wherever it occurs; a marked one is added just
                // once.
                for (size_t at; (at = mWahlzahlen.find(t)) != std::string::npos;)
                    mWahlzahlen.erase(at, t.size());
            } else if (mWahlzahlen.find(t) == std::string::npos) {
                mWahlzahlen += t;
            }
        }
        const QString anzahl = (n > 0 ? QString::number(n) : QString()) + QString::fromUtf8(" Zahlen gewählt");
        setStatus(2, anzahl, static_cast<int>(anzahl.size()) * 100 + 200);
        StatusBar1->SetText(4, q(mWahlzahlen));
        cmd(ZahlenFinderButton::Uebernahme)->setEnabled(n > 0);
    }
    if (list == List5)
        auswahlSpiegeln();
    ShowFaktorGrafik();
}

// Entries are matched by their text, since the two lists hold them in different orders and an
// index would mark the wrong number. List3's own selection is discarded first, so it ends up equal
// to List5's.
void ZahlenFinder::auswahlSpiegeln()
{
    List3->clearSelection();
    for (int i = 0; i < List5->count(); ++i)
        if (List5->Selected(i))
            for (int j = 0; j < List3->count(); ++j)
                if (List3->item(j)->text() == List5->item(i)->text())
                    List3->SetSelected(j, true);
}

// Replaces the whole choice instead of adding to it: marks and mWahlzahlen are emptied first, so
// item 0 needs no branch of its own. The numbers then follow the order in which zf::Auswahl
// returns the positions.
void ZahlenFinder::PopupClick(int index)
{
    mWahlzahlen.clear();
    ui::WaitCursor sanduhr;
    ui::ListBox* l = sichtbareListe();
    l->clearSelection();
    int c = 0;
    if ((index >= 2 && index <= 6) || (index >= 8 && index <= 12)) {
        // Both menu halves run through the same counts: item 4 gives werte[4 - 2] = 25 for the
        // highest, item 10 gives werte[10 - 8] = 25 for the lowest.
        const int werte[5] = {35, 30, 25, 20, 15};
        const bool hoechste = index <= 6;
        std::vector<std::string> eintraege;
        for (int i = 0; i < l->count(); ++i)
            eintraege.push_back(s(l->item(i)->text()));
        // a shorter list gives all its entries
        for (int p : zf::Auswahl(eintraege, werte[hoechste ? index - 2 : index - 8], hoechste)) {
            l->SetSelected(p, true);
            mWahlzahlen += s(l->item(p)->text().right(2)) + " ";
            ++c;
        }
    }
    const QString anzahl = QString::number(c) + QString::fromUtf8(" Zahlen gewählt");
    setStatus(2, anzahl, static_cast<int>(anzahl.size()) * 100 + 200);
    StatusBar1->SetText(4, q(mWahlzahlen));
    // The count comes from the entries really marked, so "Auswahl löschen" or an empty list
    // disables the button.
    cmd(ZahlenFinderButton::Uebernahme)->setEnabled(c > 0);
    // the list's own release comes first here, so its follow-up runs now
    if (l == List5)
        auswahlSpiegeln();
    ShowFaktorGrafik();
}

// Puts one result from the ranking's list back into its input fields. The list is hidden before
// the entry is checked, so a click beside the entries closes it without changing anything.
void ZahlenFinder::RankingWerteSetzen(int ranking, int eintrag)
{
    if (ranking < 0 || ranking >= 7)
        return;
    ui::ListBox* l = List1[static_cast<size_t>(ranking)];
    l->hide();
    if (eintrag < 0 || eintrag >= l->count())
        return;
    const std::string t = s(l->item(eintrag)->text());
    if (vb::Trim(t).empty())
        return;
    const auto werte = vb::Split(t, ',');
    // Part j goes to field j: "05,04,03,02,01" fills all five, "05,04" changes the first two and
    // leaves the rest. Parts after the fifth are ignored.
    for (size_t j = 0; j < werte.size() && j < 5; ++j)
        rankingInputs[static_cast<size_t>(ranking)][j]->setText(q(std::string(werte[j])));
}

// The pair from zf::RankingGruppe is the start and length of the group within the text. If the
// group is not found, for example before the first analysis, the selection stays as it is.
void ZahlenFinder::MarkRankingGruppe(int ranking, int gruppe)
{
    QLineEdit* t = sevText1[static_cast<size_t>(ranking)];
    if (auto g = zf::RankingGruppe(s(t->text()), gruppe))
        t->setSelection(g->first, g->second);
}

// Hides all seven lists before opening one, so two never stand open together.
void ZahlenFinder::RankingListPopup(int ranking)
{
    for (ui::ListBox* l : List1) {
        l->hide();
        // the scoring's working entries are no optimiser results
        if (l->count() > 0 && l->item(0)->text().contains('x'))
            l->clear();
    }
    DoEvents();
    ui::ListBox* l = List1[static_cast<size_t>(ranking)];
    ui::Frame* f = sevFrame4[static_cast<size_t>(ranking)];
    QPalette pal = l->palette();
    pal.setColor(QPalette::Base, QColor(0xC0, 0xFF, 0xFF));
    l->setPalette(pal);
    QFont font = l->font();
    font.setPointSize(10);
    font.setBold(true);
    l->setFont(font);
    l->raise();
    const int hoehe = ToPixels(1400);
    // The list belongs to the window but the frame to sevFrame3, so the two offsets are added.
    // Subtracting the height puts the list's lower edge on the frame's upper edge, as wide as the
    // frame.
    l->setGeometry(f->x() + sevFrame3->x(), f->y() + sevFrame3->y() - hoehe, f->width(), hoehe);
    // An empty list stays hidden, as there would be nothing to choose.
    if (l->count() > 0)
        l->show();
}

// ---------------------------------------------------------------- events

void ZahlenFinder::zeitraumGetippt(QComboBox* c)
{
    // Called while the user types, so a text that is not yet a week code must be left alone. Only
    // a complete code is replaced by its draw.
    if (!ModTools::IsWeekCode(s(c->currentText().trimmed())))
        return;
    ModTools::ComboTakeDate(c);
}

// Serves several groups of widgets in turn: period fields, digit inputs, ranking frames, the
// optimiser's frame and the option labels. Apart from keys in the digit inputs, the reactions here
// do not consume the event, so the widgets still handle it themselves.
bool ZahlenFinder::eventFilter(QObject* watched, QEvent* event)
{
    if (!StatusBar1 || !cmbBis)
        return ui::Form::eventFilter(watched, event);
    const auto type = event->type();
    for (QComboBox* c : {cmbVON, cmbBis})
        if (watched == c && type == QEvent::FocusIn)
            modComboLoader::SelectAllText(c);

    // the inputs that take digits only
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && type == QEvent::KeyPress) {
        bool gefiltert = edit == txtLastWeel || edit == txtSteping || edit == txtLastWeeksRanking[0] ||
                         edit == txtLastWeeksRanking[1];
        for (const auto& r : rankingInputs)
            gefiltert |= std::find(r.begin(), r.end(), edit) != r.end();
        if (gefiltert) {
            // A negative value goes straight back to the field unfiltered. Otherwise the filter
            // sets `key` to 0 for one that is not allowed, and returning true then ends the event
            // before the field sees it.
            int key = ui::KeyAscii(*static_cast<QKeyEvent*>(event));
            if (key < 0)
                return false;
            ui::FilterKeyAscii(key, 0, 9, 8);
            return key == 0;
        }
    }
    // Field k of ranking r selects group k in that ranking's text, showing which ten numbers its
    // points apply to.
    if (edit && type == QEvent::MouseButtonRelease)
        for (int r = 0; r < 7; ++r)
            for (int k = 0; k < 5; ++k)
                if (rankingInputs[static_cast<size_t>(r)][static_cast<size_t>(k)] == edit)
                    MarkRankingGruppe(r, k);
    if (watched == txtSteping && type == QEvent::FocusOut && val(txtSteping->text()) < 1)
        txtSteping->setText("1");
    if (watched == txtWZAnz && type == QEvent::FocusIn)
        modComboLoader::SelectAllText(txtWZAnz);

    for (int i = 0; i < 7; ++i) {
        if (watched != sevFrame4[static_cast<size_t>(i)])
            continue;
        // A ranking without a text, as before the first analysis, shows nothing. Once revealed,
        // the row stays visible after the mouse has left.
        if (type == QEvent::Enter && !sevText1[static_cast<size_t>(i)]->text().trimmed().isEmpty()) {
            if (!sevFrame8[static_cast<size_t>(i)]->isVisibleTo(this)) {
                sevFrame8[static_cast<size_t>(i)]->show();
                // As long as no row was visible the chart used their space, so it has to be shrunk
                // before the first row can be seen.
                LayoutWindow();
            }
            sevText1[static_cast<size_t>(i)]->setFocus();
        } else if (type == QEvent::MouseButtonPress &&
                   static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
            RankingListPopup(i);
        }
    }
    // Leaving the parameter frame removes the group highlights, while the texts themselves stay.
    if (watched == sevFrame3 && type == QEvent::Leave)
        for (QLineEdit* t : sevText1)
            t->deselect();
    // Under the mouse the frame is 600 twips wider, and its controls go from 2715 to 3315, so
    // longer texts can be read.
    if (watched == sevFrame10 && (type == QEvent::Enter || type == QEvent::Leave)) {
        sevFrame10->resize(ToPixels(type == QEvent::Enter ? 3435 : 2835), sevFrame10->height());
        for (QWidget* c : std::initializer_list<QWidget*>{txtVorgabe, cmdOptimizer, cmdHalt, txtAnzahl, cmbMenueItem})
            c->resize(sevFrame10->width() - ToPixels(120), c->height());
    }
    for (int i = 0; i < static_cast<int>(lblPushExt.size()); ++i)
        if (watched == lblPushExt[static_cast<size_t>(i)] && type == QEvent::MouseButtonPress) {
            // A filled tool tip comes from WertungBerechnen and holds the raised numbers; an empty
            // one leads to the message that lists the possible reasons.
            QLabel* l = lblPushExt[static_cast<size_t>(i)];
            const std::string titel = "Info zu " + s(l->text());
            if (!l->toolTip().isEmpty())
                modSevMsgbox::ShowMsgBox("Folgende Zahlen werden in der Wertung angehoben:\r\n" + s(l->toolTip()),
                                         modSevMsgbox::vbInformation, titel);
            else
                modSevMsgbox::ShowMsgBox("Es liegen keine Zahlen für diesen Wertungsbereich vor!\r\n\r\n"
                                         "Gründe hierfür:\r\n"
                                         "1. Es wurde noch keine Analyse durchgeführt\r\n"
                                         "2. Der Bereich wurde von der Analyse ausgeschlossen\r\n"
                                         "3. Die Analyse des Bereiches ergab kein Ergebnis",
                                         modSevMsgbox::vbInformation, titel);
        }
    return ui::Form::eventFilter(watched, event);
}

// The window lives on the stack for one call, so showModal has to last until it is closed. What
// carries over to the next opening is what Form_QueryUnload saved.
void ShowZahlenFinder()
{
    ZahlenFinder form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
