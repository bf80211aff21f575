#include "app/frmMain.h"
#include "platform/FileAt.h"

#include "app/frmHilfe.h"
#include "core/FileErrorBox.h"
#include "core/Lotterie.h"
#include "core/Zahlnotation.h"

#include "app/ModPositionSave.h"
#include "app/modMain.h"
#include "app/modSprache.h"
#include "core/Globals.h"
#include "core/StatusHook.h"
#include "core/modGetID.h"
#include "core/modSevMsgbox.h"
#include "core/modSubroutinen.h"
#include "core/MadeFiles.h"
#include "filters/modGetFilterFile.h"
#include "generators/formTippeditor.h"
#include "platform/Paths.h"
#include "platform/Turning.h"
#include "platform/Twips.h"
#include "slips/FormResourceWriter.h"

#include "platform/ui/TextBox.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TabOrder.h"
#include "platform/ui/ToolHost.h"
#include "platform/ui/modXPIcon.h"
#include "platform/ui/ToolPlacement.h"
#include "platform/ui/WaitCursor.h"
#include "tiplist/Document.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <filesystem>

namespace {
frmMain* gInstance = nullptr;

int tw(int pixels) { return Twips::FromPixels(pixels); }
int px(int twips) { return Twips::ToPixels(twips); }
// The smallest normal window, 800 x 600 twips, in whole pixels (rounded up so
// that it is never less).
QSize minimumWindow() { return {(800 + Twips::kPerPixel - 1) / Twips::kPerPixel, (600 + Twips::kPerPixel - 1) / Twips::kPerPixel}; }

// Activation, deactivation, layout and shut-down go on with the next step
// whatever one step does.
template <typename F>
void ignoringErrors(F&& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        qWarning("main window step failed: %s", FileErrorBox::Text(e).c_str());
    } catch (...) {
        qWarning("main window step failed");
    }
}

// The start view's picture is hidden while a view lies over it, so that it
// never shows through a view's see-through title line.
class frmMainPictureBehindViews : public QObject {
public:
    frmMainPictureBehindViews(QWidget* picture, std::vector<QWidget*> views)
        : QObject(picture), picture_(picture), views_(std::move(views))
    {
        for (QWidget* v : views_)
            v->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        // to its parent: a view shown while the window is not gets no Show
        if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent) {
            bool covered = false;
            for (const QWidget* v : views_)
                covered = covered || !v->isHidden();
            picture_->setVisible(!covered);
        }
        return false;
    }

private:
    QWidget* picture_;
    std::vector<QWidget*> views_;
};

std::string blanksRemoved(const std::string& s)
{
    std::string r;
    for (char c : s)
        if (c != ' ')
            r += c;
    return r;
}

// "True"/"False" or a number (not 0 = True); nullopt when neither.
std::optional<bool> toBoolean(const std::string& s)
{
    std::string t = platform::ToLowerAscii(blanksRemoved(s));
    if (t == "true" || t == "wahr")
        return true;
    if (t == "false" || t == "falsch")
        return false;
    if (t.empty())
        return std::nullopt;
    const auto v = zahlnotation::LeseC(t);
    if (!v)
        return std::nullopt;
    return *v != 0;
}

// The hourglass Qt-free passes ask for, nested ones included: one wait
// cursor from the first request to the last one taken back.
void frmMainModuleHourglass(bool busy)
{
    static ui::WaitCursor cursor;
    static int depth = 0;
    depth = std::max(0, depth + (busy ? 1 : -1));
    cursor.set(depth > 0);
}

long long fileLength(const std::string& path)
{
    const platform::FileAt at = platform::WhatLiesAt(path);
    return at.kind != platform::FileKind::Regular ? -1 : static_cast<long long>(at.size);
}

// The filter values built as the check or the start found due: its notices
// first (the layout's closes by itself), then the build and its failure.
void filterWerteBauen(const std::optional<modGetFilterFile::Neubau>& neubau)
{
    if (!neubau)
        return;
    constexpr const char* kProgramm = "TIRVO2022";
    if (!neubau->unlesbar.empty()) {
        modSevMsgbox::ShowMsgBox(neubau->unlesbar, modSevMsgbox::vbCritical, kProgramm);
        return;
    }
    if (!neubau->neuerFilter.empty())
        modSevMsgbox::ShowMsgBox(neubau->neuerFilter, modSevMsgbox::vbInformation, modGetFilterFile::kNeuerFilterTitel);
    if (!neubau->layout.empty()) {
        modSevMsgbox::MsgBoxExtras extras;
        extras.closeAfter = 10;
        modSevMsgbox::ShowMsgBox(neubau->layout, modSevMsgbox::vbInformation, kProgramm, extras);
    }
    if (const auto fehler = modGetFilterFile::RebuildLayoutFilters())
        modSevMsgbox::ShowMsgBox(*fehler, modSevMsgbox::vbCritical, kProgramm);
}
} // namespace

frmMain::frmMain(const std::string& commandLine, QWidget* parent, std::span<const actions::Row> actions)
    : QMainWindow(parent), commandLine_(commandLine)
{
    gInstance = this;
    setObjectName("frmMain");
    setWindowTitle(QString::fromStdString(modMain::ExeName()));
    setMinimumSize(minimumWindow());
    CreateControls();
    mMenus = new MenuController(*this, *this, actions, Coolbar1);
    BuildMenus();
    ui::KeepTextsFitting(this);
    ui::KeepTabOrder(this);
    WireFilter();
    // key preview: the window sees every key before its controls
    qApp->installEventFilter(this);
    // F1 in every other window of the program
    InstallHelpKey();
    ui::ToolHost::SetHooks({[this] { Form_Deactivate(); }, [this] { Form_Activate(); }, this});
    modMain::SetChildAreaSource([this] { return ChildAreaMeasures(); });
    // a pass on a helper thread tells the window on its own thread
    mDocumentObserver = tiplist::Document::Instance().Observe(
        [this](const tiplist::Document::Notice& n) { platform::InWindow([&] { DocumentChanged(n); }); });
    // long runs of the Qt-free parts report here
    StatusHook::SetPanelTextHook([this](int panel, const std::string& text) {
        StatusBar1->SetText(panel, QString::fromStdString(text));
        StatusBar1->repaint();
    });
    StatusHook::SetHourglassHook(&frmMainModuleHourglass);
}

frmMain::~frmMain()
{
    tiplist::Document::Instance().StopObserving(mDocumentObserver);
    if (gInstance == this) {
        gInstance = nullptr;
        ui::ToolHost::SetHooks({});
        modMain::SetChildAreaSource({});
        StatusHook::SetPanelTextHook({});
        StatusHook::SetHourglassHook({});
    }
}

// The controls of every view exist from the start; each view shows its own.
void frmMain::CreateControls()
{
    auto* central = new QWidget(this);
    central->setObjectName("frmMainClient");
    setCentralWidget(central);
    Coolbar1 = ui::Named(new ui::Coolbar(central), "Coolbar1");
    StatusBar1 = ui::Named(new ui::StatusBar(central), "StatusBar1");
    Image1 = ui::Named(new QLabel(central), "Image1");
    // the start view shows the program's own picture
    Image1->setPixmap(modXPIcon::ProgramIcon().pixmap(256, 256));
    Image1->adjustSize();
    lblLotterie = ui::Named(new QLabel(central), "lblLotterie");
    lblLotterie->setFont(QFont("Arial"));
    mTips = new TipGridView(this, central);
    txtLog = ui::Named(new ui::TextBox(central), "txtLog");
    txtLog->setFont(QFont("Courier New"));
    mZiehungen = new DrawsPanel(*this, *this, central, Coolbar1, StatusBar1);
    txtLog->hide();
    std::vector<QWidget*> views{mTips->Grid(), txtLog};
    if (auto* draws = central->findChild<QWidget*>("ZQGrid"))
        views.push_back(draws);
    new frmMainPictureBehindViews(Image1, views);
}

void frmMain::Form_Load()
{
    loadWindow();
    loadLanguage();
    loadDraws();
    const bool restart = loadFilterValues();
    finishLoad(restart);
}

// The start log, the icon, the recent files, the menus and the window's place.
void frmMain::loadWindow()
{
    using modMain::WriteStartLog;
    // 1
    modMain::OpenStartLog(true);
    WriteStartLog("");
    WriteStartLog("Lade Hauptformular");
    // 2
    mAppName = modMain::ExeName();
    mRecentSection = "RecentFiles";
    // 3
    mTips->Grid()->hide();
    mZiehungen->Hide();
    mTips->Tippwahl()->hide();
    // 4
    WriteStartLog("erzeuge Programm-Icon");
    modXPIcon::SetFormIcon(this, "A00");
    WriteStartLog("Programm-Icon erzeugt");
    // 5
    WriteStartLog("erzeuge Recent-Menue");
    LoadRecentFiles(mRecentSection);
    WriteStartLog("Recent-Menue erzeugt");
    // 6
    WriteStartLog("schalte Anzeige um");
    ShowMenus(false);
    WriteStartLog("Umschaltung erfolgt");
    // 7
    WriteStartLog("maximiere Anzeige");
    ui::FillWorkArea(this);
    if (ModPositionSave::RestoreFensterposition(this))
        mMenus->SetToolbarSize(1);
    WriteStartLog("Anzeige maximiert");
}

// The language of the INI, shown.
void frmMain::loadLanguage()
{
    using modMain::WriteStartLog;
    // 9
    WriteStartLog("ermittle Sprache aus der INI");
    std::string s = modSubroutinen::ReadIni("ALLGEMEIN", "Sprache", "", gHauptIni, 1024);
    int index = modSprache::ReadSprache();
    if (index < 0 || index > 2)
        index = 0; // no such language: German
    WriteStartLog("stelle Sprache " + s + " ein");
    // the click itself, also for an item the menu shows disabled
    smnuSprache_Click(index);
    WriteStartLog("initialisiere Sprache");
    modSprache::CreateSprachbibliothek(index);
    WriteStartLog("Sprache initalisiert");
    WriteStartLog("Aufruf der Sprachanzeige");
    modSprache::ApplySprache();
    WriteStartLog("Sprache wird angezeigt");
}

// The tool bar, the title, and the window shown with its draws.
void frmMain::loadDraws()
{
    using modMain::WriteStartLog;
    // 10
    WriteStartLog("lese Toolbar-Einstellung aus INI");
    // 11
    ApplyToolbarSettings();
    WriteStartLog("Toolbar wurde eingestellt");
    // 12
    setWindowTitle(QString::fromStdString(modSubroutinen::BuildCaption(platform::ToUpperAscii(gLotterie))));
    // 13
    gZiehungKurzLaenge = lotterie::Aktuell() == lotterie::Lotterie::Eurojackpot ? 4 : 5;
    // 14
    show();
    WriteStartLog("Hauptform wird angezeit");
    WriteStartLog("Statusbar wird aktualisiert");
    // 15
    modGetID::BuildIdNrTabelle(5, 50);
    // 16
    ShowLastZiehung();
    // 17
    WriteStartLog("Ziehungen werden geladen");
    mZiehungen->Load(false);
}

// The filter values, and at a first start the slip chosen; true when that
// choice asks for a new run.
bool frmMain::loadFilterValues()
{
    using modMain::WriteStartLog;
    // 18: the filter values follow the slip's number field; without a slip
    // (a first start) they are made once it is chosen, in step 22, so the
    // work and its notices come in one go and in their order
    const bool ohneSchein = gSpielscheinTyp.empty();
    auto filterDateiErzeugen = [] {
        if (platform::WhatLiesAt(modGetFilterFile::FilterDateiPfad()).error != 0) {
            WriteStartLog("erzeuge Filterflag-Datei");
            filterWerteBauen(modGetFilterFile::LayoutNeubau());
        }
    };
    if (!ohneSchein)
        filterDateiErzeugen();
    // 19
    mTips->Grid()->hide();
    mTips->Tippwahl()->setVisible(mTips->Grid()->isVisible());
    // 20
    modSprache::ApplySprache();
    // 21
    show();
    // 22
    bool restart = false;
    if (ohneSchein) {
        WriteStartLog("zeige Optionen-Dialog");
        mOptionenBeimLaden = true;
        restart = ShowFormResourceWriter(this, true);
        mOptionenBeimLaden = false;
        filterDateiErzeugen();
        // a file made for another slip's number field follows the chosen one
        // now, before the load ends and a restart may come
        ignoringErrors([&] { filterWerteBauen(modGetFilterFile::CheckFilterVersion(15, 1)); });
    }
    return restart;
}

// A list named on the command line, the start log closed, the command words.
void frmMain::finishLoad(bool restart)
{
    using modMain::WriteStartLog;
    // 23
    if (platform::HasExtension(commandLine_, ".qxt")) {
        WriteStartLog("Tippliste wird geöffnet");
        OpenTipplisteFromCommand(commandLine_);
    }
    // 24
    WriteStartLog("Hauptform erfolgreich geladen");
    WriteStartLog("");
    modMain::CloseStartLog();
    // 25
    if (commandLine_ == "MASTER")
        MenuAction(actions::Act::ConvertZhgFile)->setVisible(true);
    // 26
    mTips->Shorten()->setText("Tippliste kürzen");
    mTips->Shorten()->setProperty("Tag", mTips->Shorten()->text());
    // 27
    if (platform::ToUpperAscii(commandLine_) == "MKDIAG")
        formTippeditor::Diagonalsystem_erzeugen("MKDIAG");
    // a slip type chosen at the first start takes effect in a new run, once
    // this one is fully up
    if (restart)
        QTimer::singleShot(0, [] { modMain::RestartProgram(); });
}

void frmMain::Form_Activate()
{
    ignoringErrors([&] { ShowMakroPanel(); });
    // the load makes the filter values itself once the first start's options close
    if (!mOptionenBeimLaden)
        ignoringErrors([&] { filterWerteBauen(modGetFilterFile::CheckFilterVersion(15, 1)); });
    // an open, non-empty list comes back as its tip rows
    ignoringErrors([&] {
        const std::string& list = tiplist::Document::Instance().Path();
        if (!blanksRemoved(list).empty() && fileLength(list) > 0) {
            SetupGrid1(list);
            RebindRows(tiplist::Document::Counts::Unknown);
            mnuTippreihen_Click();
        }
    });
    ignoringErrors([&] {
        modMain::CalcChildArea();
        UpdateToolbarState();
    });
    ignoringErrors([&] {
        QAction* item = MenuAction(actions::Act::GewinnzahlenHervorheben);
        auto v = toBoolean(modSubroutinen::ReadIni("ANZEIGE", "Gewinnzahlen_hervorheben", "", gHauptIni, 1024));
        if (item && v)
            item->setChecked(*v);
        mTips->SetHighlight(item && item->isChecked());
    });
}

void frmMain::Form_Deactivate()
{
    // the grid keeps showing the list under a tool window: a rewrite lets go
    // of the list's file itself (Document::Replace), and the activation binds
    // whatever the tool window left, at the place shown now when it is the
    // same list
    ignoringErrors([&] {
        const std::string& list = tiplist::Document::Instance().Path();
        if (mTips->Grid()->Rows() > 0 && !blanksRemoved(list).empty())
            mTips->RememberPlace(list);
    });
    ignoringErrors([&] { modMain::CalcChildArea(); });
}

void frmMain::Form_QueryUnload(bool&) {}

void frmMain::Form_Unload(bool&)
{
    ignoringErrors([&] { ModPositionSave::SaveFensterposition(this); });
    ignoringErrors([&] { modSprache::ReleaseSprachbibliothek(); });
    // the open list's file is let go before its base file is replaced, once
    // a change a stopped run left is in it
    ignoringErrors([&] {
        tiplist::Document::Instance().FinishPending();
        tiplist::Document::Instance().Unbind();
        modMain::RestoreBasefile();
    });
    ignoringErrors([&] {
        mTips->Grid()->Clear();
        mZiehungen->Clear();
    });
    ignoringErrors([&] { ui::Form::UnloadAll(); });
    // the one sweep at the end, once every window let go of its work lists:
    // the hidden scratch of runs (the forecast's samples and results) and
    // what a run left, by the note alone, then the tip folder
    ignoringErrors([&] { CleanTippOrdner(); });
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // the unload is never refused
    bool cancel = false;
    Form_QueryUnload(cancel);
    cancel = false;
    Form_Unload(cancel);
    e->accept();
}

void frmMain::resizeEvent(QResizeEvent* e)
{
    QMainWindow::resizeEvent(e);
    Form_Resize();
}

bool frmMain::MenuBarShown() const
{
    if (const QMenu* datei = mMenus->Menu(actions::Place::Datei))
        return datei->menuAction()->isVisible();
    return menuBar()->isVisible();
}

modMain::ChildAreaInput frmMain::ChildAreaMeasures() const
{
    modMain::ChildAreaInput in;
    QWidget* client = centralWidget();
    in.scaleWidth = tw(client->width());
    in.scaleHeight = tw(client->height());
    in.coolbarTop = tw(Coolbar1->y());
    in.coolbarHeight = tw(Coolbar1->height());
    in.statusBarHeight = tw(StatusBar1->height());
    in.top = tw(frameGeometry().top());
    in.left = tw(frameGeometry().left());
    in.menuBarVisible = MenuBarShown();
    return in;
}

void frmMain::Form_Resize()
{
    if (isMinimized())
        return;
    QWidget* client = centralWidget();
    const int innerW = tw(client->width());
    const int innerH = tw(client->height());
    // tool bar and status bar keep to the top and the bottom edge
    ignoringErrors([&] {
        Coolbar1->setGeometry(0, 0, client->width(), Coolbar1->height());
        StatusBar1->setGeometry(0, client->height() - StatusBar1->height(), client->width(), StatusBar1->height());
    });
    const int cbH = tw(Coolbar1->height());
    const int sbH = tw(StatusBar1->height());
    const int L = 60;
    const int T = cbH + 60;
    const int H = innerH - (sbH + cbH + 120);
    const int W = innerW - 120;
    auto place = [](QWidget* w, int left, int top, int width, int height) {
        w->setGeometry(px(left), px(top), std::max(0, px(width)), std::max(0, px(height)));
    };
    ignoringErrors([&] {
        place(mTips->Grid(), L, T, W - (tw(mTips->Tippwahl()->width()) + 60), H);
        QFont f("Verdana");
        f.setPointSize(9);
        mTips->Grid()->setFont(f);
    });
    ignoringErrors([&] { mZiehungen->Resize(L, T, W, H, innerW, innerH, sbH); });
    ignoringErrors([&] { place(txtLog, L, T, W, H); });
    // as low as the grids' top, so that a grid covers the picture whole
    ignoringErrors([&] { Image1->move(px((innerW - tw(Image1->width())) / 2), px(T)); });
    ignoringErrors([&] {
        lblLotterie->setText(lotterie::Aktuell() == lotterie::Lotterie::Eurojackpot ? QString() : QString::fromStdString(gLotterie));
        lblLotterie->adjustSize();
        // under the picture, which is taller than the place the label once had
        lblLotterie->move(px((innerW - tw(lblLotterie->width())) / 2 + 50),
                          std::max(px(T + 1050), Image1->y() + Image1->height() + px(60)));
    });
    ignoringErrors([&] {
        mTips->Tippwahl()->setGeometry(px(innerW - (tw(mTips->Tippwahl()->width()) + 60)), mTips->Grid()->y(), mTips->Tippwahl()->width(),
                                 std::max(0, px(tw(mTips->Grid()->height()) - 500)));
    });
    ignoringErrors([&] {
        mTips->Shorten()->setGeometry(mTips->Tippwahl()->x(), px(tw(mTips->Tippwahl()->y()) + tw(mTips->Tippwahl()->height()) + 60),
                                mTips->Tippwahl()->width(), mTips->Shorten()->height());
        // the macro run's stop stands over the shortening, which waits meanwhile
        mTips->Stop()->setGeometry(mTips->Shorten()->geometry());
    });
    if (!isMinimized() && !isMaximized()) {
        QSize s = size();
        QSize min = minimumWindow();
        if (s.width() < min.width() || s.height() < min.height())
            resize(s.expandedTo(min));
    }
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    // the menu bar shown or hidden changes the client area, not the window
    if (e->type() == QEvent::Resize && watched == centralWidget()) {
        Form_Resize();
        return QMainWindow::eventFilter(watched, e);
    }
    auto* w = qobject_cast<QWidget*>(watched);
    if (!w || w->window() != this || QApplication::activeModalWidget())
        return QMainWindow::eventFilter(watched, e);
    // Alt toggles the bar when it comes alone, at its release: Alt held for a
    // menu letter leaves the bar as it is
    if (mLoneAlt.Take(e) && !mBeenden && mTips->Grid()->isVisible()) {
        ShowMenus(!MenuBarShown());
        return true;
    }
    if (mZiehungen->PreviewEvent(e))
        return true;
    if (e->type() != QEvent::KeyPress)
        return QMainWindow::eventFilter(watched, e);
    auto* k = static_cast<QKeyEvent*>(e);
    if (HandleKeyDown(k->key(), k->modifiers()))
        return true;
    return QMainWindow::eventFilter(watched, e);
}

bool frmMain::focusNextPrevChild(bool next)
{
    return ui::FocusNextByPosition(this, next) || QMainWindow::focusNextPrevChild(next);
}

// True when the key goes no further.
bool frmMain::HandleKeyDown(int key, Qt::KeyboardModifiers)
{
    if (mBeenden)
        return true;
    switch (key) {
    case Qt::Key_F1:
        // the help, as the "?" menu gives it; the key goes no further
        if (QAction* help = MenuAction(actions::Act::Hilfe); help && help->isEnabled())
            help->trigger();
        return true;
    case Qt::Key_Escape:
        // a macro run stops; else an open paste box closes first
        if (mMakroRun) {
            mMakroRun->Stop();
            MakroStopSaid();
        } else if (mZiehungen->PasteBoxShown())
            mZiehungen->ShowPasteBox(false);
        else
            ShowMenus(!MenuBarShown());
        return true;
    default:
        break;
    }
    if (mTips->Grid()->isVisible()) {
        switch (key) {
        case Qt::Key_Alt:
            // its release decides (the event filter)
            return true;
        case Qt::Key_Home:
        case Qt::Key_End:
            // the first or the last row becomes current, as in the draws view
            if (mTips->Grid()->Rows() > 0)
                mTips->Grid()->SetCurrentCell(key == Qt::Key_End ? mTips->Grid()->Rows() : 1, std::max(1, mTips->Grid()->CurrentCol()));
            return true;
        default:
            break;
        }
    }
    if (const auto handled = mZiehungen->PreviewKey(key))
        return *handled;
    return false;
}
