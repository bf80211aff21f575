// The number choice window's suggestions: the two draw-range pairs, the
// numbers of a draw range, the forecast, the weighted random numbers and
// the weighting grid.
#include "systems/Systemauswahl.h"
#include "platform/ui/AsciiDigits.h"
#include "platform/ui/QtText.h"

#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/Twips.h"
#include "platform/profile.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToggleButton.h"
#include "systems/Zahlenauswahl.h"
#include "systems/modGewichtung.h"
#include "systems/modNormalverteilung.h"
#include "systems/modZahlAnPos.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include <optional>

namespace za = Zahlenauswahl;

namespace {
using ui::u;

int vorschlagPx(int twips) { return Twips::ToPixels(twips); }

// The tag is kept as text because it travels through a Qt property; TakeZufallszahlen turns it
// back into a number with Val.
struct Option {
    const char* caption;
    const char* tag;  // the column of gGewichtung the pick uses
};
// The order is that of optGewichtung and of the grid columns from Keine to Gauss;
// MarkGewichtungColumn finds its column from the index alone. The tags repeat the mapping of
// kGridSpalte, so both tables have to change together.
const Option kOptionen[5] = {{"keine spezielle Gewichtung (Standard)", "5"},
                             {"benutzerdefinierte Gewichtungsangaben", "4"},
                             {"Ziehungshäufigkeit der Zahlen", "3"},
                             {"Ziehungsrückstand der Zahlen", "2"},
                             {"mathematische Gewichtung (Gauss)", "1"}};

// the grid's columns Keine..Gauss show these columns of gGewichtung
constexpr int kGridSpalte[7] = {0, 0, 5, 4, 3, 2, 1};

// Pads the absolute value before the sign goes in front, so 7 becomes "007" and -12 becomes
// "-012". Values of four or more digits stay as they are.
QString drei(int v)
{
    const QString t = QString::number(std::abs(v)).rightJustified(3, '0');
    return v < 0 ? "-" + t : t;
}

QString gewaehlt(int64_t count)
{
    return QString::fromStdString(ModTools::FormatAnzahl(count)) + " Zhg. gewählt";
}

} // namespace

// Wires and places the controls for ranges, random numbers and weighting. It uses them without a
// null check, so they must all have been created before.
void Systemauswahl::initVorschlag()
{
    zeitraum_[0] = new draws::ZiehungsZeitraum(this, cmbVON, cmbBIS);
    zeitraum_[1] = new draws::ZiehungsZeitraum(this, c2Von, c2Bis);
    for (auto* z : zeitraum_)
        z->SetEingabe(true, z == zeitraum_[1]);
    // The button follows the validity, but the range is recomputed for an invalid entry as well;
    // UpdateZiehungsBereich decides which old position survives.
    connect(zeitraum_[0], &draws::ZiehungsZeitraum::Changed, this, [this](bool valid) {
        ui::at(cmdButton, Button::Ziehungszahlen)->setEnabled(valid);
        UpdateZiehungsBereich();
    });
    connect(zeitraum_[1], &draws::ZiehungsZeitraum::Changed, this, [this](bool valid) {
        ui::at(cmdButton, Button::Kuerzung)->setEnabled(valid);
        UpdateHaeufigkeitsBereich();
    });

    c2Von->setGeometry(vorschlagPx(120), vorschlagPx(280), vorschlagPx(1500), vorschlagPx(330));
    c2Bis->setGeometry(vorschlagPx(1700), vorschlagPx(280), vorschlagPx(1500), vorschlagPx(330));
    ui::at(cmdButton, Button::Kuerzung)
        ->setGeometry(vorschlagPx(3300), vorschlagPx(280), vorschlagPx(900), vorschlagPx(330));
    ui::at(cmdButton, Button::KuerzungOK)
        ->setGeometry(vorschlagPx(4300), vorschlagPx(280), vorschlagPx(700), vorschlagPx(330));
    ui::at(cmdButton, Button::Kuerzung)->raise();
    ui::at(cmdButton, Button::KuerzungOK)->raise();

    // ASCII digits on every desktop, which the count's reader takes (Qt
    // would show a locale's own, such as Arabic-Indic ones)
    ui::AsciiDigits(sevText1);
    // Zero is allowed because TakeZufallszahlen writes the count of free numbers here, which is 0
    // when all 50 are taken. The handler below then disables the button.
    sevText1->setRange(0, 50);
    sevText1->setValue(5);
    connect(sevText1, &QSpinBox::textChanged, this, [this](const QString& t) {
        const double v = vb::Val(t.toStdString());
        ui::at(cmdButton, Button::Zufallszahlen)->setEnabled(v >= 1 && v <= 50);
    });
    // The value 5 was set before the handler was connected, so the button has to be enabled by
    // hand here.
    ui::at(cmdButton, Button::Zufallszahlen)->setEnabled(true);
    ui::at(cmdButton, Button::Vorschlagen)->setEnabled(true);
    ui::at(cmdButton, Button::KuerzungOK)->setEnabled(true);

    // Five rows of 260 twips start at 300. The last button ends at 300 + 4 * 260 + 250 = 1590,
    // inside the height of 1660.
    FrameOptions->resize(FrameOptions->width(), vorschlagPx(300 + 5 * 260 + 60));
    for (int i = 0; i < 5; ++i) {
        QRadioButton* o = optGewichtung[static_cast<size_t>(i)];
        o->setText(u(kOptionen[i].caption));
        o->setProperty("Tag", kOptionen[i].tag);
        o->setGeometry(vorschlagPx(120), vorschlagPx(300 + 260 * i), vorschlagPx(4800), vorschlagPx(250));
        // The loop leaves exactly the clicked option checked. setChecked does not emit clicked, so
        // the handler does not call itself.
        connect(o, &QRadioButton::clicked, this, [this, o] {
            for (QRadioButton* other : optGewichtung)
                other->setChecked(other == o);
            MarkGewichtungColumn();
        });
    }
    optGewichtung[0]->setChecked(true);
    // Value 1 computes the ranking and the forecast anew and then shows the grid; any other value
    // just hides it. running_ turns away a further click that arrives while the computation is
    // still under way.
    connect(FrameOptions, &ui::Frame::Click, this, [this] {
        if (running_)
            return;
        if (FrameOptions->Value() != 1) {
            GridGewichtung->setVisible(false);
            return;
        }
        running_ = true;
        {
            // The inner block ends the run scope before running_ is cleared and the grid is
            // filled.
            ui::RunScope run(this);
            modZahlAnPos::WriteAusbleiberRanking();
            modNormalverteilung::CreateVorhersage(run.Progress());
        }
        running_ = false;
        FillGridGewichtung();
    });

    GridGewichtung->SetFooterVisible(true);
    connect(GridGewichtung, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) {
        // a second click on the same column turns the order round
        sortDescending_ = col == sortColumn_ && !sortDescending_;
        // Stored only after the comparison above, which needs the previous column. Starting from
        // 0, three clicks on column 4 sort ascending, descending and ascending again.
        sortColumn_ = col;
        GridGewichtung->Sort(col, sortDescending_ ? 2 : 1);
    });
    connect(GridGewichtung, &ui::Grid::BeforeEdit, this, [](int, int col, bool& cancel) {
        if (col == ui::col(GewichtungSpalte::Benutzer))
            return;
        cancel = true;
        modSevMsgbox::ShowMsgBox("Das Editieren dieser Spalte ist nicht zulässig!", modSevMsgbox::vbInformation,
                                 "Eingabe gesperrt");
    });
    connect(GridGewichtung, &ui::Grid::EditKeyPress, this, [](int, int& key) {
        // Besides the digits, backspace (8), tab (9) and return (13) pass. Everything else, a
        // minus sign included, is set to 0.
        if ((key < '0' || key > '9') && key != 8 && key != 9 && key != 13)
            key = 0;
    });
    connect(GridGewichtung, &ui::Grid::AfterEdit, this, [this](int row, int col, const QString& text, bool& cancel) {
        if (col != ui::col(GewichtungSpalte::Benutzer))
            return;
        // the cell shows what is kept; a corrected text is not taken as typed
        const QString kept = QString::fromStdString(modGewichtung::UserZelle(text.toStdString()));
        GridGewichtung->SetCellText(row, col, kept);
        cancel = kept != text;
        // The save reads the column back from the grid, not from the typed text, so the cell must
        // already hold the kept value.
        SaveUserGewichtung();
    });
}

// ------------------------------------------------------------------ draw ranges

void Systemauswahl::FillZiehungsBereiche()
{
    // The first pair is loaded once and its entries are copied into the second pair, so both offer
    // the same draws in the same order.
    modComboLoader::FillZiehungCombos(this, cmbVON, cmbBIS, false);
    for (QComboBox* c : {c2Von, c2Bis}) {
        c->clear();
        for (int i = 0; i < cmbVON->count(); ++i)
            c->addItem(cmbVON->itemText(i));
    }
    // The second pair starts with the whole list, first entry to last. An empty list is left
    // alone, as there is no entry to select.
    if (c2Von->count() > 0) {
        c2Von->setCurrentIndex(0);
        c2Von->setEditText(c2Von->itemText(0));
        c2Bis->setCurrentIndex(c2Bis->count() - 1);
        c2Bis->setEditText(c2Bis->itemText(c2Bis->count() - 1));
    }
}

void Systemauswahl::UpdateZiehungsBereich()
{
    // a text that is no entry (yet) keeps the position found last
    const auto bereich = zeitraum_[0]->Pruefe();
    // A position of 0 or less means that none has been found yet; then the checked value is taken
    // even if the text is no entry.
    if (bereich.vonEintrag || ZiehungVon <= 0)
        ZiehungVon = bereich.von;
    if (bereich.bisEintrag || ZiehungBis <= 0)
        ZiehungBis = bereich.bis;
    // Both ends count: from 10 to 14 makes 5 draws.
    ZiehungAnzahl = ZiehungBis - ZiehungVon + 1;
    const QString t = gewaehlt(ZiehungAnzahl);
    StatusBar1->SetText(1, t);
    // The panel grows with its text: 14 characters give a width of 14 * 100 + 200 = 1600.
    StatusBar1->SetWidth(1, static_cast<int>(t.size()) * 100 + 200);
}

// Unlike UpdateZiehungsBereich, this takes over both bounds and the count as checked and keeps no
// earlier position.
void Systemauswahl::UpdateHaeufigkeitsBereich()
{
    const auto bereich = zeitraum_[1]->Pruefe();
    HaeufigkeitVon = bereich.von;
    HaeufigkeitBis = bereich.bis;
    const QString t = gewaehlt(bereich.anzahl);
    StatusBar1->SetText(1, t);
    StatusBar1->SetWidth(1, static_cast<int>(t.size()) * 100 + 200);
}

// Reorders the system numbers in their text box by the ranking over the range that
// UpdateHaeufigkeitsBereich stored last. The tableau buttons are not touched.
void Systemauswahl::SortByHaeufigkeitsBereich()
{
    const std::string ranking = modZahlAnPos::FrequencyRanking(HaeufigkeitVon, HaeufigkeitBis);
    txtAuswahl[0]->setText(QString::fromStdString(za::OrdneSystemzahlen(ranking, txtAuswahl[0]->text().toStdString())));
}

// ------------------------------------------------------------------ suggestions

void Systemauswahl::waehleSystemzahl(int n)
{
    // Appends without looking for duplicates, so callers must pass only numbers whose button is
    // not selected yet. The text keeps the order of the calls.
    setKind(n, false);
    btnZahl[static_cast<size_t>(n)]->SetSelected(true);
    txtAuswahl[0]->setText(txtAuswahl[0]->text() + " " + QString::fromStdString(za::Zwei(n)));
}

// Closes a suggestion after its last number: the first append to an empty box leaves a leading
// blank, which is trimmed here, and the choice is updated once instead of per number.
void Systemauswahl::endeVorschlag()
{
    txtAuswahl[0]->setText(txtAuswahl[0]->text().trimmed());
    UpdateZahlenauswahl();
}

// Replaces the present choice. When the result is not ok, the numbers it does contain are still
// taken over and the error box follows.
void Systemauswahl::TakeZiehungsZahlen()
{
    ui::WaitCursor sanduhr;
    ClearZahlenauswahl();
    const auto a = modZahlAnPos::ZiehungsZahlen(ZiehungVon, ZiehungBis);
    // Selecting a number marks its button, so a number listed twice is taken once, at its first
    // place.
    for (int n : a.zahlen)
        if (!btnZahl[static_cast<size_t>(n)]->Selected())
            waehleSystemzahl(n);
    endeVorschlag();
    if (!a.ok)
        modSevMsgbox::ShowMsgBox("Während der Erstellung des Zahlenvorschlages ist ein Fehler aufgetreten!",
                                 modSevMsgbox::vbCritical, "Funktionsabbruch");
}

// Replaces the present choice with numbers read from the result file after a new forecast run. The
// old choice is cleared first, so it is gone even if no forecast can be read.
void Systemauswahl::TakeVorhersage()
{
    ui::WaitCursor sanduhr;
    ClearZahlenauswahl();
    running_ = true;
    {
        ui::RunScope run(this);
        modNormalverteilung::CreateVorhersage(run.Progress());
    }
    running_ = false;
    const auto zahlen = modNormalverteilung::VorschlagZahlen(modNormalverteilung::ErgebnisDatei());
    // A missing result counts as an empty list here and is reported below; a result that is
    // present but empty brings no message.
    for (int n : zahlen.value_or(std::vector<int>{}))
        if (!btnZahl[static_cast<size_t>(n)]->Selected())
            waehleSystemzahl(n);
    endeVorschlag();
    if (!zahlen)
        modSevMsgbox::ShowMsgBox("Während der Erstellung des Zahlenvorschlages ist ein Fehler aufgetreten!",
                                 modSevMsgbox::vbCritical, "Funktionsabbruch");
}

// Adds random numbers to the present choice instead of replacing it, as the other two suggestions
// do.
void Systemauswahl::TakeZufallszahlen()
{
    // The button stays disabled until the count is changed to a value from 1 to 50, or until
    // something else enables it.
    auto fehlschlag = [this] {
        ui::at(cmdButton, Button::Zufallszahlen)->setEnabled(false);
        modSevMsgbox::ShowMsgBox("Zufallszahlen konnten nicht erzeugt werden!", modSevMsgbox::vbCritical, "Fehler");
    };
    int a = static_cast<int>(vb::Val(sevText1->text().toStdString()));
    if (a < 1 || a > 50) {
        fehlschlag();
        return;
    }
    // Indexed by the number itself, so entry 0 stays unused. Selected numbers are handed to the
    // draw as already chosen.
    std::array<bool, 51> chosen{};
    int frei = 0;
    for (int n = 1; n <= 50; ++n) {
        chosen[static_cast<size_t>(n)] = btnZahl[static_cast<size_t>(n)]->Selected();
        frei += chosen[static_cast<size_t>(n)] ? 0 : 1;
    }
    // Asks for no more than is left: with 46 numbers selected and 5 wanted, the box and the count
    // both become 4.
    if (frei < a) {
        sevText1->setValue(frei);
        a = frei;
    }
    if (frei == 0) {
        fehlschlag();
        return;
    }
    // Column 5 is also the tag of the first option, so no checked option means no special
    // weighting.
    int spalte = 5;
    for (QRadioButton* o : optGewichtung)
        if (o->isChecked())
            spalte = static_cast<int>(vb::Val(o->property("Tag").toString().toStdString()));
    ui::WaitCursor sanduhr;
    running_ = true;
    // The optional lets the scope end before the numbers are entered while the result z stays
    // available. The cancel button is handed to the scope.
    std::optional<ui::RunScope> run(std::in_place, this, ui::at(cmdButton, Button::Abbruch));
    const auto z = modGewichtung::Ziehe(spalte, chosen, a, vb::Rnd, run->Progress());
    run.reset();
    running_ = false;
    for (int n : z.zahlen)
        waehleSystemzahl(n);
    endeVorschlag();
    ui::at(cmdButton, Button::Abbruch)->setEnabled(false);
    ui::at(cmdButton, Button::Zufallszahlen)->setEnabled(true);
    // Must come after the button was enabled above, because the failure disables it again. Numbers
    // drawn up to then remain in the choice.
    if (z.erschoepft)
        fehlschlag();
}

// ------------------------------------------------------------------ weighting

void Systemauswahl::LoadGewichtung()
{
    // Runs without a progress display, unlike the click on the options frame. The user weights
    // come last, from the same entry that SaveUserGewichtung writes.
    modZahlAnPos::WriteAusbleiberRanking();
    modNormalverteilung::CreateVorhersage();
    modGewichtung::LeseUser(platform::profile::GetString("GEWICHTUNG", "USER", "", gHauptIni));
}

// Rebuilds columns and rows from gGewichtung, which is indexed by number and then by weighting.
// kGridSpalte translates the column: grid column 4, Haeufigkeit, shows weighting 3.
void Systemauswahl::FillGridGewichtung()
{
    ui::Grid* g = GridGewichtung;
    g->Clear();
    g->SetRedraw(false);
    const char* captions[7] = {"", "Nr", "Keine", "Benutzer", "Häufigkeit", "Rückstand", "Gauss"};
    const int widths[7] = {0, 540, 900, 1200, 1300, 1300, 900};
    for (int c = ui::col(GewichtungSpalte::Nr); c <= ui::col(GewichtungSpalte::Gauss); ++c) {
        // every column takes the start of an edit, so a refused one can say why
        g->AddColumn(QString("c%1").arg(c - 1), u(captions[c]), widths[c], ui::GridColumnType::Text, true, true);
        g->SetColumnAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
        g->SetColumnNumeric(c, true);
    }
    int64_t summe = 0;
    for (int n = 1; n <= 50; ++n) {
        QStringList cells{QString::fromStdString(za::Zwei(n))};
        for (int c = ui::col(GewichtungSpalte::Keine); c <= ui::col(GewichtungSpalte::Gauss); ++c)
            cells << drei(gGewichtung[static_cast<size_t>(n)][static_cast<size_t>(kGridSpalte[c])]);
        // Weighting 3 is the one shown under Haeufigkeit; its sum goes into that column's footer.
        summe += gGewichtung[static_cast<size_t>(n)][3];
        const int r = g->AddItem(cells.join('\t'));
        g->SetCellBackColor(r, ui::col(GewichtungSpalte::Nr), palette().color(QPalette::Button));
    }
    // The rows are back in number order, so the next header click has to sort ascending whatever
    // column was sorted before.
    sortColumn_ = 0;
    sortDescending_ = false;
    g->SetRedraw(true);
    g->SetFooterVisible(true);
    g->SetFooterText(ui::col(GewichtungSpalte::Haeufigkeit), QString::fromStdString(ModTools::FormatAnzahl(summe)));
    g->Refresh();
    g->setVisible(true);
    g->raise();
    // Comes last because marking skips a hidden grid and colours only rows that exist.
    MarkGewichtungColumn();
}

void Systemauswahl::MarkGewichtungColumn()
{
    ui::Grid* g = GridGewichtung;
    // An option can be clicked while the grid is hidden or has no columns yet; filling it marks
    // the column later.
    if (g->isHidden() || g->Cols() < ui::col(GewichtungSpalte::Gauss))
        return;
    int marked = 0;
    // The third option has i = 2 and gives column 4, Haeufigkeit. Without a checked option the
    // value stays 0 and no column is marked.
    for (int i = 0; i < 5; ++i)
        if (optGewichtung[static_cast<size_t>(i)]->isChecked())
            marked = i + ui::col(GewichtungSpalte::Keine);
    const QColor face = palette().color(QPalette::Button);
    // Every cell is coloured anew, which also removes the mark of the option chosen before.
    for (int c = ui::col(GewichtungSpalte::Nr); c <= ui::col(GewichtungSpalte::Gauss); ++c)
        for (int r = 1; r <= g->Rows(); ++r) {
            g->SetCellBackColor(r, c, c == marked ? QColor(0, 0, 255) : face);
            g->SetCellForeColor(r, c, c == marked ? QColor(Qt::white) : QColor(Qt::black));
        }
}

void Systemauswahl::SaveUserGewichtung()
{
    ui::WaitCursor sanduhr;
    std::array<std::string, 51> zellen;
    ui::Grid* g = GridGewichtung;
    for (int r = 1; r <= g->Rows(); ++r) {
        // The number is read from the row itself, since sorting separates row and number: if row 1
        // shows 37, its weight goes to entry 37. Numbers without a row keep an empty text.
        const int n = static_cast<int>(vb::Val(g->CellText(r, ui::col(GewichtungSpalte::Nr)).toStdString()));
        if (n >= 1 && n <= 50)
            zellen[static_cast<size_t>(n)] = g->CellText(r, ui::col(GewichtungSpalte::Benutzer)).toStdString();
    }
    // All weights are written together as one text, even after the edit of a single cell.
    platform::profile::WriteString("GEWICHTUNG", "USER", modGewichtung::UserText(zellen), gHauptIni);
}
