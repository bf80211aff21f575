// The windows on a laptop screen (1366 x 768) and a desktop screen
// (1920 x 1080): each opens inside the work area with its title bar, no
// control lies under a sibling or outside its window, no text (label,
// button, check box, header, status panel, title) is wider than its room,
// every tip shown at its control lies on the screen, and Tab runs through it
// as one reads it.
// The offscreen screen size is fixed when a process starts, so each size
// runs this program once more with that screen.
#include "EmptyArea.h"
#include "WindowControls.h"
#include "GraphLabels.h"
#include "MainControls.h"
#include "OpenList.h"
#include "RealDraws.h"
#include "TabWalk.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "analysis/Analyse.h"
#include "analysis/FormGEWINNE.h"
#include "analysis/FormWMQ.h"
#include "analysis/TopFlop.h"
#include "analysis/Trefferbilanz.h"
#include "analysis/ZahlenFinder.h"
#include "analysis/distribution/ZahlenImTipp.h"
#include "analysis/distribution/ZahlenImTippVergleichen.h"
#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "analysis/tiprowcompare/TippsVergleichen2.h"
#include "analysis/Ziehungsverlauf.h"
#include "analysis/frmInfoGrid.h"
#include "analysis/tiprowcompare/FormDIALOG.h"
#include "app/frmMain.h"
#include "core/Globals.h"
#include "core/Lotterie.h"
#include "core/modLAND.h"
#include "draws/FormCovertZhgFile.h"
#include "draws/FormDialogNeueZiehung.h"
#include "ProgramWindows.h"
#include "filters/dialogs/F30.h"
#include "filters/dialogs/FilterDialogTable.h"
#include "filters/dialogs/frmBereichsDialog.h"
#include "filters/dialogs/frmFilterDialog.h"
#include "filters/frmFilterFlags.h"
#include "filters/frmINFO.h"
#include "filters/frmMakro.h"
#include "filters/zusatz/ZF01.h"
#include "filters/zusatz/ZF02.h"
#include "filters/zusatz/ZF03.h"
#include "filters/zusatz/ZF04.h"
#include "filters/zusatz/ZF05.h"
#include "filters/zusatz/ZF06.h"
#include "filters/zusatz/ZF07.h"
#include "filters/zusatz/ZF08.h"
#include "generators/FormGruppen.h"
#include "generators/FormSternEditor.h"
#include "generators/frmGleichverteilung.h"
#include "generators/FormVORGABETIPP.h"
#include "generators/formTippeditor.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/ui/Coolbar.h"
#include "platform/ui/clsToolTipDeluxe.h"
#include "platform/ui/FileList.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/Form.h"
#include "platform/ui/Graph.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ToolTipWrap.h"
#include "slips/FormResourceWriter.h"
#include "tiplist/Document.h"
#include "slips/PrintPreviewQX.h"
#include "systems/Systemauswahl.h"
#include "systems/formLottoGarantie.h"
#include "tiplist/FormScheinNrVergabe.h"
#include "tiplist/FormTipplisteDruckvorschau.h"
#include "tools/FormImpExp.h"
#include "tools/TippAnalyser.h"
#include "tools/Tippextraktor.h"
#include "tools/frmSpieleVerbinden.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionViewItem>
#include <QTimer>
#include <QToolTip>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QTextDocument>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>

namespace test_Layout_cases {
namespace fs = std::filesystem;
using platform::modal::TestResponder;

namespace {

const char* const kLayoutScreenVar = "TIRVO_LAYOUT_SCREEN";
// A folder for pictures of the windows as looked at (for the README).
const char* const kLayoutShotsVar = "TIRVO_LAYOUT_SHOTS";

// Lets queued layout and chart work run, as the first paint would.
void layoutSettle()
{
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 50)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// step 0 is the window as opened, then each view a step shows
void layoutShot(QWidget* window, int step = 0)
{
    const char* folder = std::getenv(kLayoutShotsVar);
    if (!folder || !*folder)
        return;
    const QString size = QString::fromUtf8(std::getenv(kLayoutScreenVar));
    const QString name = window->objectName() + (step > 0 ? QString("-%1").arg(step) : QString());
    window->grab().save(QString("%1/%2-%3.png").arg(QString::fromUtf8(folder), name, size));
}

std::string layoutName(const QWidget* w)
{
    std::string path;
    for (const QWidget* p = w; p && !p->isWindow(); p = p->parentWidget())
        if (!p->objectName().isEmpty())
            path = p->objectName().toStdString() + (path.empty() ? "" : "/" + path);
    return path.empty() ? std::string(w->metaObject()->className()) : path;
}

bool layoutOwnControl(const QWidget* w)
{
    const QString n = w->objectName();
    return !n.isEmpty() && !n.startsWith("qt_");
}

// A child of a scrolled area or a chart lies where its owner puts it.
bool layoutInsideComposite(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || qobject_cast<const ui::Graph*>(p))
            return true;
    return false;
}

QString layoutPlainText(const QString& text)
{
    QString t = text;
    // a mnemonic's marker takes no room; "&&" shows one ampersand
    t.replace("&&", "\x01");
    t.remove('&');
    t.replace("\x01", "&");
    return t;
}

int layoutTextWidth(const QFontMetrics& m, const QString& text)
{
    int widest = 0;
    for (const QString& line : layoutPlainText(text).split(QRegularExpression("\r\n|\n|\r")))
        widest = std::max(widest, m.horizontalAdvance(line));
    return widest;
}

const ui::Grid* layoutGridOf(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (auto* g = qobject_cast<const ui::Grid*>(p))
            return g;
    return nullptr;
}

bool layoutInSplitter(const QWidget* w)
{
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (p->inherits("QSplitter"))
            return true;
    return false;
}

// Overlaps a window was built with: one control shown over the other by
// its buttons.
struct LayoutDesignedOverlap {
    const char* window;
    const char* a;
    const char* b;
};
const LayoutDesignedOverlap kLayoutDesignedOverlaps[] = {
    {"ZahlenImTippVergleichen", "Grid1", "Grid2"},
    // the note over the chart goes at a click into it
    {"ZF08", "Graph1", "InfoText"},
};

bool layoutDesignedOverlap(const QWidget* window, const QWidget* a, const QWidget* b)
{
    for (const auto& d : kLayoutDesignedOverlaps)
        if (window->objectName() == d.window &&
            ((a->objectName() == d.a && b->objectName() == d.b) || (a->objectName() == d.b && b->objectName() == d.a)))
            return true;
    // a bare strip or frame that holds the other, a picture in the background
    for (auto [outer, inner] : {std::pair{a, b}, std::pair{b, a}}) {
        const bool bare = !outer->inherits("QAbstractButton") && !outer->inherits("QLabel") &&
                          !outer->inherits("QAbstractScrollArea") && !outer->inherits("ui::Graph");
        if (bare && outer->geometry().contains(inner->geometry()))
            return true;
        if (auto* l = qobject_cast<const QLabel*>(outer); l && l->text().isEmpty())
            return true;
    }
    return false;
}

// A file list's entries whose names do not show whole: a name cut without
// its middle given up and its whole shown on the pointer is one the user
// cannot tell from its neighbours ("EurojackpotZiehungsd…").
std::vector<std::string> layoutFileListFindings(const ui::FileList* list)
{
    std::vector<std::string> out;
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int r = 0; r < list->count(); ++r) {
        const QModelIndex index = list->model()->index(r, 0);
        const QRect place = list->visualRect(index);
        if (!place.intersects(list->viewport()->rect()))
            continue;
        QStyleOptionViewItem opt;
        opt.initFrom(list);
        opt.rect = place;
        opt.font = list->font();
        opt.text = list->List(r);
        opt.features = QStyleOptionViewItem::HasDisplay;
        const QRect text = list->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, list);
        const int room = text.intersected(list->viewport()->rect()).width() - 2 * margin;
        if (QFontMetrics(list->font()).horizontalAdvance(list->List(r)) <= room)
            continue;
        // cut: only in the middle, with the whole name on the pointer (the
        // last tip gone at once first: hideText waits a moment)
        for (QWidget* shown : QApplication::topLevelWidgets())
            if (shown->objectName() == "qtooltip_label")
                shown->hide();
        QHelpEvent tip(QEvent::ToolTip, place.center(), list->viewport()->mapToGlobal(place.center()));
        QApplication::sendEvent(list->viewport(), &tip);
        const bool whole = list->textElideMode() == Qt::ElideMiddle && QToolTip::text() == list->List(r);
        QToolTip::hideText();
        if (!whole)
            out.push_back("entry \"" + list->List(r).toStdString() + "\" cut to " + std::to_string(room) + " of " +
                          std::to_string(QFontMetrics(list->font()).horizontalAdvance(list->List(r))) + " pixels");
    }
    return out;
}

// What is wrong with the window as shown, one line each.
std::vector<std::string> LayoutFindings(QWidget* window)
{
    std::vector<std::string> out;
    const std::string win = window->objectName().toStdString();
    auto tell = [&](const QWidget* w, const std::string& what) { out.push_back(win + ": " + layoutName(w) + " " + what); };

    // inside the work area with its frame
    const QRect area = window->screen()->availableGeometry();
    if (!area.contains(window->frameGeometry()))
        out.push_back(win + ": window " + std::to_string(window->frameGeometry().width()) + "x" +
                      std::to_string(window->frameGeometry().height()) + " at " +
                      std::to_string(window->frameGeometry().x()) + "," + std::to_string(window->frameGeometry().y()) +
                      " leaves the work area");
    // a tool window has its frame: a title bar to move it by and a close box
    if (window->windowFlags().testFlag(Qt::FramelessWindowHint))
        out.push_back(win + ": window has no frame");
    // the title, with room for the frame's buttons
    const QFontMetrics titleMetrics(QApplication::font("QMdiSubWindowTitleBar"));
    if (titleMetrics.horizontalAdvance(window->windowTitle()) + 120 > window->width())
        out.push_back(win + ": title \"" + window->windowTitle().toStdString() + "\" wider than the window");

    const auto widgets = window->findChildren<QWidget*>();
    for (QWidget* w : widgets) {
        if (!w->isVisible() || w->isWindow() || w->window() != window)
            continue;
        QWidget* parent = w->parentWidget();
        const bool own = layoutOwnControl(w) && !layoutInsideComposite(w);
        if (own && layoutOwnControl(parent) && !parent->rect().contains(w->geometry()))
            tell(w, "lies outside its container " + layoutName(parent));
        if (own && parent) {
            for (QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
                if (s == w || !s->isVisible() || s->isWindow() || !layoutOwnControl(s) || s->objectName() <= w->objectName())
                    continue;
                const QRect both = w->geometry().intersected(s->geometry());
                if (both.width() > 2 && both.height() > 2 && !layoutDesignedOverlap(window, w, s))
                    tell(w, "overlaps " + layoutName(s));
            }
        }
        // texts wider than their room (what the parent cuts off included)
        const QFontMetrics m(w->font());
        const int cut = parent ? std::max(0, w->geometry().right() - (parent->width() - 1)) : 0;
        if (auto* l = qobject_cast<QLabel*>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()) || l->width() <= 0)
                continue;
            if (layoutTextWidth(m, l->text()) > l->contentsRect().width() - cut + 1)
                tell(w, "text \"" + l->text().toStdString() + "\" wider than its room");
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            // a key with neither caption nor picture says nothing (but the
            // number choice's row and column keys, which stand at the very
            // row or column of the tableau they pick)
            const bool tableauKey = win == "Systemauswahl" && (b->objectName().startsWith("btnROW") ||
                                                                b->objectName().startsWith("btnCOL"));
            if (own && !tableauKey && qobject_cast<QPushButton*>(b) && b->text().isEmpty() && b->icon().isNull())
                tell(w, "is a key without caption or picture");
            if (b->text().isEmpty() || !b->icon().isNull())
                continue;
            int room = b->width() - cut;
            if (qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b))
                room -= b->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                        b->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b);
            else
                room -= 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) / 2 + 4;
            if (layoutTextWidth(m, b->text()) > room)
                tell(w, "caption \"" + b->text().toStdString() + "\" wider than its room");
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            if (c->currentText().isEmpty())
                continue;
            int field = 0;
            if (c->lineEdit()) {
                // the edit line keeps a margin of 2 on each side
                field = c->lineEdit()->contentsRect().width() - 4;
            } else {
                QStyleOptionComboBox opt;
                opt.initFrom(c);
                opt.frame = true;
                opt.rect = c->rect();
                field = c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c).width();
            }
            // an edit line shows whichever entry is chosen: the widest one
            // must fit as the shown one does
            QString widest = c->currentText();
            for (int i = 0; c->lineEdit() && i < c->count(); ++i)
                if (m.horizontalAdvance(c->itemText(i)) > m.horizontalAdvance(widest))
                    widest = c->itemText(i);
            if (m.horizontalAdvance(widest) > field + 1)
                tell(w, "shows \"" + widest.toStdString() + "\" wider than its field");
        } else if (auto* f = dynamic_cast<ui::FileList*>(w)) {
            for (const std::string& finding : layoutFileListFindings(f))
                tell(w, finding);
        } else if (auto* g = qobject_cast<ui::Graph*>(w)) {
            // tick labels cut, repeated or one over the other
            for (const std::string& f : testenv::GraphLabelFindings(*g))
                out.push_back(win + ": " + f);
        } else if (auto* h = qobject_cast<QHeaderView*>(w)) {
            if (h->orientation() != Qt::Horizontal || !h->model())
                continue;
            const ui::Grid* grid = layoutGridOf(h);
            // columns cut by the grid's edge although the window had the room
            // (a splitter's pane is as wide as the user drags it)
            if (h->length() > h->width() && h->length() + 40 <= window->width() && !layoutInSplitter(h))
                tell(w, "shows " + std::to_string(h->width()) + " of its columns' " + std::to_string(h->length()) +
                            " pixels");
            for (int c = 0; c < h->count(); ++c) {
                if (h->isSectionHidden(c) || h->sectionSize(c) <= 0)
                    continue;
                const QString t = h->model()->headerData(c, Qt::Horizontal).toString();
                // a ticked header draws its tick mark before the text
                const int mark = grid && grid->HeaderChecked(c + 1)
                                     ? h->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, h) + 4
                                     : 0;
                if (layoutTextWidth(QFontMetrics(h->font()), t) + 6 + mark > h->sectionSize(c))
                    tell(w, "header \"" + t.toStdString() + "\" wider than its column");
            }
        }
    }
    return out;
}

// Qt's own tip window while it shows, else null.
QWidget* layoutShownTip()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "qtooltip_label" && w->isVisible())
            return w;
    return nullptr;
}

void layoutHideTip()
{
    // hideText waits a moment: the tip goes at once for the next
    if (QWidget* shown = layoutShownTip())
        shown->hide();
    QToolTip::hideText();
}

// Every tip of the window, shown as hovering shows it with the pointer in the
// middle of its control (a plain tip, a balloon, a column header's tip),
// lies wholly on the screen.
std::vector<std::string> layoutTipFindings(QWidget* window)
{
    std::vector<std::string> out;
    const QRect screen = window->screen()->geometry();
    const std::string win = window->objectName().toStdString();
    // a tip window has no frame on a real screen: it shows where it was
    // moved to (offscreen puts a frame around every window)
    auto look = [&](const QWidget* control, const std::string& what, const QWidget* tip) {
        if (!tip || screen.contains(QRect(tip->pos(), tip->size())))
            return;
        const QRect g(tip->pos(), tip->size());
        out.push_back(win + ": " + layoutName(control) + " " + what + " " + std::to_string(g.width()) + "x" +
                      std::to_string(g.height()) + " at " + std::to_string(g.x()) + "," + std::to_string(g.y()) +
                      " leaves the screen");
    };
    auto hover = [&](QWidget* target, const QWidget* control, QPoint at, const std::string& what) {
        layoutHideTip();
        QCursor::setPos(target->mapToGlobal(at));
        QHelpEvent e(QEvent::ToolTip, at, target->mapToGlobal(at));
        QApplication::sendEvent(target, &e);
        look(control, what, layoutShownTip());
        layoutHideTip();
    };
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible() || w->isWindow() || w->window() != window)
            continue;
        // only where the pointer can reach it (not scrolled away, not covered)
        const QPoint middle = w->rect().center();
        if (!w->visibleRegion().contains(middle))
            continue;
        if (!w->toolTip().isEmpty())
            hover(w, w, middle, "tip");
        if (ui::clsToolTipDeluxe* tips = ui::clsToolTipDeluxe::Of(w); tips && !tips->TipText(w).isEmpty()) {
            QCursor::setPos(w->mapToGlobal(middle));
            if (tips->ShowTipFor(w))
                look(w, "balloon", tips->TipWindow());
            tips->HideTip();
        }
        if (auto* h = qobject_cast<QHeaderView*>(w); h && h->orientation() == Qt::Horizontal)
            for (int c = 0; c < h->count(); ++c) {
                const QPoint at(h->sectionViewportPosition(c) + h->sectionSize(c) / 2, h->height() / 2);
                if (!h->isSectionHidden(c) && h->sectionSize(c) > 0 && h->viewport()->visibleRegion().contains(at))
                    hover(h->viewport(), h, at, "column " + std::to_string(c + 1) + " tip");
            }
    }
    return out;
}

// The slip picture: the header line over no tip field, each cell inside its
// field's frame (off its lines), every frame on the picture.
std::vector<std::string> layoutSlipFindings(const PrintPreviewQX& preview)
{
    std::vector<std::string> out;
    const PrintPreviewQX::PictureParts parts = preview.Parts();
    const QRectF picture(QPointF(0, 0), QSizeF(ctl::Named<QWidget>(preview, "picSchein")->size()));
    for (size_t k = 0; k < parts.frames.size(); ++k) {
        const std::string field = "PrintPreviewQX: field " + std::to_string(k + 1);
        const QRectF& frame = parts.frames[k];
        if (parts.header.intersects(frame))
            out.push_back(field + " lies under the header \"" + parts.headerText.toStdString() + "\"");
        if (!picture.contains(frame))
            out.push_back(field + " reaches beyond the picture");
        for (size_t c = 0; c < parts.cells[k].size(); ++c)
            if (!frame.adjusted(1, 1, -1, -1).contains(parts.cells[k][c]))
                out.push_back(field + " cell " + std::to_string(c + 1) + " on its frame");
    }
    return out;
}

// One window at a time: built, loaded, shown as its opening does, looked at.
class LayoutOnScreen : public testenv::ProgramFolderTest {
protected:
    void SetUp() override
    {
        if (!std::getenv(kLayoutScreenVar))
            GTEST_SKIP() << "runs on the screens of LayoutCheck";
        ProgramFolderTest::SetUp();
        // as the program starts
        ui::ApplyProgramFont();
        ui::KeepToolTipsOnScreen();
        fs::create_directories(home() + "/INI");
        gHauptIni = home() + "/INI/TIRVO2022.ini";
        gControlsIni = home() + "/INI/Controls.ini";
        gSpielscheinTyp = "Bayern";
        // the slip's number field, which FILTER.DAT's grid and column
        // filters follow (the main window builds the file)
        modLAND::SetSlipLayoutType();
        lotterie::Waehle(lotterie::Lotterie::Eurojackpot);
        gAnzStars = 12;
        gZiehungKurzLaenge = 4;
        gTausenderTrenner = ".";
        testenv::PrepareRealDrawFiles(home());
        std::string error;
        ASSERT_TRUE(testenv::InstallResourceLibraries(&error)) << error;
        gZiehungsDatei = home() + "/DAT/QX5_50_2_12.dat";
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        // the windows' own questions at opening are not what is looked at here
        TestResponder::Enable(true);
        TestResponder::SetUnanswered([](const std::string&) {});
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    // each view a step shows is looked at too
    void look(ui::Form& form, const std::vector<std::function<void()>>& views = {})
    {
        form.EnsureLoaded();
        form.show();
        layoutSettle();
        lookAt(&form);
        int step = 0;
        for (const auto& view : views) {
            view();
            layoutSettle();
            lookAt(&form, ++step);
        }
        form.hide();
    }
    // The window as it shows now: its places, its picture, then its Tab chain.
    void lookAt(QWidget* window, int step = 0)
    {
        for (const std::string& f : LayoutFindings(window))
            findings.push_back(f);
        for (const std::string& f : testenv::EmptyAreaFindings(window))
            findings.push_back(f);
        for (const std::string& f : layoutTipFindings(window))
            findings.push_back(f);
        layoutShot(window, step);
        for (const std::string& f : testenv::TabWalkFindings(window))
            findings.push_back(f);
    }
    // A list of `rows` rows, open in the main window.
    void layoutOpenList(int rows)
    {
        std::vector<TippSatz> list;
        for (int i = 0; i < rows; ++i)
            list.push_back(testenv::Row({i % 46 + 1, i % 46 + 2, i % 46 + 3, 48, 50}, 1, 2, "", -1));
        testenv::NameOpenList(home() + "/Layout.qxt", home() + "/Layout.ini");
        testenv::WriteRows(testenv::OpenList(), list);
        testenv::WriteFile(testenv::OpenCompanion(), "[ZAHLENAUSWAHL]\r\nSZ=0\r\n");
    }
    std::vector<std::string> findings;
};

TEST_F(LayoutOnScreen, EveryWindowFits)
{
    const QString want = QString::fromUtf8(std::getenv(kLayoutScreenVar));
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    ASSERT_EQ(QString("%1x%2").arg(screen.width()).arg(screen.height()), want);

    frmMain main("");
    {
        main.Form_Load();
        main.show();
        layoutSettle();
        for (const std::string& f : testenv::TabWalkFindings(&main))
            findings.push_back(f);
        main.mnuZiehungen_Click();
        layoutSettle();
        lookAt(&main);
        // the start view's picture lies wholly under the draws grid
        EXPECT_TRUE(mainwin::ZQGrid(main)->geometry().contains(mainwin::Image1(main)->geometry()))
            << "the picture at " << mainwin::Image1(main)->y() << ", the grid at " << mainwin::ZQGrid(main)->y();
        // every button of the draws view below the tool bar
        for (QPushButton* b : mainwin::cmdButtons(main))
            EXPECT_GE(b->mapTo(main.centralWidget(), QPoint(0, 0)).y(), mainwin::Coolbar1(main)->geometry().bottom())
                << b->objectName().toStdString();
    }
    // every tool window and filter dialog a menu item opens, and the new-draw
    // dialog of the draws view
    std::vector<testenv::MakeWindow> windows = testenv::EveryToolWindow();
    windows.push_back([] { return std::make_unique<FormDialogNeueZiehung>(); });
    // each over the main window, as the program opens them
    for (const auto& make : windows) {
        auto form = make();
        look(*form);
    }
    // the windows that show the open list
    layoutOpenList(30);
    // the additional filters' grids filled by their analysis
    {
        zusatzfilter::ZF02 zf02;
        look(zf02, {[&] { ctl::At<QPushButton>(zf02, "cmdButton", zusatzfilter::ZF02Button::Analyse)->click(); }});
        zusatzfilter::ZF03 zf03;
        look(zf03, {[&] { ctl::At<QPushButton>(zf03, "cmdButton", zusatzfilter::ZF03Button::Analyse)->click(); }});
    }
    {
        filterdialogs::F30 f30;
        look(f30, {[&] { ctl::At<QPushButton>(f30, "cmdButton", filterdialogs::F30Button::Analyse)->click(); }});
    }
    // the filter dialogs' charts after their analysis of the draws
    for (int n = 1; n <= 15; ++n) {
        if (n == 7 || n == 13)
            continue;
        filterdialogs::frmFilterDialog dialog(n);
        look(dialog, {[&] { ctl::At<QPushButton>(dialog, "cmdButton", filterdialogs::FilterDialogButton::Analyse)->click(); }});
    }
    // the hit balance with the list evaluated over the draws
    {
        analysis::Trefferbilanz bilanz;
        look(bilanz, {[&] { ctl::At<QPushButton>(bilanz, "cmdButton", analysis::TrefferbilanzButton::Gewinne)->click(); }});
    }
    for (const char* tag : {"1", "2", "3"}) {
        tools::FormImpExp impexp(tag);
        look(impexp, {[&] { impexp.Form_Activate(); }});
    }
    {
        PrintPreviewQX preview;
        look(preview, {[&] {
                 for (const std::string& f : layoutSlipFindings(preview))
                     findings.push_back(f);
             }});
    }
    {
        FormTipplisteDruckvorschau listing;
        look(listing);
    }
    // the draws view's paste box
    {
        main.mnuZiehungen_Click();
        QKeyEvent f8(QEvent::KeyPress, Qt::Key_F8, Qt::NoModifier);
        QApplication::sendEvent(mainwin::ZQGrid(main), &f8);
        layoutSettle();
        EXPECT_TRUE(mainwin::txtPaste(main)->isVisible()) << "F8 shows the paste box";
        lookAt(&main, 1);
        mainwin::txtPaste(main)->hide();
        mainwin::cmdPaste(main)->hide();
    }
    // the draw history extract's summary, opened from its window
    {
        analysis::Ziehungsverlauf history;
        history.EnsureLoaded();
        history.show();
        layoutSettle();
        analysis::frmInfoGrid summary(history);
        look(summary);
        history.hide();
    }
    // the tip-row comparison's pair listing over two of the lists chosen
    {
        analysis::TippsVergleichen comparison;
        comparison.EnsureLoaded();
        for (const char* name : {"A", "B"}) {
            std::vector<TippSatz> rows;
            for (int i = 0; i < 12; ++i)
                rows.push_back(testenv::Row({i + 1, i + 2, i + 3, i + 4, 50}, 1, 2, "", -1));
            testenv::WriteRows(home() + "/Liste" + name + ".qxt", rows);
        }
        gTipplistenAuswahl = {home() + "/ListeA.qxt", home() + "/ListeB.qxt", ""};
        analysis::FormDIALOG pairs(&comparison, [&comparison](const QString& n) { return comparison.UntickList(n); });
        look(pairs);
        gTipplistenAuswahl.clear();
    }
    // the analysis window's charts, filled from the draws
    {
        analysis::Analyse analyse;
        look(analyse, {[&] { ctl::At<QPushButton>(analyse, "cmdButton", 3)->click(); }, [&] { ctl::At<QPushButton>(analyse, "cmdButton", 4)->click(); }});
    }
    // the number choice with a tableau of ten rows of five (group A) and of
    // rows of five (group B) from their slips' layout
    for (const char* slip : {"Hamburg", "Österreich"}) {
        gSpielscheinTyp = slip;
        Systemauswahl choice;
        look(choice);
    }
    gSpielscheinTyp = "Bayern";
    main.close();
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    EXPECT_TRUE(findings.empty()) << findings.size() << " findings at " << want.toStdString() << ":\n" << all;
}

// The comparison windows' file lists over a tip folder of long names: the
// usual name of the draws' list shows whole, one longer than any window is
// cut in the middle and shown whole on the pointer.
TEST_F(LayoutOnScreen, FileListsShowWholeNames)
{
    const std::string folder = home() + "/Tipplisten";
    fs::create_directories(folder);
    const std::vector<TippSatz> rows{testenv::Row({1, 2, 3, 4, 5}, 1, 2, "", -1)};
    testenv::WriteRows(folder + "/EurojackpotZiehungsdaten 2012-2022.qxt", rows);
    testenv::WriteRows(folder + "/" + std::string(40, 'L') + " Ziehungsdaten " + std::string(40, 'N') + ".qxt", rows);
    testenv::WriteRows(folder + "/A.qxt", rows);
    gTipplistenOrdner = folder;
    {
        analysis::TippsVergleichen lists;
        look(lists);
    }
    {
        analysis::TippsVergleichen2 tipRows;
        look(tipRows);
    }
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    EXPECT_TRUE(findings.empty()) << all;
}

// Watches the windows a test opens over the main window: each, once shown,
// is looked at and closed again as its close box would.
class LayoutToolWindowWatch : public QObject {
public:
    LayoutToolWindowWatch(QWidget* main, std::function<void(QWidget*)> look) : main_(main), look_(std::move(look))
    {
        qApp->installEventFilter(this);
    }
    ~LayoutToolWindowWatch() override { qApp->removeEventFilter(this); }
    std::vector<std::string> seen;

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* form = qobject_cast<ui::Form*>(o);
        if (e->type() == QEvent::Show && form && form->isWindow() && form != main_) {
            QPointer<ui::Form> shown(form);
            QTimer::singleShot(0, this, [this, shown] {
                if (!shown || !shown->isVisible())
                    return;
                seen.push_back(shown->objectName().toStdString());
                look_(shown);
                if (!shown->CloseAsAsked())
                    shown->hide();
            });
        }
        return false;
    }

private:
    QWidget* main_;
    std::function<void(QWidget*)> look_;
};

// Every tool window the main window opens over an open list leaves the
// list's rows in its grid, and its name in the title, while it is open.
TEST_F(LayoutOnScreen, TheMainGridKeepsItsRowsBehindEveryToolWindow)
{
    if (QString::fromUtf8(std::getenv(kLayoutScreenVar)) != "1366x768")
        GTEST_SKIP() << "one screen tells it";
    frmMain main("");
    main.Form_Load();
    main.show();
    layoutSettle();
    layoutOpenList(30);
    const std::string named = testenv::OpenList();   // a copy: opening renames the list
    main.OPEN_TIPPLISTE(named);
    layoutSettle();
    ui::Grid* grid = mainwin::Grid1(main);
    ASSERT_EQ(grid->Rows(), 30);
    const QString name = QString::fromStdString(fs::path(testenv::OpenList()).filename().string());
    ASSERT_TRUE(main.windowTitle().contains(name)) << main.windowTitle().toStdString();

    const std::string listPath = testenv::OpenList();
    LayoutToolWindowWatch watch(&main, [&](QWidget* tool) {
        const std::string win = tool->objectName().toStdString();
        if (grid->isHidden() || grid->Rows() != 30)
            findings.push_back(win + ": the main grid shows " + (grid->isHidden() ? "nothing" : std::to_string(grid->Rows()) + " rows") +
                               " of the list's 30 behind it");
        if (!main.windowTitle().contains(name))
            findings.push_back(win + ": the main title \"" + main.windowTitle().toStdString() + "\" lost the list's name");
    });
    for (const actions::Row& row : actions::Table()) {
        if (!row.window || row.hidden || row.act == actions::Act::None)
            continue;
        QAction* item = row.menu != actions::Place::None ? main.MenuAction(row.act) : main.BarAction(row.act);
        if (!item || !item->isEnabled())
            continue;
        item->trigger();
        layoutSettle();
        // the list stays open for the next (a window may have closed it)
        if (grid->Rows() != 30 || grid->isHidden() || !main.windowTitle().contains(name)) {
            tiplist::Document::Instance().Close();
            main.OPEN_TIPPLISTE(listPath);
            layoutSettle();
        }
    }
    EXPECT_GE(watch.seen.size(), 20u) << "the windows the items opened";
    std::string all;
    for (const std::string& f : findings)
        all += f + "\n";
    EXPECT_TRUE(findings.empty()) << all;
    main.close();
}

// Runs the check above on each screen size in a process of its own.
TEST(LayoutCheck, LaptopAndDesktopScreens)
{
    if (std::getenv(kLayoutScreenVar))
        GTEST_SKIP() << "the inner run";
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    for (const auto& [w, h] : {std::pair{1366, 768}, std::pair{1920, 1080}}) {
        const std::string size = std::to_string(w) + "x" + std::to_string(h);
        const std::string config = (fs::temp_directory_path() / ("tirvo-layout-" + size + ".json")).string();
        testenv::WriteFile(config, "{\"screens\":[{\"name\":\"screen\",\"x\":0,\"y\":0,\"width\":" + std::to_string(w) +
                                       ",\"height\":" + std::to_string(h) +
                                       ",\"logicalDpi\":96}],\"windowFrameMargins\":true}");
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" + config));
        env.insert(kLayoutScreenVar, QString::fromStdString(size));
        p.setProcessEnvironment(env);
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QString::fromStdString(self), {"--gtest_filter=LayoutOnScreen.*"});
        ASSERT_TRUE(p.waitForFinished(300000)) << size;
        const std::string output = p.readAll().toStdString();
        EXPECT_EQ(p.exitCode(), 0) << size << "\n" << output;
        fs::remove(config);
    }
}

} // namespace

} // namespace test_Layout_cases
