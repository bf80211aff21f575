/*
 * Edits a filter macro as ticks and two number lists, loads and saves it, computes it from a range
 * of draws and reports a combination against it. A MakroStand carries the settings between the
 * controls and modMakroEditor: Stand reads the controls, SetStand writes them back. Each frame's
 * Click handler enables or disables the options inside it, and SyncFrameOptionen fires it after
 * values were set by code. gMakroDatei names the current macro for loading, saving and the status
 * bar. ZhgVon and ZhgBis hold the draw range, counted from 1.
 */
#include "filters/frmMakro.h"
#include "platform/ui/QtText.h"

#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"
#include "core/Globals.h"
#include "core/SaveOnName.h"
#include "core/RecordFile.h"
#include "core/modSevMsgbox.h"
#include "draws/ZiehungsZeitraum.h"
#include "platform/ui/KeyFilter.h"
#include "platform/ui/ControlValues.h"
#include "filters/Entries.h"
#include "filters/modGetFilterFile.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/WorkFile.h"
#include "platform/Twips.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Menus.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/TwipsRect.h"
#include "tiplist/Entries.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>

namespace {

using Twips::ToPixels;

using ui::q;



// The limits named in these two hints are the lo and hi given to the number boxes in the
// constructor; change both together.
const char* const kF07Hinweis = "Wichtig: Bitte nur Zahlen zwischen 15 und 240 durch Leerzeichen getrennt eingeben.";
const char* const kF13Hinweis = "Wichtig: Bitte nur Zahlen zwischen 5 und 50 durch Leerzeichen getrennt eingeben.";

using Window = filters::entries::Window;

// where each frame sits: row, column, column span
struct Platz {
    int row, col, span;
};
// Indexed by filter number minus 1, so the order is that of the filters and not of the screen:
// entry 13, {3, 2, 1}, puts F14 in row 3 to the right of F08 and F09. No two entries may cover the
// same cell.
constexpr Platz kPlatz[15] = {{0, 0, 1}, {0, 1, 1}, {0, 2, 1}, {1, 0, 1}, {1, 1, 1}, {1, 2, 1}, {2, 0, 3}, {3, 0, 1},
                              {3, 1, 1}, {4, 0, 2}, {4, 2, 1}, {5, 0, 1}, {6, 0, 3}, {3, 2, 1}, {5, 1, 2}};

// In twips, so it goes through ToPixels wherever it is used.
constexpr int kBarHeight = 795;

} // namespace

frmMakro::frmMakro(QWidget* parent) : ui::Form(parent)
{
    setObjectName("frmMakro");
    setWindowTitle("Filter-Makro-Editor");
    resize(ToPixels(11400), ToPixels(8400));

    auto* area = new QWidget(this);
    area->setObjectName("picFilter");
    auto* grid = new QGridLayout(area);
    grid->setContentsMargins(ToPixels(60), ToPixels(60), ToPixels(60), ToPixels(60));
    for (int n = 1; n <= 15; ++n) {
        auto* f = new ui::Frame(q(modMakroEditor::FrameCaption(n)), area);
        f->setObjectName(ui::ElementName("FrameOptionen", n - 1));
        f->SetHeaderCheck(true);
        // Lets eventFilter see right clicks on the frame.
        f->installEventFilter(this);
        auto* row = new QHBoxLayout(f);
        row->setContentsMargins(ToPixels(120), ToPixels(300), ToPixels(120), ToPixels(60));
        if (n == 7 || n == 13) {
            auto* t = new QLineEdit(f);
            t->setObjectName(n == 7 ? "txtF07" : "txtF13");
            t->installEventFilter(this);
            const int lo = n == 7 ? 15 : 5, hi = n == 7 ? 240 : 50;
            // textEdited fires for the user's typing only, so the setText inside listeBearbeitet
            // does not call it again.
            connect(t, &QLineEdit::textEdited, this, [this, t, lo, hi] { listeBearbeitet(t, lo, hi); });
            // Enter or leaving the box runs the list through ZahlenListe once more, with false as
            // the last argument where typing passes true. An empty box is left empty.
            connect(t, &QLineEdit::editingFinished, this, [t, lo, hi] {
                if (!t->text().isEmpty())
                    t->setText(q(modMakroEditor::ZahlenListe(t->text().toStdString(), lo, hi, false)));
            });
            row->addWidget(t);
            (n == 7 ? txtF07 : txtF13) = t;
        } else {
            const auto& options = modMakroEditor::Options(n);
            // Eight bytes hold "chkF15" and its end mark; n stays within two digits.
            char name[8];
            std::snprintf(name, sizeof name, "chkF%02d", n);
            for (size_t i = 0; i < options.size(); ++i) {
                auto* c = new QCheckBox(q(options[i].caption), f);
                c->setObjectName(ui::ElementName(name, static_cast<int>(i)));
                // A hidden option still gets its box, so that an index means the same option in
                // chk, in Options(n) and in the ticks of a MakroStand.
                c->setVisible(options[i].shown);
                row->addWidget(c);
                chk[static_cast<size_t>(n - 1)].push_back(c);
            }
            row->addStretch(1);
        }
        const int i = n - 1;
        // Options can be used only while their frame is ticked, and a hidden one stays disabled
        // even then. i counts from 0, so 6 is F07 and 12 is F13; these two have no check boxes,
        // only their list.
        connect(f, &ui::Frame::Click, this, [this, i] {
            const bool on = FrameOptionen[static_cast<size_t>(i)]->Value() != 0;
            const size_t k = static_cast<size_t>(i);
            const auto& options = modMakroEditor::Options(i + 1);
            for (size_t o = 0; o < chk[k].size(); ++o)
                chk[k][o]->setEnabled(on && options[o].shown);
            if (i == 6)
                txtF07->setEnabled(on);
            if (i == 12)
                txtF13->setEnabled(on);
        });
        grid->addWidget(f, kPlatz[i].row, kPlatz[i].col, 1, kPlatz[i].span);
        FrameOptionen.push_back(f);
    }
    // The frames fill rows 0 to 6; the empty row 7 takes the spare height, so the frames are not
    // stretched.
    grid->setRowStretch(7, 1);
    area->setGeometry(0, 0, width(), height() - ToPixels(kBarHeight + 300));

    sevFrame1 = new QGroupBox("Analyse von-bis", this);
    sevFrame1->setObjectName("sevFrame1");
    sevFrame1->resize(ToPixels(4600), ToPixels(kBarHeight - 60));
    cmbVON = new QComboBox(sevFrame1);
    cmbVON->setObjectName("cmbVON");
    cmbVON->setGeometry(ui::TwipsRect(60, 300, 1400, 330));
    cmbBIS = new QComboBox(sevFrame1);
    cmbBIS->setObjectName("cmbBIS");
    cmbBIS->setGeometry(ui::TwipsRect(1500, 300, 1400, 330));

    picButtons = new QWidget(this);
    picButtons->setObjectName("picButtons");
    picButtons->resize(ToPixels(6300), ToPixels(kBarHeight));
    sevProgressBar1 = new QProgressBar(picButtons);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(ui::TwipsRect(60, 60, 6120, 195));
    sevProgressBar1->setTextVisible(false);
    sevProgressBar1->setVisible(false);
    // The bar shows itself while its value is not 0; setting it to 0 hides it.
    connect(sevProgressBar1, &QProgressBar::valueChanged, this,
            [this](int v) { sevProgressBar1->setVisible(v != 0); });

    const char* captions[ui::col(Button::Anzahl)] = {"Schli&eßen", "&Speichern", "Laden", "Makro &berechnen"};
    for (int i = 0; i < ui::col(Button::Anzahl); ++i) {
        // the bar's buttons right to left; the computing one lies in the draw-range frame
        const bool imRahmen = i == ui::col(Button::Berechnen);
        auto* b = new QPushButton(captions[i], imRahmen ? static_cast<QWidget*>(sevFrame1) : picButtons);
        b->setObjectName(ui::ElementName("cmdButton", i));
        // Laden has index 2 and starts at 60, Speichern at 60 + 2060 = 2120, Schliessen at 4180.
        b->setGeometry(imRahmen ? ui::TwipsRect(2980, 270, 1540, 400)
                                : ui::TwipsRect(60 + (ui::col(Button::Laden) - i) * 2060, 330, 1980, 435));
        // wider where the caption needs it; its frame grows with it
        if (const int need = ui::TextWidthNeeded(b); need > b->width()) {
            // Growing the parent keeps the widened button from being cut off. QRect::right() is
            // the last pixel inside, hence the + 1 before the margin.
            b->resize(need, b->height());
            QWidget* in = b->parentWidget();
            in->resize(std::max(in->width(), b->geometry().right() + 1 + ToPixels(60)), in->height());
        }
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
        cmdButton.push_back(b);
    }

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->AddPanel(1500);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);

    // panel 1 names the macro: the period count has no panel here
    zeitraum_ = new draws::ZiehungsZeitraum(sevFrame1, cmbVON, cmbBIS);
    // activated comes from a choice by the user, not from setCurrentIndex; code that selects an
    // entry has to set ZhgVon and ZhgBis itself, as Form_Load does. Entry 0 is draw 1.
    connect(cmbVON, &QComboBox::activated, this, [this](int i) { ZhgVon = i + 1; });
    connect(cmbBIS, &QComboBox::activated, this, [this](int i) { ZhgBis = i + 1; });
    setMinimumSize(ToPixels(9000), ToPixels(6000));
}

frmMakro::~frmMakro() = default;

// Fills what the constructor only laid out: tips, place, current macro, captions and draw range.
// MAKROTRANSLATOR relies on this too, as it reads the ticks and captions set here.
void frmMakro::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        tips_ = std::make_unique<ui::clsToolTipDeluxe>();
        tips_->Create(this, true, true);
        tips_->MaxWidth(300);
        tips_->VisibleTime(10000);
        tips_->DelayTime(500);
        tips_->ToolTipBackColor(0xC0FFFF);
        tips_->ToolTipTextColor(0);
        for (int k = 1; k <= 15; ++k) {
            char text[48];
            std::snprintf(text, sizeof text, "Rechtsklick zeigt das Filterfenster F%02d", k);
            tips_->AddControl(FrameOptionen[static_cast<size_t>(k - 1)], text);
        }
    }
    if (gChildWidth > 0 && gChildHeight > 0)
        ui::PlaceInChildArea(this, gChildTop, gChildLeft, gChildHeight, gChildWidth);
    // as high as its frames and the bar below them: no grey room under them
    if (auto* area = findChild<QWidget*>("picFilter")) {
        // The window is only ever made lower here, never higher, and not below its minimum height.
        const int need = area->layout()->sizeHint().height() + ToPixels(kBarHeight) + StatusBar1->sizeHint().height();
        if (height() > need)
            resize(width(), std::max(need, minimumHeight()));
    }
    LoadMakro("");
    ui::at(cmdButton, Button::Speichern)
        ->setToolTip("&Speichern\nder gewählten Filtereinstellungen in eine Filtermakro-Datei");
    ui::at(cmdButton, Button::Laden)->setToolTip("Laden\neiner vorhandenen Filtermakro-Datei");
    ui::at(cmdButton, Button::Berechnen)
        ->setToolTip("Makro berechnen\nAufgrund des Ziehungsbereiches wird ein Makro mit bestmöglichen "
                     "Filtereinstellungen erzeugt.");
    // These captions replace the ones from the constructor and also reach the report, since
    // MAKROTRANSLATOR reads them from the frames.
    for (int n = 1; n <= 15; ++n)
        FrameOptionen[static_cast<size_t>(n - 1)]->SetCaption(q(filters::entries::MenuCaption(n)));
    SyncFrameOptionen();

    // The boxes must be filled before their entries are counted below.
    zeitraum_->Fill();
    // the last eight draws; fewer draws start at the first
    const int von = std::max(0, cmbVON->count() - 8);
    // With 100 entries von is 92, so ZhgVon becomes 93 and the range 93 to 100 holds eight draws.
    // With no entries both stay as they are, and GetVonBis supplies the defaults later.
    if (cmbVON->count() > 0) {
        cmbVON->setCurrentIndex(von);
        ZhgVon = von + 1;
        ZhgBis = cmbBIS->count();
    }
    sevProgressBar1->setValue(0);
}

void frmMakro::Form_Activate()
{
    LoadMakro("");
}

// Collects the settings as they stand on screen, saved or not. Options of an unticked frame are
// included, so their ticks are not lost while the filter is unused. F07 and F13 add nothing to
// ticks, only their text.
modMakroEditor::MakroStand frmMakro::Stand() const
{
    modMakroEditor::MakroStand s;
    for (int n = 1; n <= 15; ++n) {
        const size_t k = static_cast<size_t>(n - 1);
        s.used[k] = FrameOptionen[k]->Value() != 0;
        for (size_t o = 0; o < chk[k].size(); ++o)
            s.ticks[k][o] = chk[k][o]->isChecked();
    }
    s.txtF07 = txtF07->text().toStdString();
    s.txtF13 = txtF13->text().toStdString();
    return s;
}

// Counterpart of Stand. Ticks are matched by index as far as both sides reach; a check box beyond
// the given ticks keeps its state.
void frmMakro::SetStand(const modMakroEditor::MakroStand& s)
{
    for (int n = 1; n <= 15; ++n) {
        const size_t k = static_cast<size_t>(n - 1);
        FrameOptionen[k]->SetValue(s.used[k] ? 1 : 0);
        for (size_t o = 0; o < chk[k].size() && o < s.ticks[k].size(); ++o)
            chk[k][o]->setChecked(s.ticks[k][o]);
    }
    // setText does not raise textEdited, so the lists go in as given, without passing through
    // listeBearbeitet.
    txtF07->setText(q(s.txtF07));
    txtF13->setText(q(s.txtF13));
    // options follow their frame's tick however it was set
    SyncFrameOptionen();
}

// Sends Click without changing any tick; the handler from the constructor reads the frame's value
// and sets its options to match. Needed because a value set by code must show the same state as
// one clicked.
void frmMakro::SyncFrameOptionen()
{
    for (ui::Frame* f : FrameOptionen)
        emit f->Click();
}

void frmMakro::showMakroName()
{
    const QString name = q(platform::FileNamePart(gMakroDatei));
    StatusBar1->SetText(1, name);
    StatusBar1->SetToolTip(1, "Makroname");
    // The width follows the length of the name: 12 characters give 100 * 12 + 200 = 1400.
    StatusBar1->SetWidth(1, 100 * static_cast<int>(name.size()) + 200);
}

void frmMakro::LoadMakro(const std::string& pathIn)
{
    const std::string path = pathIn.empty() ? gMakroDatei : pathIn;
    // Loading starts from what the controls hold, so a setting the loader leaves alone keeps its
    // present value.
    modMakroEditor::MakroStand s = Stand();
    modMakroEditor::LoadMakro(path, s);
    SetStand(s);
    // From here on an empty path means this file, and saving proposes it.
    gMakroDatei = path;
    showMakroName();
}

bool frmMakro::SaveMakro(const std::string& path)
{
    if (path.empty())
        return false;
    std::string fehler;
    int err = 0;
    // A refused write returns before gMakroDatei changes, so the editor goes on naming the macro
    // it had.
    if (!modMakroEditor::SaveMakro(path, Stand(), gHauptIni, &fehler, &err)) {
        FileErrorBox::Show("Makro speichern", fehler, err, platform::RewriteRefusal(fehler));
        return false;
    }
    gMakroDatei = path;
    showMakroName();
    return true;
}

// Schliessen and Berechnen are done before the file dialog; what follows serves Speichern and
// Laden alone.
void frmMakro::cmdButton_Click(int index)
{
    const auto button = static_cast<Button>(index);
    if (button == Button::Schliessen) {
        close();
        return;
    }
    if (button == Button::Berechnen) {
        MakroBerechnen();
        return;
    }
    platform::modal::FileRequest req;
    req.kind = button == Button::Speichern ? platform::modal::FileKind::Save : platform::modal::FileKind::Open;
    // saving proposes the macro being edited, by its name
    const bool speichern = button == Button::Speichern;
    req.title = speichern ? "Filter-Makro speichern" : "Tipp öffnen";
    req.initial = speichern && !gMakroDatei.empty() ? gMakroDatei : platform::ProgPath("Makro");
    req.filter = "Filter-Makro (*.mak)|*.mak| ";
    req.anyName = true;
    // The dialog does not ask about an existing file because OpenForSave does so below; otherwise
    // the user would be asked twice.
    req.askOverwrite = false;
    // A cancelled dialog gives an empty name. For Laden that reaches LoadMakro, which then loads
    // the current macro again.
    std::string name = platform::modal::ChooseFile(req).value_or("");
    // the dialog's default extension
    if (!name.empty() && platform::FileNamePart(name).find('.') == std::string::npos)
        name += ".mak";
    if (button == Button::Speichern) {
        // a macro there is replaced only when asked and allowed, its old text into the trash
        const SaveOnName::Target t = tiplist::entries::OpenForSave({}, name, {".mak"}, "Makro speichern");
        if (t.path.empty())
            return;
        // The order matters: SaveMakro runs only once the old file has gone to the trash without
        // failure, and Done is called only when the write succeeded too.
        SaveOnName::Replacing replacing(t);
        if (!tiplist::entries::TrashFailed(replacing, "Makro speichern") && SaveMakro(t.path))
            replacing.Done();
    } else
        LoadMakro(name);
}

// Takes the range from the texts shown in the two boxes. A text that matches no entry leaves the
// earlier value standing; if there is none either, the range runs from the first draw to the last.
void frmMakro::GetVonBis()
{
    // Returns the position counted from 1, so that 0 is free to mean not found.
    auto find = [](const QComboBox* c) {
        const QString t = c->currentText().trimmed();
        for (int i = 0; i < c->count(); ++i)
            if (c->itemText(i).trimmed() == t)
                return i + 1;
        return 0;
    };
    if (int v = find(cmbVON))
        ZhgVon = v;
    if (int b = find(cmbBIS))
        ZhgBis = b;
    if (ZhgVon <= 0)
        ZhgVon = 1;
    if (ZhgBis <= 0)
        ZhgBis = cmbBIS->count();
}

// Computes settings from the chosen draws and puts them into the controls. SaveMakro is not
// called, so the user still has to save the result.
void frmMakro::MakroBerechnen()
{
    // Comes first because the check of the files below needs the final range. The larger end is
    // passed there, since von may lie after bis.
    GetVonBis();
    const std::string filterDat = modGetFilterFile::FilterDateiPfad();
    if (auto fehlt = modMakroEditor::DateienFehlen(filterDat, gZiehungsDatei, std::max(ZhgBis, ZhgVon))) {
        modSevMsgbox::ShowMsgBox(*fehlt + "\r\nDas Makro kann nicht berechnet werden.",
                                 modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "Makro berechnen");
        return;
    }
    RecordFile<ZiehungSatz> datei(gZiehungsDatei, true);
    std::vector<ZiehungSatz> ziehungen(static_cast<size_t>(datei.Count()));
    // Records count from 1, the vector from 0. The first failed read cuts the vector to the draws
    // read so far, which also ends the loop: a failure at i = 4 keeps records 1 to 4.
    for (size_t i = 0; i < ziehungen.size(); ++i)
        if (!datei.Read(static_cast<int64_t>(i) + 1, ziehungen[i]))
            ziehungen.resize(i);
    modGetFilterFile::FilterDatei filter(filterDat);
    // A file that is present can still fail to open, so this is checked apart from DateienFehlen.
    if (!filter.IsOpen()) {
        modSevMsgbox::ShowMsgBox(
            FileErrorBox::Unreadable("Die Datei", filterDat, 0, lesegrenzen::kKombinationsZaehlung),
                                 modSevMsgbox::vbOKOnly | modSevMsgbox::vbExclamation, "Makro berechnen");
        return;
    }
    // The present settings go in and come back changed; whatever Berechnen does not touch stays as
    // the user had it.
    modMakroEditor::MakroStand s = Stand();
    modMakroEditor::Berechnen(filter, ziehungen, ZhgVon, ZhgBis, s);
    SetStand(s);
}

// Reports against the controls, so changes not yet saved count as well. The form has to be loaded
// first; frmINFO calls EnsureLoaded for that reason.
std::optional<std::string> frmMakro::MAKROTRANSLATOR(const std::string& makro, int32_t idNr, int32_t ziehung,
                                                     bool test, std::string* fehler)
{
    std::array<std::string, 15> captions;
    for (size_t k = 0; k < 15; ++k)
        captions[k] = FrameOptionen[k]->Caption().toStdString();
    return modMakroEditor::Translator(Stand(), captions, makro, idNr, ziehung, test, fehler);
}

// Waits for the blank that ends a number before the list is reworked: the "1" of a "150" still
// being typed lies below F07's limit of 15 and must not be judged yet. The caret then goes to the
// end after every edit, even one made in the middle.
void frmMakro::listeBearbeitet(QLineEdit* box, int lo, int hi)
{
    const QString t = box->text();
    if (!t.isEmpty() && t.endsWith(' '))
        box->setText(q(modMakroEditor::ZahlenListe(t.toStdString(), lo, hi, true)));
    box->setCursorPosition(static_cast<int>(box->text().size()));
}

// Serves two kinds of controls: the number boxes, for their keys and the hint in panel 2, and the
// frames, for right clicks. True keeps an event from its control, so focus events in the boxes
// return false and take their normal course.
bool frmMakro::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtF07 || watched == txtF13) {
        if (event->type() == QEvent::KeyPress)
            return filters::ZahlTasteVerworfen(static_cast<QKeyEvent*>(event), static_cast<QWidget*>(watched));
        if (event->type() == QEvent::FocusIn) {
            const QString hint = watched == txtF07 ? kF07Hinweis : kF13Hinweis;
            StatusBar1->SetText(2, hint);
            StatusBar1->SetWidth(2, 100 * static_cast<int>(hint.size()) + 200);
        } else if (event->type() == QEvent::FocusOut) {
            StatusBar1->SetText(2, "");
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto* m = static_cast<QMouseEvent*>(event);
        for (size_t k = 0; k < FrameOptionen.size(); ++k) {
            if (watched != FrameOptionen[k] || m->button() != Qt::RightButton)
                continue;
            // The entry may be absent or hold no function, and both are tested before the call.
            // The click counts as handled either way. k counts from 0, the filters from 1.
            if (Window* w = filters::entries::FilterDialog(static_cast<int>(k) + 1); w && *w)
                (*w)();
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

// Places everything from the bottom up: status bar, then the strip with the buttons and the draw
// range, then the filter area in what is left. The area's height is kept from going below 0 in a
// very low window.
void frmMakro::layoutBar()
{
    const int w = width();
    const int h = height();
    const int statusH = StatusBar1->sizeHint().height();
    StatusBar1->setGeometry(0, h - statusH, w, statusH);
    const int top = h - statusH - ToPixels(kBarHeight);
    picButtons->move(w - picButtons->width(), top);
    sevFrame1->move(ToPixels(60), top);
    if (auto* area = findChild<QWidget*>("picFilter"))
        area->setGeometry(0, 0, w, std::max(0, top));
    // A line edit scrolls to its caret, so position 0 brings the start of a long list into view.
    txtF07->setCursorPosition(0);
    txtF13->setCursorPosition(0);
}

void frmMakro::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    // A minimized window has no useful size to lay out.
    if (!isMinimized())
        layoutBar();
}

namespace filters {

// Also used by the number boxes of frmINFO. A negative code means a key without a character, and
// other control codes except backspace and Enter go straight through to the box.
bool ZahlTasteVerworfen(QKeyEvent* k, QWidget* box)
{
    int code = ui::KeyAscii(*k);
    // keys without a character (arrows, Tab) move the caret
    if (code < 0 || (code < 32 && code != 8 && code != 13))
        return false;
    // Sets code to 0 for a key it refuses: "7" keeps its code and the result is false, "a" becomes
    // 0 and is dropped.
    ui::FilterKeyAscii(code, 0, 9, ' ');
    return code == 0;
}

void ShowMakroEditor()
{
    frmMakro f;
    ui::ToolHost::showModal(f);
}

} // namespace filters
