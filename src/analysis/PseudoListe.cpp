/*
 * Runs the pseudo-draw list of a comparison window: it wires buttons and grid events to loading,
 * editing, deleting and saving rows, and reports through the status bar. The grid holds the
 * working copy. Load fills it from a text file, while edits and deletions go back through
 * writeRows. The path in *s_.file is shared with the window and decides where rows go; while it is
 * empty or names a tip list, nothing is written. Open, Save and OpenTipList therefore set that
 * path before they load, write or count anything.
 */
#include "analysis/PseudoListe.h"
#include "platform/ui/QtText.h"

#include "analysis/Vergleichsfenster.h"
#include "core/FileErrorBox.h"
#include "core/SaveOnName.h"
#include "core/DoEvents.h"
#include "core/Globals.h"
#include "core/ModTools_progress.h"
#include "core/TipListStream.h"
#include "core/modSevMsgbox.h"
#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"
#include "platform/ui/Grid.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/GridAdd.h"
#include "platform/ui/GridDelete.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/StatusBar.h"
#include "platform/ui/TwipsRect.h"
#include "tiplist/Entries.h"

#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPalette>
#include <QPushButton>
#include <QSplitter>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <iterator>
#include <optional>

namespace analysis::vergleichsfenster {

namespace mp = modPseudoziehungen;
using Twips::ToPixels;

namespace {

using ui::q;

const char* const kHinweis = "Öffnen Sie eine Pseudo-Textdatei um eigene Pseudoziehungen eingeben zu können!";
const char* const kNichtGespeichert = "Die Pseudofile konnte nicht gespeichert werden.";
const char* const kNichtGeladen = "Die Pseudofile konnte nicht geladen werden.";
constexpr int kSmallHeight = 1425;
constexpr int kGridTop = 240;

// Creates the folder if needed before a file dialog starts in it, and returns its path.
std::string pseudoFolder()
{
    const std::string folder = platform::ProgPath("PseudoTipps");
    platform::EnsureFolder(folder);
    return folder;
}

} // namespace

// Keeps a copy of the setup, so the widgets and the file string it points to must outlive this
// object. The callbacks are also read from that copy, and later changes to the caller's Setup have
// no effect here.
PseudoListe::PseudoListe(const Setup& s) : QObject(s.form), s_(s)
{
    struct Btn {
        QString caption, title, tip;
    };
    // The entries stand in the order of PseudoListeButton, because the loop index picks caption,
    // position and object name alike. The assertion below catches a missing or extra entry, but
    // not a swapped one.
    const Btn btns[] = {
        {"&Hinzufügen", "Hinzufügen", "einer weiteren Pseudo-Ziehungsreihe"},
        {"&Löschen", "Löschen", "der markierten Pseudo-Ziehungsreihen"},
        {s.caption2, s.tipTitle2, s.tip2},
        {"&Speichern", "Speichern", "der Pseudo-Ziehungsreihen in eine Textdatei zur späteren Verwendung."},
        {"&Öffnen", "Öffnen", "einer vormals gespeicherten Pseudo-Tippliste"},
    };
    static_assert(std::size(btns) == static_cast<size_t>(PseudoListeButton::Count));
    for (int i = 0; i < ui::col(PseudoListeButton::Count); ++i) {
        auto* b = new QPushButton(btns[i].caption, s.frame);
        b->setObjectName(QString("btnCommand(%1)").arg(i));
        b->setAutoDefault(false);
        // The first three buttons form the left column at 4020 twips and the last two the right
        // one at 5310; the height of each comes from the window's own tops.
        b->setGeometry(ui::TwipsRect(i <= ui::col(PseudoListeButton::Eigener) ? 4020 : 5310,
                                     s.tops[static_cast<size_t>(i)], 1245, 375));
        ui::SetBalloonTip(b, btns[i].title, btns[i].tip);
        btnCommand.push_back(b);
    }
    connect(ui::at(btnCommand, PseudoListeButton::Hinzufuegen), &QPushButton::clicked, this, [this] { Add(); });
    connect(ui::at(btnCommand, PseudoListeButton::Loeschen), &QPushButton::clicked, this, [this] { Delete(); });
    // The window's reset runs before the file dialog opens, so it has happened even when the user
    // then cancels.
    connect(ui::at(btnCommand, PseudoListeButton::Speichern), &QPushButton::clicked, this, [this] {
        if (s_.beforeSave)
            s_.beforeSave();
        Save(s_.write);
    });
    connect(ui::at(btnCommand, PseudoListeButton::Oeffnen), &QPushButton::clicked, this, [this] {
        if (s_.beforeOpen)
            s_.beforeOpen();
        Open(s_.openFilter);
    });

    ui::Grid* g = s.grid;
    connect(g, &ui::Grid::EditKeyPress, this, [](int, int& key) {
        // Digits and backspace (8) pass; any other key beeps and is handed back as 0.
        if ((key >= '0' && key <= '9') || key == 8)
            return;
        QApplication::beep();
        key = 0;
    });
    // the cell holds the new text only after this returns: write it as typed
    connect(g, &ui::Grid::AfterEdit, this, [this](int row, int col, const QString& text, bool& cancel) {
        // Only the seven value columns, 2 to 8, are written. The number column is made by renumber
        // and an edit there is not stored.
        if (cancel || col < ui::col(PseudoSpalte::Z1) || col > ui::col(PseudoSpalte::E2))
            return;
        // leaving a cell unchanged writes nothing (and tells no failure again)
        if (text == s_.grid->CellText(row, col))
            return;
        // The rows are read while the cell still holds its old text, then the typed text is put
        // into the copy. An edit in row 3, column Z2 (3) lands in rows[2][1], since column Z1 is
        // index 0.
        auto rows = Rows();
        if (row >= 1 && row <= static_cast<int>(rows.size()))
            rows[static_cast<size_t>(row - 1)][static_cast<size_t>(col - ui::col(PseudoSpalte::Z1))] =
                text.toStdString();
        renumber();
        // The patched copy is passed on directly; Write() would read the grid again and store the
        // old text.
        writeRows(rows);
    });
    connect(g, &ui::Grid::KeyDown, this, [this](int key, Qt::KeyboardModifiers) {
        ui::Grid* g = s_.grid;
        if (key == Qt::Key_Delete) {
            Delete();
        } else if ((key == Qt::Key_NumberSign || key == Qt::Key_Dollar) && g->Rows() > 0) {
            // The # key jumps to the last row and $ to the first. The column is kept but raised to
            // at least 1, in case no cell is current.
            const int r = key == Qt::Key_NumberSign ? g->Rows() : 1;
            g->SetCurrentCell(r, std::max(1, g->CurrentCol()));
            g->ScrollToRow(r);
        }
    });
    // the question before the list's rows go, by the button or the Del key
    ui::SetBeforeDeleteRows(*g, [g](int row, bool& cancel) {
        // A positive row means that one row is asked about; otherwise the question gives the
        // number of selected rows. Any answer but 6 cancels the deletion.
        const std::string text =
            row > 0 ? std::string("Pseudoziehung löschen?")
                    : "Achtung!\r\nEs sind " + std::to_string(g->SelCount()) +
                          " Pseudoziehungen selektiert.\r\n\r\nAlle selektierten Pseudoziehungen löschen?";
        cancel = modSevMsgbox::ShowMsgBox(text, 0x24, "Löschen") != 6;
    });
    if (!s.widthsSection.empty())
        connect(g, &ui::Grid::ColumnWidthChanged, this, [this](int) {
            if (!gControlsIni.empty())
                s_.grid->SaveColumnWidths("TIRVO2022", s_.widthsSection, "ColWidths", gControlsIni);
        });
    // The enter and leave events of the frame reach eventFilter only through this.
    s.frame->installEventFilter(this);
}

// Panels other than 5 are sized to their text, 100 twips for each character plus two spare ones:
// "1.234" gives (5 + 2) * 100 = 700. Panel 5 carries the long messages and keeps its width.
void PseudoListe::SetPanel(int panel, const QString& text)
{
    s_.status->SetText(panel, text);
    if (panel != 5)
        s_.status->SetWidth(panel, (static_cast<int>(text.size()) + 2) * 100);
}

// Columns must exist before rows are added. Saved widths are put back here because making the
// columns anew would otherwise lose what the user had set.
void PseudoListe::makeColumns()
{
    PseudoColumns(s_.grid);
    if (!s_.widthsSection.empty() && !s_.widthsSavedOnly && !gControlsIni.empty())
        s_.grid->LoadColumnWidths("TIRVO2022", s_.widthsSection, "ColWidths", gControlsIni);
}

// Grid rows count from 1 and the result from 0, so grid row 1 becomes rows[0]. A grid without all
// eight columns gives an empty result, which covers the time before anything was loaded.
std::vector<mp::Zeile> PseudoListe::Rows() const
{
    std::vector<mp::Zeile> rows;
    const ui::Grid* g = s_.grid;
    if (g->Cols() < ui::col(PseudoSpalte::E2))
        return rows;
    rows.resize(static_cast<size_t>(g->Rows()));
    for (int r = 1; r <= g->Rows(); ++r)
        for (int k = 0; k < 7; ++k)
            rows[static_cast<size_t>(r - 1)][static_cast<size_t>(k)] =
                g->CellText(r, k + ui::col(PseudoSpalte::Z1)).toStdString();
    return rows;
}

// Returns grid row numbers, counting from 1, not indexes into Rows().
std::vector<int> PseudoListe::RunRows() const
{
    if (s_.chkOnlyOne->isChecked())
        return s_.grid->SelectedRows();
    std::vector<int> rows;
    for (int r = 1; r <= s_.grid->Rows(); ++r)
        rows.push_back(r);
    return rows;
}

// Reads the file into a separate list first and touches the grid only when the outcome is known.
// That is how an unsuitable or empty file can leave the rows on show as they were.
mp::Geladen PseudoListe::Load(const std::string& path)
{
    ui::Grid* g = s_.grid;
    // Remembered before the new run scope starts, since afterwards the form could no longer tell
    // whether an outer run was already going on.
    const bool wasBusy = s_.form->IsBusy();
    s_.stopButton->show();
    // also inside a run of the window: the load has a stop of its own
    std::optional<ui::RunScope> run(std::in_place, s_.form, s_.stopButton);
    SetPanel(5, q("Laden der PseudoZiehungsliste \"" + platform::FileNamePart(*s_.file) + "\" läuft, bitte warten..."));
    DoEvents();
    const std::string p = path.empty() ? *s_.file : path;
    mp::Liste list;
    std::string why;
    const mp::Geladen r = mp::LoadPseudoList(p, list, &why, [&](int64_t i, int64_t n) {
        // The bar moves and events are handled on every 64th step only, which keeps long loads
        // quick. DoEvents is also what lets a click on the stop button arrive; the return value
        // then ends the reading.
        if (i % 64 == 0) {
            // The bar takes an int, so a larger total is capped at INT32_MAX.
            s_.progress->setMaximum(static_cast<int>(std::min<int64_t>(n, INT32_MAX)));
            s_.progress->setValue(static_cast<int>(i));
            DoEvents();
        }
        return !run->Stopped();
    });
    switch (r) {
    // The grid is left alone in these two cases; only the hint changes.
    case mp::Geladen::NoTextList:
    case mp::Geladen::Empty:
        SetPanel(5, kHinweis);
        break;
    case mp::Geladen::Stopped:
    case mp::Geladen::Failed:
        // A stopped or failed load shows no partial list.
        g->ClearRows();
        SetPanel(5, "Laden der Pseudo-Ziehungsliste abgebrochen");
        break;
    case mp::Geladen::Missing:
    case mp::Geladen::Loaded: {
        // Redrawing is off while columns and rows are built, so that the grid is painted once at
        // the end. It must be turned on again before the refresh.
        g->SetRedraw(false);
        makeColumns();
        for (size_t i = 0; i < list.rows.size(); ++i)
            appendRow(QString::number(i + 1), list.rows[i]);
        g->SetRedraw(true);
        g->Refresh();
        if (g->Rows() > 0)
            g->SetCurrentCell(1, ui::col(PseudoSpalte::Z1));
        SetPanel(2, q(ModTools::FormatAnzahl(g->Rows())));
        if (s_.chkPseudo->isChecked()) {
            SetPanel(6, q(platform::FileNamePart(p)));
        } else {
            s_.status->SetText(6, "");
            s_.status->SetWidth(6, 1440);
        }
        SetPanel(5, list.rowNumbersDropped ? "ZeilenNr. im Pseudotipp wird gelöscht!" : "");
        break;
    }
    }
    s_.progress->setValue(0);
    // The run ends before a message box can open. The stop button is hidden only if no outer run
    // was active on entry, as that run still needs it.
    run.reset();
    if (!wasBusy)
        s_.stopButton->hide();
    if (r == mp::Geladen::Failed) {
        std::string msg = kNichtGeladen;
        msg.append("\r\n").append(why);
        modSevMsgbox::ShowMsgBox(msg, 0x10, "FEHLER");
    }
    return r;
}

// True means that nothing failed, not that a file was written: an empty source or a tip list also
// returns true. With `why` given, the caller must show the message box itself; panel 5 is set
// either way.
bool PseudoListe::writeRows(const std::vector<mp::Zeile>& rows, std::string* why, int* err)
{
    // only a text list takes the rows; changes stay in the list otherwise
    if (s_.file->empty() || mp::IsTipList(*s_.file))
        return true;
    std::string ownWhy;
    int ownErr = 0;
    if (mp::WritePseudoList(*s_.file, rows, why ? why : &ownWhy, err ? err : &ownErr))
        return true;
    SetPanel(5, kNichtGespeichert);
    // a caller that asks for the reason tells it itself
    if (!why)
        tellNotSaved(ownErr, ownWhy);
    return false;
}

void PseudoListe::tellNotSaved(int err, const std::string& why)
{
    modSevMsgbox::ShowMsgBox(std::string(kNichtGespeichert) + "\r\n" + FileErrorBox::Describe(*s_.file, err, why),
                             0x10, "FEHLER");
}

// Only the number column changes. The row total is passed along with each number, so after rows
// are added or removed the whole column has to be redone.
void PseudoListe::renumber()
{
    ui::Grid* g = s_.grid;
    for (int r = 1; r <= g->Rows() && g->Cols() >= 1; ++r)
        g->SetCellText(r, ui::col(PseudoSpalte::Nr), q(mp::NrText(r, g->Rows())));
}

// The file gets the seven value columns only, because Rows() leaves out the number.
bool PseudoListe::Write(std::string* why, int* err)
{
    renumber();
    return writeRows(Rows(), why, err);
}

// Number and fields are joined by tabs, one for each column, so a row starts like "5", tab, z1,
// tab, z2. The columns must have been made before.
int PseudoListe::appendRow(const QString& nr, const mp::Zeile& z)
{
    ui::Grid* g = s_.grid;
    QString line = nr;
    for (const std::string& f : z)
        line += '\t' + q(f);
    const int row = g->AddItem(line);
    colourRow(row);
    return row;
}

// The number column takes the button colour of the current palette, and E1 and E2 a pale yellow
// that sets them apart from z1 to z5. Colours belong to single cells, so every new row needs this
// call.
void PseudoListe::colourRow(int row)
{
    ui::Grid* g = s_.grid;
    g->SetCellBackColor(row, ui::col(PseudoSpalte::Nr), QApplication::palette().color(QPalette::Button));
    g->SetCellBackColor(row, ui::col(PseudoSpalte::E1), QColor(255, 255, 192));
    g->SetCellBackColor(row, ui::col(PseudoSpalte::E2), QColor(255, 255, 192));
}

// A result below 1 from the input helper means there is no row to number or colour. This method
// does not write the file itself; typed values get there through the AfterEdit handler.
void PseudoListe::Add()
{
    ui::Grid* g = s_.grid;
    // nothing loaded yet: the list gets its columns first
    if (g->Cols() < ui::col(PseudoSpalte::E2))
        makeColumns();
    const int row = ui::AddRowWithInput(*g, ui::col(PseudoSpalte::Z1));
    if (row < 1)
        return;
    g->SetCellText(row, ui::col(PseudoSpalte::Nr), q(ModTools::FormatAnzahl(row)));
    colourRow(row);
}

// The row count is read anew for each row: with four rows present, the first one added gets number
// 5 and the next 6. Nothing is written to the file here; the caller decides on that.
void PseudoListe::AppendRows(const std::vector<mp::Zeile>& rows)
{
    if (s_.grid->Cols() < ui::col(PseudoSpalte::E2))
        makeColumns();
    for (const mp::Zeile& z : rows)
        appendRow(q(ModTools::FormatAnzahl(s_.grid->Rows() + 1)), z);
}

// The question is asked inside DeleteSelectedRows by the handler set in the constructor. If the
// user declines, the row count stays the same and the file is not rewritten.
void PseudoListe::Delete()
{
    ui::Grid* g = s_.grid;
    const int before = g->Rows();
    g->DeleteSelectedRows();
    if (g->Rows() != before)
        Write();
}

// The source is emptied before the dialog, so after a cancel later edits are not written to the
// earlier file. True means that a name was chosen; how the load went is not passed on.
bool PseudoListe::Open(const std::string& filter)
{
    for (int p = 1; p <= 4; ++p)
        s_.status->SetText(p, "");
    const std::string folder = pseudoFolder();
    s_.file->clear();
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Pseudo-Tippliste öffnen";
    req.initial = folder;
    req.filter = filter;
    req.anyName = true;  // a new name starts a new list
    const auto chosen = platform::modal::ChooseFile(req);
    if (!chosen)
        return false;
    *s_.file = *chosen;
    SetPanel(1, q(platform::FileNamePart(*s_.file)));
    s_.status->SetToolTip(1, "Name des Pseudotipps");
    s_.status->SetText(2, "");
    s_.status->SetToolTip(2, "Tippanzahl im Pseudotipp");
    Load(*s_.file);
    return true;
}

// Order matters here: the target is settled, an existing file is dealt with, and only then does
// the source change and the writing start.
bool PseudoListe::Save(const std::function<bool(std::string*, int*)>& write)
{
    const std::string folder = pseudoFolder();
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Save;
    req.title = "Pseudo-Tippliste speichern";
    req.initial = folder;
    req.filter = "Tipp-Dateien (*.txt)|*.txt| ";
    req.askOverwrite = false;
    const auto chosen = platform::modal::ChooseFile(req);
    const SaveOnName::Target ziel = chosen ? tiplist::entries::OpenForSave({}, *chosen, {".txt"}, req.title) : SaveOnName::Target{};
    // An empty path stands for a cancelled dialog as well as for a target that was not granted.
    // The source is emptied in both cases.
    if (ziel.path.empty()) {
        s_.file->clear();
        SetPanel(5, kHinweis);
        return false;
    }
    SaveOnName::Replacing replacing(ziel);
    // Leaving here keeps the former source, since the new name has not been taken over yet.
    if (tiplist::entries::TrashFailed(replacing, req.title))
        return false;
    *s_.file = ziel.path;
    std::string why;
    int err = 0;
    // The tip list check comes first because writeRows would skip such a file and still return
    // true. The default writer reads its path from *s_.file, which is why the source is set before
    // this call.
    const bool ok = !mp::IsTipList(*s_.file) && (write ? write(&why, &err) : Write(&why, &err));
    if (!ok) {
        tellNotSaved(err, why);
        return false;
    }
    // Reached only after a successful write; on failure the replacement is never marked as done.
    replacing.Done();
    Load({});
    return true;
}

std::string PseudoListe::ChooseTipList()
{
    platform::modal::FileRequest req;
    req.kind = platform::modal::FileKind::Open;
    req.title = "Pseudo-Tippliste öffnen";
    req.initial = gTipplistenOrdner;
    req.filter = "Tipp-Dateien (*.qxt)|*.qxt| ";
    const auto chosen = platform::modal::ChooseFile(req);
    return chosen ? *chosen : std::string();
}

// Only counts the rows of the tip list and does not put them into the grid. The source is set
// before `chosen` runs, so the callback can already use it.
int64_t PseudoListe::OpenTipList(int panels, const QString& loaded, const std::function<void()>& chosen)
{
    s_.chkOnlyOne->setChecked(false);
    s_.chkEinzelauswertung->setChecked(false);
    for (int p = 1; p <= panels; ++p)
        s_.status->SetText(p, "");
    s_.file->clear();
    const std::string path = ChooseTipList();
    if (path.empty())
        return -1;
    *s_.file = path;
    if (chosen)
        chosen();
    const TipListStream::ListRows count = TipListStream::CountRows(path);
    const int64_t rows = count.rows;
    // A negative count marks a read error, while 0 is a valid empty list.
    if (rows < 0) {
        modSevMsgbox::ShowMsgBox(std::string(kNichtGeladen) + "\r\n" + FileErrorBox::Describe(path, count.err, ""),
                                 0x10, "FEHLER");
        return -1;
    }
    SetPanel(1, q(platform::FileNamePart(path)));
    s_.status->SetToolTip(1, "Name des Pseudotipps");
    SetPanel(2, q(ModTools::FormatAnzahl(rows)));
    s_.status->SetToolTip(2, "Tippanzahl im Pseudotipp");
    s_.status->SetText(5, loaded);
    return rows;
}

// Enlarges the frame over the window's height, or puts it back to the layout given by the setup.
// The left splitter width is remembered on entering, so that leaving can restore it.
void PseudoListe::grow(bool on)
{
    QGroupBox* f = s_.frame;
    ui::Grid* g = s_.grid;
    QList<int> sizes = s_.splitter->sizes();
    if (on) {
        if (!sizes.isEmpty())
            fileListWidth_ = sizes[0];
        // Fewer than six rows are not worth enlarging for. grown_ then stays false and the
        // matching leave event does nothing.
        if (g->Rows() < 6)
            return;
        grown_ = true;
        const int total = sizes.size() >= 2 ? sizes[0] + sizes[1] : s_.splitter->width();
        // The total width is kept: if 6255 twips are 417 pixels and both panes together have 1000,
        // the right one gets 583.
        s_.splitter->setSizes({ToPixels(6255), std::max(0, total - ToPixels(6255))});
        const int h = s_.form->height() - (s_.status->height() + ToPixels(90));
        f->setGeometry(f->x(), ToPixels(60), f->width(), h);
        f->raise();
        g->setGeometry(g->x(), ToPixels(kGridTop), g->width(), std::max(0, h - ToPixels(kGridTop + 30)));
        // In the tall frame the buttons hang from the bottom edge, so their place follows from the
        // height; the small layout uses fixed tops instead.
        for (size_t i = 0; i < btnCommand.size(); ++i)
            btnCommand[i]->move(btnCommand[i]->x(), h - ToPixels(s_.fromBottom[i]));
    } else {
        if (!grown_)
            return;
        grown_ = false;
        if (sizes.size() >= 2 && fileListWidth_ > 0)
            s_.splitter->setSizes({fileListWidth_, std::max(0, sizes[0] + sizes[1] - fileListWidth_)});
        f->setGeometry(f->x(), s_.picAnzeige->height(), f->width(), ToPixels(kSmallHeight));
        // This leaves 1425 - 240 - 30 = 1155 twips for the grid.
        g->setGeometry(g->x(), ToPixels(kGridTop), g->width(), ToPixels(kSmallHeight - kGridTop - 30));
        for (size_t i = 0; i < btnCommand.size(); ++i)
            btnCommand[i]->move(btnCommand[i]->x(), ToPixels(s_.tops[i]));
    }
    g->Refresh();
}

// The event is passed on after the resize, so the frame still handles it as usual.
bool PseudoListe::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == s_.frame && (event->type() == QEvent::Enter || event->type() == QEvent::Leave))
        grow(event->type() == QEvent::Enter);
    return QObject::eventFilter(watched, event);
}

} // namespace analysis::vergleichsfenster
