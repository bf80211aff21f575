/*
 * Answers the application's modal requests with Qt dialogs and plays its system sounds.
 * InstallModalHandlers registers the functions here, and requests then arrive as plain structs or
 * strings. Each dialog lives on the stack of its handler and runs its own event loop, so the
 * caller waits until it closes. Texts pass through q() on the way in and return as std::string.
 * For the input and file dialogs, an empty optional means that nothing was chosen.
 */
#include "platform/ui/Dialogs.h"
#include "platform/FileAt.h"
#include "platform/ui/Elide.h"
#include "platform/ui/FitTexts.h"
#include "platform/ui/QtText.h"

#include "platform/Modal.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/ui/Printer.h"
#include "platform/ui/WaitCursor.h"

#include <QApplication>
#include <QCheckBox>
#include <QColorDialog>
#include <QFileDialog>
#include <QHeaderView>
#include <QTreeView>
#include <QInputDialog>
#include <QLabel>
#include <QScreen>
#include <QLineEdit>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>
#include <QFileInfo>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace pm = platform::modal;

namespace {

// "Tipplisten (*.qxt)|*.qxt|Alle (*.*)|*.*" -> "Tipplisten (*.qxt);;Alle (*.*)"
QString qtFilter(const std::string& f)
{
    // The parts come in pairs of description and patterns, and a last part without a partner is
    // dropped. Qt reads the patterns from the brackets, so a description without any gets them
    // added: "Text|*.txt;*.csv" becomes "Text (*.txt *.csv)".
    QStringList parts = q(f).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts[i];
        if (!desc.contains('('))
            desc += " (" + QString(parts[i + 1]).replace(';', ' ') + ")";
        out << desc;
    }
    return out.join(";;");
}

pm::MessageReply showMessage(const pm::MessageRequest& r)
{
    const NormalPointer pointer;
    QMessageBox box(QApplication::activeWindow());
    box.setObjectName("sevMsgBox");
    box.setWindowTitle(q(r.title));
    // a path in the text stays on one line: as wide as the box may grow
    // (Qt's own limit), cut in the middle beyond it, whole in the tool tip
    const QScreen* screen = QApplication::activeWindow() ? QApplication::activeWindow()->screen()
                                                         : QGuiApplication::primaryScreen();
    const int screenWidth = screen ? screen->availableGeometry().width() : 1024;
    // A screen 1280 wide gives 800 and one 1920 wide gives 1000; up to 1024 the full width counts.
    const int boxLimit = screenWidth <= 1024 ? screenWidth : std::min(screenWidth - 480, 1000);
    bool pathCut = false;
    box.setText(KeepPathsWhole(q(r.prompt), QFontMetrics(box.font()), boxLimit - 120, &pathCut));
    if (pathCut)
        if (auto* label = box.findChild<QLabel*>("qt_msgbox_label"))
            label->setToolTip(q(r.prompt));
    // r.buttons packs two choices: these bits pick the icon and the low four the button set. 36 is
    // 32 + 4, a question with Yes and No.
    switch (r.buttons & 0x70) {
    case 16: box.setIcon(QMessageBox::Critical); break;
    case 32: box.setIcon(QMessageBox::Question); break;
    case 48: box.setIcon(QMessageBox::Warning); break;
    case 64: box.setIcon(QMessageBox::Information); break;
    default: break;
    }
    struct B { QMessageBox::StandardButton b; int code; };
    std::vector<B> set;
    switch (r.buttons & 0x0F) {
    case 1: set = {{QMessageBox::Ok, pm::IDOK}, {QMessageBox::Cancel, pm::IDCANCEL}}; break;
    case 2: set = {{QMessageBox::Abort, pm::IDABORT}, {QMessageBox::Retry, pm::IDRETRY}, {QMessageBox::Ignore, pm::IDIGNORE}}; break;
    case 3: set = {{QMessageBox::Yes, pm::IDYES}, {QMessageBox::No, pm::IDNO}, {QMessageBox::Cancel, pm::IDCANCEL}}; break;
    case 4: set = {{QMessageBox::Yes, pm::IDYES}, {QMessageBox::No, pm::IDNO}}; break;
    case 5: set = {{QMessageBox::Retry, pm::IDRETRY}, {QMessageBox::Cancel, pm::IDCANCEL}}; break;
    default: set = {{QMessageBox::Ok, pm::IDOK}}; break;
    }
    static const struct { int code; const char* name; } names[] = {
        {pm::IDOK, "cmdOK"}, {pm::IDCANCEL, "cmdCancel"}, {pm::IDABORT, "cmdAbort"}, {pm::IDRETRY, "cmdRetry"},
        {pm::IDIGNORE, "cmdIgnore"}, {pm::IDYES, "cmdYes"}, {pm::IDNO, "cmdNo"}};
    // Own captions are matched by the position in set, not by the place on screen, since
    // QMessageBox arranges its buttons by the platform's habits. The order in the sets above must
    // therefore stay as callers expect it. An empty or absent caption keeps Qt's text.
    for (size_t i = 0; i < set.size(); ++i)
        for (auto& n : names)
            if (n.code == set[i].code) {
                QPushButton* button = box.addButton(set[i].b);
                button->setObjectName(n.name);
                if (i < r.buttonCaptions.size() && !r.buttonCaptions[i].empty())
                    button->setText(q(r.buttonCaptions[i]));
            }
    // Serves as the preselected button, and as the answer when the time runs out or no button of
    // the set was clicked.
    int def = pm::DefaultResult(r.buttons);
    for (auto& b : set)
        if (b.code == def)
            box.setDefaultButton(b.b);
    QCheckBox* check = nullptr;
    if (!r.checkCaption.empty()) {
        check = new QCheckBox(q(r.checkCaption));
        check->setObjectName("chkNichtErneut");
        // The box takes ownership, so check can still be read after exec() as long as box lives.
        box.setCheckBox(check);
    }
    // the box is at least as wide as its title with the frame's buttons, so
    // the window manager never cuts the title in the middle
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        // An extra row without height spans all columns and forces the minimum width. A width set
        // on the box itself would not last, as QMessageBox sets its own size when shown.
        const int room = ui::TitleWidthNeeded(&box);
        grid->addItem(new QSpacerItem(room, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
    }
    bool timedOut = false;
    // closeAfter is in seconds; 0 or less means the box waits without limit. With box as the
    // context, the timer dies with it, so the lambda cannot touch the locals after an early
    // answer.
    if (r.closeAfter > 0)
        QTimer::singleShot(r.closeAfter * 1000, Qt::PreciseTimer, &box, [&] { timedOut = true; box.done(-1); });
    box.exec();
    pm::MessageReply reply;
    reply.checked = check && check->isChecked();
    // done(-1) clicks no button, so this case is settled before the clicked button is looked at.
    // The check box still counts.
    if (timedOut) {
        reply.result = def;
        return reply;
    }
    auto clicked = box.standardButton(box.clickedButton());
    reply.result = def;
    for (auto& b : set)
        if (b.b == clicked)
            reply.result = b.code;
    // Closed without a button: the sets 1, 3 and 5 contain Cancel and report it, while 0, 2 and 4
    // have none and keep the default.
    if (!box.clickedButton() && (r.buttons & 0x0F) != 0 && (r.buttons & 0x0F) != 2 && (r.buttons & 0x0F) != 4)
        reply.result = pm::IDCANCEL;
    return reply;
}

// Cancelling gives nullopt, while OK on an empty field gives an empty string, so callers can tell
// the two apart.
std::optional<std::string> inputDialog(const std::string& prompt, const std::string& title, const std::string& def,
                                       bool masked)
{
    const NormalPointer pointer;
    QInputDialog dlg(QApplication::activeWindow());
    dlg.setObjectName("InputBox");
    dlg.setWindowTitle(q(title));
    dlg.setLabelText(q(prompt));
    dlg.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    dlg.setTextValue(q(def));
    if (dlg.exec() != QDialog::Accepted)
        return std::nullopt;
    return dlg.textValue().toStdString();
}

std::optional<std::string> input(const std::string& prompt, const std::string& title, const std::string& def)
{
    return inputDialog(prompt, title, def, false);
}

std::optional<std::string> secret(const std::string& prompt, const std::string& title)
{
    return inputDialog(prompt, title, {}, true);
}

// Makes the system sounds audible: a sound of the desktop's theme where one
// is installed, else the window system's bell. Tests stay silent.
void playSound(const std::string& alias)
{
    if (pm::TestResponder::Active() || QGuiApplication::platformName() == "offscreen")
        return;
    static const struct { const char* alias; const char* theme; } themes[] = {
        {"SystemQuestion", "dialog-question"}, {"SystemExclamation", "dialog-warning"},
        {"SystemHand", "dialog-error"}, {"SystemAsterisk", "dialog-information"},
        {"MailBeep", "message"}, {"SystemExit", "service-logout"}, {"SystemStart", "service-login"}};
    // The first sound file found decides. If its player does not start, the other endings are not
    // tried and the bell sounds, as it does for an alias not in the table.
    for (auto& t : themes)
        if (alias == t.alias)
            for (const char* ext : {".oga", ".ogg", ".wav"}) {
                const std::string file = std::string("/usr/share/sounds/freedesktop/stereo/") + t.theme + ext;
                // without the player on the desktop, the bell
                if (platform::WhatLiesAt(file).kind == platform::FileKind::Regular) {
                    if (platform::shell::Start(platform::shell::KnownProgram::SoundPlayer, {file}, false) == 0)
                        return;
                    break;
                }
            }
    QApplication::beep();
}

// Runs a file dialog; Qt's own one (where the desktop offers none) shows
// the sizes and dates in columns as wide as they need, the name taking the
// rest.
QString runFileDialog(QFileDialog& dlg)
{
    const NormalPointer pointer;
    // Runs once exec() has started the event loop, when the dialog's widgets exist. The tree view
    // is found only in Qt's own dialog; with a native one nothing happens.
    QTimer::singleShot(0, &dlg, [&dlg] {
        if (auto* tree = dlg.findChild<QTreeView*>("treeView")) {
            QHeaderView* h = tree->header();
            h->setStretchLastSection(false);
            for (int c = 1; c < h->count(); ++c)
                h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
            h->setSectionResizeMode(0, QHeaderView::Stretch);
        }
    });
    if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty())
        return {};
    return dlg.selectedFiles().first();
}

std::optional<std::string> file(const pm::FileRequest& r)
{
    QWidget* parent = QApplication::activeWindow();
    QString s;
    switch (r.kind) {
    case pm::FileKind::Open: {
        QFileDialog dlg(parent, q(r.title), q(r.initial), qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        // AnyFile lets the user type a name that does not exist yet.
        dlg.setFileMode(r.anyName ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!r.accept.empty())
            dlg.setLabelText(QFileDialog::Accept, q(r.accept));
        s = runFileDialog(dlg);
        break;
    }
    case pm::FileKind::Save: {
        QFileDialog dlg(parent, q(r.title), q(r.initial), qtFilter(r.filter));
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        // Qt asks before overwriting unless told not to.
        if (!r.askOverwrite)
            dlg.setOption(QFileDialog::DontConfirmOverwrite);
        s = runFileDialog(dlg);
        break;
    }
    case pm::FileKind::Folder: {
        QFileDialog dlg(parent, q(r.title), q(r.initial));
        dlg.setFileMode(QFileDialog::Directory);
        dlg.setOption(QFileDialog::ShowDirsOnly);
        s = runFileDialog(dlg);
        break;
    }
    case pm::FileKind::Color: {
        QColor c = QColorDialog::getColor(QColor(q(r.initial)), parent, q(r.title));
        // An invalid colour means the dialog was cancelled. The result is text such as "#ff0000",
        // without transparency.
        if (c.isValid())
            s = c.name();
        break;
    }
    case pm::FileKind::Printer: return std::nullopt;
    }
    // Each kind leaves s empty when cancelled, so this one test covers them all.
    if (s.isEmpty())
        return std::nullopt;
    return s.toStdString();
}

} // namespace

void InstallModalHandlers()
{
    // The handlers go by position: message, input, file, secret.
    pm::SetHandlers({showMessage, input, file, secret});
    platform::sound::SetPlayer(playSound);
    InstallPrinter();
}

} // namespace ui
