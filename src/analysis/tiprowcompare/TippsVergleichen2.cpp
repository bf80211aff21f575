#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "platform/ui/QtText.h"

#include "analysis/PseudoListe.h"
#include "analysis/Vergleichsfenster.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/ZiehungsZeitraum.h"
#include "draws/modComboLoader.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlValues.h"
#include "platform/ui/FileList.h"
#include "platform/ui/Frame.h"
#include "platform/ui/Grid.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/TwipsRect.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/modXPIcon.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QTableView>

#include <filesystem>

namespace analysis {

namespace {

using Twips::ToPixels;
using ui::TwipsRect;

const char* const kSection = "Controls Tippvergleich2";
const char* const kBreiten = "Tippvergleich2";

using ui::q;

} // namespace

// ---------------------------------------------------------------- building

TippsVergleichen2::TippsVergleichen2(QWidget* parent) : ui::Form(parent)
{
    setObjectName("TippsVergleichen2");
    setWindowTitle("Tippreihen vergleichen");
    setMinimumSize(ToPixels(8000), ToPixels(6000));

    picAnzeige = new QWidget(this);
    picAnzeige->setObjectName("picAnzeige");
    roSplitterBar1 = new QSplitter(Qt::Horizontal, picAnzeige);
    roSplitterBar1->setObjectName("roSplitterBar1");
    roSplitterBar1->setChildrenCollapsible(false);
    roSplitterBar1->setStyleSheet("QSplitter::handle { background: rgb(192, 192, 192); }");
    File1 = new ui::FileList(roSplitterBar1);
    File1->setObjectName("File1");
    File1->SetPattern("*.qxt");
    File1->setMinimumWidth(ToPixels(1000));
    Grid1 = new ui::Grid(roSplitterBar1);
    Grid1->setObjectName("Grid1");
    Grid1->setMinimumWidth(ToPixels(1000));
    Grid1->SetVirtualMode(true);
    Grid1->SetMultiSelect(true);
    Grid1->SetFooterVisible(true);
    roSplitterBar1->addWidget(File1);
    roSplitterBar1->addWidget(Grid1);

    Grid3 = new ui::Grid(this);
    Grid3->setObjectName("Grid3");
    Grid3->SetTitle(QString::fromUtf8("Suchen, zählen u. wählen"));
    Grid3->resize(ToPixels(3855), Grid3->height());

    buildButtons();
    buildRange();
    buildPseudo();

    PicSelectOptions = new QWidget(this);
    PicSelectOptions->setObjectName("PicSelectOptions");
    PicSelectOptions->resize(ToPixels(7815), ToPixels(3090));
    PicSelectOptions->setAutoFillBackground(true);
    PicSelectOptions->hide();
    cmdButton[12] = new QPushButton(QString::fromUtf8("&Wählen"), PicSelectOptions);
    cmdButton[13] = new QPushButton("&OK", PicSelectOptions);
    cmdButton[12]->setGeometry(TwipsRect(4800, 2580, 1335, 375));
    cmdButton[13]->setGeometry(TwipsRect(6240, 2580, 1335, 375));

    txtProtokoll = new QPlainTextEdit(this);
    txtProtokoll->setObjectName("txtProtokoll");
    txtProtokoll->setReadOnly(true);
    txtProtokoll->hide();

    StatusBar1 = new ui::StatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    for (int w : {1440, 1000, 1440, 2000})
        StatusBar1->AddPanel(w);
    StatusBar1->AddPanel(3000, ui::StatusBar::Style::Text, true);
    StatusBar1->AddPanel(1440);
    buildPseudoCommands();

    for (size_t i = 0; i < cmdButton.size(); ++i)
        if (QPushButton* b = cmdButton[i]) {
            b->setObjectName(QString("cmdButton(%1)").arg(i));
            b->setAutoDefault(false);
            const int index = static_cast<int>(i);
            if (b == mnuReport || b == mnuProtokoll)
                continue;  // their click opens the menu
            connect(b, &QPushButton::clicked, this, [this, index] { ButtonClick(index); });
        }

    setupGrid1();
    File1->onMouseDown = [this](int) {
        clearTipGrid();
        JoinNameSuggestion.clear();
    };
    File1->onClick = [this] { ChooseList(); };
    buildDeleteMenu();

    connect(Grid1, &ui::Grid::RowDataRequest, this, [this](ui::GridRow& row) {
        if (row.row < 1 || row.row > Tips.Rows())
            return;
        for (int c = 1; c <= 8 && c <= static_cast<int>(row.cells.size()); ++c)
            row.Cell(c).text = q(Tips.CellText(row.row, c));
        const QColor face = palette().color(QPalette::Button);
        if (row.cells.size() >= 4) {
            row.Cell(2).back = face;
            row.Cell(4).back = face;
        }
    });
    connect(Grid1, &ui::Grid::HeaderClick, this, [this](int col, Qt::MouseButton) { HeaderClick(col); });
    connect(Grid1, &ui::Grid::SelectionChanged, this, [this] {
        Tips.ClearSelection();
        for (int r : Grid1->SelectedRows())
            if (r >= 1 && r <= Tips.Rows())
                Tips.Select(Tips.DataIndex(r), true);
        SelectionStatus();
    });
    connect(Grid1, &ui::Grid::ColumnWidthChanged, this, [this](int) {
        if (!gControlsIni.empty())
            Grid1->SaveColumnWidths("TIRVO2022", kBreiten, "ColWidths", gControlsIni);
    });
    for (QWidget* w : {static_cast<QWidget*>(Grid1->View()), static_cast<QWidget*>(Grid2->View())})
        w->installEventFilter(this);
    buildMarking();
    buildOutput();
    // the window previews every key for its S
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
}

TippsVergleichen2::~TippsVergleichen2() = default;

void TippsVergleichen2::buildButtons()
{
    picButton = new QWidget(this);
    picButton->setObjectName("picButton");
    picButton->resize(ToPixels(10125), ToPixels(1425));
    cmdButton.assign(14, nullptr);
    mnuReport = new ui::MenuButton(picButton);
    mnuReport->setText("&Report");
    mnuReport->AddItem("Report erstellen", "btnCreate");
    mnuReport->AddItem("Report-Ordner laden", "btnLoad");
    mnuReport->AddItem("Report-Ordner leeren", "nDelete");
    mnuOrdner = new ui::MenuButton(picButton);
    mnuOrdner->setText("&Ordner");
    mnuOrdner->SetSplit(true);
    mnuOrdner->AddItem("Tipp-Ordner wechseln", "btnSeekFolder");
    connect(mnuOrdner, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        if (item == 1)
            ChangeTipFolder();
    });
    mnuProtokoll = new ui::MenuButton(picButton);
    mnuProtokoll->setText("&Protokoll");
    for (const char* item : {"Protokoll öffnen/aktivieren", "Protokoll anzeigen", "Protokoll drucken", "-",
                             "Protokoll löschen"})
        mnuProtokoll->AddItem(QString::fromUtf8(item));
    cmdButton[0] = new QPushButton(QString::fromUtf8("Schli&eßen"), picButton);
    cmdButton[1] = mnuReport;
    cmdButton[2] = new QPushButton("&Gewinne", picButton);
    cmdButton[3] = mnuOrdner;
    // the stop button stays usable while the rest of the window is busy
    cmdButton[4] = new QPushButton("Ab&brechen", this);
    cmdButton[5] = new QPushButton("&Summen", picButton);
    cmdButton[10] = new QPushButton("&Verbinden", picButton);
    cmdButton[11] = mnuProtokoll;
    const int row[] = {0, 1, 2, 3, 5, 10, 11};
    for (int k = 0; k < 7; ++k)
        cmdButton[static_cast<size_t>(row[k])]->setGeometry(TwipsRect(60 + k * 1395, 60, 1335, 375));

    chkPseudo = new QCheckBox("zu Testzwecken möchte ich eigene Pseudoziehungen eingeben", picButton);
    chkPseudo->setObjectName("chkPseudo");
    chkPseudo->setGeometry(TwipsRect(60, 540, 4380, 255));
    chkOnlyOne = new QCheckBox("nur markierte Pseudoreihen auswerten", picButton);
    chkOnlyOne->setObjectName("chkOnlyOne");
    chkOnlyOne->setGeometry(TwipsRect(60, 810, 4380, 255));
    chkEinzelauswertung = new QCheckBox("für jede Pseudoreihe soll eine separate Gewinnermittlung erfolgen", picButton);
    chkEinzelauswertung->setObjectName("chkEinzelauswertung");
    chkEinzelauswertung->setGeometry(TwipsRect(60, 1080, 4380, 255));
    chkEinzelauswertung->setToolTip(QString::fromUtf8(
        "Ist diese Option aktiviert, kann nur jeweils eine Tippliste ausgewählt werden und umgekehrt."));
    chkOnlyOne->setEnabled(false);
    chkEinzelauswertung->setEnabled(false);
    connect(chkPseudo, &QCheckBox::toggled, this, [this] { SetPseudoMode(); });
    connect(chkEinzelauswertung, &QCheckBox::clicked, this, [this] { clearTipGrid(); });

    frameSplit = new QGroupBox("Split-Parameter", picButton);
    frameSplit->setObjectName("frameSplit");
    frameSplit->setGeometry(TwipsRect(4560, 480, 2700, 870));
    auto* lbl = new QLabel(" Tipp-Anz.", frameSplit);
    lbl->setGeometry(TwipsRect(120, 330, 900, 315));
    txtTippAnz = new QLineEdit(frameSplit);
    txtTippAnz->setObjectName("txtTippAnz");
    txtTippAnz->setGeometry(TwipsRect(960, 330, 420, 315));
    cmdButton[9] = new QPushButton("&Splitten", frameSplit);
    cmdButton[9]->setGeometry(TwipsRect(1440, 300, 1155, 375));
    connect(txtTippAnz, &QLineEdit::textChanged, this,
            [this](const QString& t) { cmdButton[9]->setEnabled(vb::Val(t.toStdString()) > 1); });

    sevProgressBar1 = new ui::ProgressBar(picButton);
    sevProgressBar1->setObjectName("sevProgressBar1");
    sevProgressBar1->setGeometry(TwipsRect(7380, 1080, 2700, 240));
    sevProgressBar1->setValue(0);

    for (int i : {2, 9, 10})
        cmdButton[static_cast<size_t>(i)]->setEnabled(false);
}

void TippsVergleichen2::buildRange()
{
    picOptions = new QWidget(this);
    picOptions->setObjectName("picOptions");
    picOptions->resize(ToPixels(4515), ToPixels(1425));
    sevFrame2 = new QGroupBox("von Ziehung - bis Ziehung - Anzahl", picOptions);
    sevFrame2->setObjectName("sevFrame2");
    sevFrame2->setGeometry(TwipsRect(60, 60, 4395, 795));
    cmbVon = new QComboBox(sevFrame2);
    cmbVon->setObjectName("cmbVon");
    cmbVon->setGeometry(TwipsRect(120, 330, 1395, 315));
    cmbBis = new QComboBox(sevFrame2);
    cmbBis->setObjectName("cmbBis");
    cmbBis->setGeometry(TwipsRect(1575, 330, 1395, 315));
    for (QComboBox* c : {cmbVon, cmbBis}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setCompleter(nullptr);
        c->setMaxVisibleItems(26);
        c->lineEdit()->installEventFilter(this);
        connect(c, &QComboBox::activated, this, [this] { CountDrawRange(); });
    }
    txtAnzZhg = new QLineEdit("0", sevFrame2);
    txtAnzZhg->setObjectName("txtAnzZhg");
    txtAnzZhg->setGeometry(TwipsRect(3030, 330, 795, 315));
    txtAnzZhg->installEventFilter(this);
    connect(txtAnzZhg, &QLineEdit::textChanged, this, [this] { cmdButton[2]->setEnabled(RangeCount > 0); });
}

void TippsVergleichen2::buildPseudo()
{
    Grid2 = vergleichsfenster::BuildPseudoFrame(this, framePseudo);
}

void TippsVergleichen2::setupGrid1()
{
    struct Col {
        const char* key;
        const char* caption;
        int width;
        Qt::Alignment align;
    };
    const Col cols[] = {{"tnr", "TippNr.", 1000, Qt::AlignRight},        {"sep0", "", 90, Qt::AlignRight},
                        {"row1", "z1 z2 z3 z4 z5", 2000, Qt::AlignHCenter}, {"sep1", "O/U", 720, Qt::AlignHCenter},
                        {"q5", "5+0", 600, Qt::AlignHCenter},              {"q4", "4+0", 800, Qt::AlignHCenter},
                        {"q3", "3+0", 1200, Qt::AlignHCenter},             {"win", "Gewinne", 1200, Qt::AlignRight}};
    Grid1->Clear();
    for (const Col& c : cols) {
        const int n = Grid1->AddColumn(c.key, c.caption, c.width);
        Grid1->SetColumnAlignment(n, c.align | Qt::AlignVCenter);
        Grid1->SetColumnNumeric(n, n >= 5);
    }
}

// ---------------------------------------------------------------- opening and closing

void TippsVergleichen2::Form_Load()
{
    modXPIcon::SetFormIcon(this, "A00");
    modSaveRestore::ClearToolTips(this, gToolTipsAnzeigen);
    if (gToolTipsAnzeigen == -1) {
        tips_ = ui::ButtonTips(
            this, {{chkOnlyOne, QString::fromUtf8("Um mehrere Pseudoreihen zu wählen, klicken Sie diese bei "
                                                  "gleichzeitig gedrückter Strg- bzw.Ctrl-Taste an.")},
                   {chkPseudo, QString::fromUtf8("Ist diese Option aktiviert, wird links unten die Auswahl der "
                                                 "Wettart und Auswertungszeitraum,durch eine Eingabeliste für die "
                                                 "Pseudoziehungen ersetzt.\r\nDarin können sowohl eigene "
                                                 "Pseudoziehungen eingegeben werden, als auch Zufallsreihen anhand "
                                                 "Ihrer Wahlzahlen erzeugt werden.")},
                   {chkEinzelauswertung, QString::fromUtf8("Ist diese Option aktiviert, kann nur jeweils eine "
                                                           "Tippliste ausgewählt werden und umgekehrt.")}});
        mnuReport->SetBalloon("Report", "erstellen eines HTML-Dokuments zur Anzeige im Standardbrowser");
        mnuOrdner->SetBalloon("Tipps", "anzeigen des Tipp-Ordners");
        mnuProtokoll->SetBalloon("Protokoll", "erstellen und Spaltensummen in dieses übernehmen. Die Textdatei "
                                              "kann geöffnet bzw. gedruckt werden.");
        ui::SetBalloonTip(cmdButton[5], "Summe", "selektierte oder alle Zeilen werden summiert.");
        ui::SetBalloonTip(cmdButton[9], "Splitten",
                          "der angezeigtenTippliste in die unter Tipp-Anz definierte Anzahl Split-Tipplisten.");
        ui::SetBalloonTip(cmdButton[10], "Verbinden",
                          "aller im Spalte [V] selektierte Zeilen zu einer neuen Tippliste. Der neue Dateiname "
                          "wird abgefragt.");
        ui::SetBalloonTip(cmdButton[12], QString::fromUtf8("Wählen"),
                          "selektiert die Tipplisten nach gewählten Summenbereichen.");
    }
    if (QScreen* s = QGuiApplication::primaryScreen())
        setGeometry(s->availableGeometry());
    if (!gControlsIni.empty())
        modSaveRestore::RestoreControlValues(this, kSection, gControlsIni);
    roSplitterBar1->setSizes({ToPixels(2400), std::max(ToPixels(1000), width() - ToPixels(2400))});
    std::error_code ec;
    std::filesystem::create_directories(platform::ProgPath("PseudoTipps"), ec);
    QString folder = q(gTipplistenOrdner);
    if (!gTipplisteDatei.empty())
        folder = q(std::filesystem::path(gTipplisteDatei).parent_path().string());
    setFileListFolder(folder);
    cmbVon->clear();
    cmbBis->clear();
    modComboLoader::FillZiehungCombos(this, cmbVon, cmbBis, true);
    PseudoFile = platform::ProgramFolder() + "/PseudoTipps/Pseudoziehungen.txt";
    cmdButton[4]->hide();
    cmdButton[5]->setEnabled(false);
    SetPseudoMode();
    LayoutWindow();
    SetupGrid3();
}

void TippsVergleichen2::Form_QueryUnload(bool&)
{
    for (size_t j = 0; j < sevFrameOption.size(); ++j)
        if (sevFrameOption[j]->Value() != 1)
            txtRange[j]->setText(" ");
    if (!gControlsIni.empty())
        modSaveRestore::SaveControlValues(this, kSection, gControlsIni);
}

void TippsVergleichen2::closeEvent(QCloseEvent* e)
{
    if (IsBusy()) {
        // a run or build in progress stops first; the window closes after it
        StopRequested = -1;
        closeAfterRun_ = true;
        e->ignore();
        return;
    }
    ui::Form::closeEvent(e);
}

void TippsVergleichen2::setFileListFolder(const QString& folder)
{
    File1->SetPath(folder);
    File1->Refresh();
}

// ---------------------------------------------------------------- layout

void TippsVergleichen2::resizeEvent(QResizeEvent* e)
{
    ui::Form::resizeEvent(e);
    LayoutWindow();
}

void TippsVergleichen2::LayoutWindow()
{
    if (isMinimized())
        return;
    const int w = width(), h = height();
    const int t60 = ToPixels(60), status = ToPixels(360);
    const int anzW = std::max(0, w - (Grid3->width() + t60));
    const int anzH = std::max(0, h - (picButton->height() + status));
    picAnzeige->setGeometry(0, 0, anzW, anzH);
    roSplitterBar1->setGeometry(t60, t60, std::max(0, anzW - 2 * t60), std::max(0, anzH - 2 * t60));
    Grid3->setGeometry(w - Grid3->width(), t60, Grid3->width(), roSplitterBar1->height());
    picButton->move(w - picButton->width(), anzH);
    cmdButton[4]->setGeometry(picButton->x() + ToPixels(7380), anzH + ToPixels(600), ToPixels(1335), ToPixels(375));
    cmdButton[4]->raise();
    picOptions->move(0, anzH);
    framePseudo->move(0, anzH);
    StatusBar1->setGeometry(0, h - StatusBar1->sizeHint().height(), w, StatusBar1->sizeHint().height());
    txtProtokoll->setGeometry(0, 0, w, picButton->y());
    PicSelectOptions->move((w - PicSelectOptions->width()) / 2, (h - PicSelectOptions->height()) / 3);
}

// ---------------------------------------------------------------- buttons

void TippsVergleichen2::ButtonClick(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= cmdButton.size() || !cmdButton[static_cast<size_t>(index)])
        return;
    QPushButton* b = cmdButton[static_cast<size_t>(index)];
    if (b->parentWidget() == picButton)
        sevProgressBar1->move(b->x(), sevProgressBar1->y());
    switch (index) {
    case 0:
        close();
        break;
    case 2: {
        if (IsBusy())
            return;
        for (int i = 1; i <= 3; ++i)
            cmdButton[static_cast<size_t>(i)]->setEnabled(false);
        StopRequested = 0;
        runGuard(true);
        const bool ok = EvaluateTipRows();
        if (StopRequested != -1 && ok)
            StatusBar1->SetText(5, "");
        runGuard(false);
        for (int i = 1; i <= 3; ++i)
            cmdButton[static_cast<size_t>(i)]->setEnabled(true);
        Grid1->SetRedraw(true);
        Grid1->Refresh();
        break;
    }
    case 3:
        ChangeTipFolder();
        break;
    case 4:
        txtProtokoll->clear();
        txtProtokoll->hide();
        StopRequested = -1;
        cmdButton[4]->hide();
        DoEvents();
        break;
    case 5:
        AppendColumnSums();
        break;
    case 9:
        SplitTipRows();
        break;
    case 10:
        if (ProtocolActive)
            AppendColumnSums();
        JoinSelectedRows();
        break;
    case 12:
        SelectByClassRanges();
        if (Tips.SelCount() > 1)
            StatusBar1->SetText(5, q(ModTools::FormatAnzahl(Tips.SelCount())) + " Tippzeilen zu Verbinden gewählt");
        PicSelectOptions->hide();
        break;
    case 13:
        PicSelectOptions->hide();
        break;
    default:
        break;
    }
}

void TippsVergleichen2::runGuard(bool on)
{
    if (on) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        cmdButton[4]->show();
        SetBusy(true, cmdButton[4]);
        return;
    }
    SetBusy(false);
    cmdButton[4]->hide();
    if (closeAfterRun_) {
        closeAfterRun_ = false;
        QMetaObject::invokeMethod(this, [this] { close(); }, Qt::QueuedConnection);
    }
}

// ---------------------------------------------------------------- range and folder

std::vector<std::string> TippsVergleichen2::entries() const
{
    return vergleichsfenster::Entries(cmbVon);
}

void TippsVergleichen2::CountDrawRange()
{
    const auto e = entries();
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbVon->currentText().toStdString()))
        RangeFrom = p;
    if (const int32_t p = tiprowcompare::EntryPosition(e, cmbBis->currentText().toStdString()))
        RangeTo = p;
    RangeCount = RangeTo - RangeFrom + 1;
    if (RangeCount < 1) {
        if (RangeTo >= 1 && RangeTo <= static_cast<int32_t>(e.size()))
            cmbVon->setCurrentIndex(RangeTo - 1);
        RangeFrom = RangeTo;
        RangeCount = 1;
    }
    txtAnzZhg->setText(q(ModTools::FormatAnzahl(RangeCount)));
}

void TippsVergleichen2::RangeFromCount()
{
    std::string t = txtAnzZhg->text().toStdString();
    std::erase(t, gTausenderTrenner.empty() ? '.' : gTausenderTrenner[0]);
    size_t digits = 0;
    while (digits < t.size() && t[digits] >= '0' && t[digits] <= '9')
        ++digits;
    const int64_t n = digits == 0 ? 0 : std::stoll(t.substr(0, std::min<size_t>(digits, 12)));
    CountDrawRange();
    const int32_t from = tiprowcompare::FromForCount(RangeTo, n);
    if (from >= 1 && from <= cmbVon->count())
        cmbVon->setCurrentIndex(from - 1);
    CountDrawRange();
}

QString TippsVergleichen2::ChooseTipFolder()
{
    return vergleichsfenster::BrowseTipFolder();
}

void TippsVergleichen2::ChangeTipFolder()
{
    const QString pick = vergleichsfenster::ChooseFolderInTipFolder();
    if (pick.isEmpty())
        return;  // cancelled: the folder stays
    setFileListFolder(pick);
    File1->setEnabled(File1->ListCount() > 0);
    StatusBar1->SetText(5, "Tipp-Ordner: " + File1->Path());
}

void TippsVergleichen2::SetPseudoMode()
{
    const bool on = chkPseudo->isChecked();
    for (QCheckBox* c : {chkOnlyOne, chkEinzelauswertung}) {
        c->setEnabled(on);
        if (!on)
            c->setChecked(false);
    }
    picOptions->setVisible(!on);
    framePseudo->setVisible(on);
    if (!on) {
        StatusBar1->SetText(6, "");
        StatusBar1->SetWidth(6, 1440);
    } else if (pseudo_ && !IsBusy()) {
        pseudo_->Load({});
    }
}

// ---------------------------------------------------------------- keys

bool TippsVergleichen2::drawFieldKey(QComboBox* field, QEvent* event)
{
    bool completed = false;
    const bool eaten = vergleichsfenster::PeriodKey(field, field == cmbVon ? "cmbVON" : "cmbBIS", event, true, completed);
    if (completed)
        CountDrawRange();
    return eaten;
}

bool TippsVergleichen2::eventFilter(QObject* watched, QEvent* event)
{
    const auto type = event->type();
    if (type == QEvent::KeyRelease && static_cast<QKeyEvent*>(event)->key() == Qt::Key_S && Tips.Rows() > 1 &&
        isAncestorOf(qobject_cast<QWidget*>(watched)) && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        PicSelectOptions->show();
        PicSelectOptions->raise();
    }
    if (type != QEvent::KeyPress && type != QEvent::KeyRelease && type != QEvent::FocusIn)
        return ui::Form::eventFilter(watched, event);
    for (QComboBox* c : {cmbVon, cmbBis})
        if (watched == c->lineEdit()) {
            if (type == QEvent::FocusIn) {
                modComboLoader::SelectAllText(c);
                return false;
            }
            return drawFieldKey(c, event);
        }
    if (watched == txtAnzZhg && type == QEvent::KeyRelease) {
        RangeFromCount();
        return false;
    }
    ui::Grid* grid = watched == Grid1->View() ? Grid1 : watched == Grid2->View() ? Grid2 : nullptr;
    if (grid && type == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        if (k->key() == Qt::Key_End || k->key() == Qt::Key_Home) {
            const int r = k->key() == Qt::Key_End ? grid->Rows() : 1;
            if (r >= 1) {
                grid->SetCurrentCell(r, std::max(1, grid->CurrentCol()));
                grid->ScrollToRow(r);
            }
            return true;
        }
        // type-ahead over the tip numbers; the view's own search would ask
        // for every row of a virtual grid
        const QString t = k->text();
        if (grid == Grid1 && t.size() == 1 && t[0].isPrint() && !(k->modifiers() & Qt::ControlModifier)) {
            const qint64 now = QDateTime::currentMSecsSinceEpoch();
            if (now - searchAt_ > 1000)
                search_.clear();
            searchAt_ = now;
            search_ += t;
            const int32_t r = Tips.FindTipNumber(search_.toStdString(), std::max(1, Grid1->CurrentRow()));
            if (r > 0) {
                Grid1->SetCurrentCell(r, 1);
                Grid1->ScrollToRow(r);
            }
            return true;
        }
    }
    return ui::Form::eventFilter(watched, event);
}

void TippsVergleichen2::setPanel(int panel, const QString& text, int twipsPerChar)
{
    StatusBar1->SetText(panel, text);
    if (twipsPerChar > 0)
        StatusBar1->SetWidth(panel, (static_cast<int>(text.size()) + 2) * twipsPerChar);
}

void ShowTippsVergleichen2()
{
    TippsVergleichen2 form;
    ui::ToolHost::showModal(form);
}

} // namespace analysis
