#include "platform/ui/TestScript.h"

#include "platform/Modal.h"
#include "platform/Paths.h"
#include "platform/TestLog.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/ui/DeliverKey.h"
#include "platform/ui/Form.h"
#include "platform/ui/OnScreen.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Scriptable.h"
#include "platform/ui/XInput.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QGuiApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include "platform/ErrorText.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace ui {

namespace {

QString plainText(QString s)
{
    return s.remove('&');
}

// Why no user could act on the control; set `unseen` then, so that the
// driver ends the run as a misfit rather than a failed step.
QString refusedUnseen(const QObject* o, bool& unseen)
{
    const QString why = WhyUnseen(o);
    if (why.isEmpty())
        return {};
    unseen = true;
    return ControlName(o) + " is not on the screen: " + why;
}

QObject* findNamed(QWidget* window, const QString& name)
{
    if (!window)
        return nullptr;
    if (window->objectName() == name)
        return window;
    if (auto* w = window->findChild<QWidget*>(name))
        return w;
    return window->findChild<QAction*>(name);
}

QAction* findItem(const QList<QAction*>& actions, const QString& item)
{
    for (QAction* a : actions) {
        if (a->objectName() == item || plainText(a->text()) == item)
            return a;
        if (a->menu())
            if (QAction* sub = findItem(a->menu()->actions(), item))
                return sub;
    }
    return nullptr;
}

QMenu* menuOf(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->menu();
    if (auto* b = qobject_cast<QPushButton*>(o))
        return b->menu();
    if (auto* b = qobject_cast<QToolButton*>(o))
        return b->menu();
    return nullptr;
}

// A user's click on a control that a run holds locked: the mouse's press
// and release at `at` as the window system delivers them, and the run
// decides what comes of it. The user acts on what the screen shows: the
// window paints first, and the log tells how the control looked then.
void logWhileBusy(const char* what, QWidget* w, const QString& name)
{
    w->window()->repaint();
    const QCursor* pointer = QGuiApplication::overrideCursor();
    const bool wait = pointer && pointer->shape() == Qt::WaitCursor;
    platform::AppendTestLog(what, name.toStdString(),
                            std::string(w->isEnabled() ? "enabled" : "disabled") +
                                (wait ? ", wait cursor" : ", normal pointer"));
}

QString clickWhileBusy(QWidget* w, const QString& name, QPoint at)
{
    logWhileBusy("busy-click", w, name);
    QPointer<QWidget> guard = w;
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        if (!guard)
            break;
        QMouseEvent ev(type, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &ev);
    }
    return {};
}

// Where a user clicks to tick entry `index` of a list: its check box.
QPoint checkBoxOf(QListWidget* l, QListWidgetItem* it)
{
    l->scrollToItem(it);
    QStyleOptionViewItem opt;
    opt.initFrom(l);
    opt.rect = l->visualItemRect(it);
    opt.features = QStyleOptionViewItem::HasCheckIndicator | QStyleOptionViewItem::HasDisplay;
    opt.text = it->text();
    opt.font = l->font();
    opt.fontMetrics = l->fontMetrics();
    opt.checkState = it->checkState();
    return l->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opt, l).center();
}

bool enabled(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    return true;
}

QString click(QObject* target, const QString& item, bool& unseen)
{
    if (!enabled(target)) {
        if (auto* w = qobject_cast<QWidget*>(target); w && item.isEmpty() && RunScope::Active(w))
            return clickWhileBusy(w, ControlName(w), w->rect().center());
        return "disabled";
    }
    auto* s = dynamic_cast<Scriptable*>(target);
    QWidget* part = s ? s->ScriptPart(item) : nullptr;
    if (part)
        if (QString why = refusedUnseen(part, unseen); !why.isEmpty())
            return why;
    // the press gives the focus before the click acts, as a mouse's does
    QPointer<QObject> guard = target;
    if (QWidget* pressed = part ? part : qobject_cast<QWidget*>(target))
        GiveClickFocus(pressed);
    // the focus it left may have closed the window (a field checked as it loses it)
    if (!guard)
        return {};
    if (s) {
        if (s->ScriptClick(item))
            return {};
        if (QString why = s->ScriptClickRefusal(item); !why.isEmpty())
            return why;
    }
    if (!item.isEmpty()) {
        QMenu* m = menuOf(target);
        QAction* a = m ? findItem(m->actions(), item) : nullptr;
        if (!a)
            return "no item " + item;
        if (QString why = refusedUnseen(a, unseen); !why.isEmpty())
            return why;
        if (!a->isEnabled())
            return "disabled item " + item;
        a->trigger();
        return {};
    }
    if (auto* a = qobject_cast<QAction*>(target)) {
        a->trigger();
        return {};
    }
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        b->click();
        return {};
    }
    return "cannot be clicked";
}

// A script line holds one line: a multi-line text box takes "\n" as a line
// break, "\t" as a tab and "\\" as a backslash.
QString multiLine(const QString& text)
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size()) {
            const QChar n = text[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? QChar('\n') : n == 't' ? QChar('\t') : QChar('\\');
                ++i;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// The widget a control's keys reach: the child of it that has the focus, or
// else the control gets the focus as a click would give it and the window
// system sends the keys to the end of its focus proxy chain.
QWidget* scriptKeyTarget(QWidget* w)
{
    // a control that holds the focus already (a grid with its open editor) keeps it
    if (QWidget* f = QApplication::focusWidget(); f && (f == w || w->isAncestorOf(f)))
        return f;
    QWidget* t = w;
    while (t->focusProxy())
        t = t->focusProxy();
    // the window's activation stays as the steps before left it
    if (!t->hasFocus())
        t->setFocus(Qt::MouseFocusReason);
    return t;
}

// The text a keyboard gives with a key: the character (upper case only with
// Shift), the control character of Ctrl with a letter, and those of Return,
// Enter, Tab, Backspace, Escape and Delete.
QString scriptKeyText(int code, Qt::KeyboardModifiers mods)
{
    if (mods & Qt::AltModifier)
        return {};
    if (mods & Qt::ControlModifier)
        return code >= Qt::Key_A && code <= Qt::Key_Z ? QString(QChar(code - Qt::Key_A + 1)) : QString();
    switch (code) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return "\r";
    case Qt::Key_Tab:
        return "\t";
    case Qt::Key_Backspace:
        return "\b";
    case Qt::Key_Escape:
        return QString(QChar(27));
    case Qt::Key_Delete:
        return QString(QChar(127));
    default:
        break;
    }
    if (code >= 0x20 && code < 0x7f)
        return (mods & Qt::ShiftModifier) ? QString(QChar(code)) : QString(QChar(code)).toLower();
    return {};
}

// One key as the window system delivers it to the focused widget: the press
// (which a shortcut may take), then the release, which always goes to it.
void scriptDeliverKey(QWidget* t, int code, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWidget> guard = t;
    ui::DeliverKeyPress(t, QKeyEvent(QEvent::KeyPress, code, mods, text));
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(t, &release);
}

// A key typed while a run holds the control's window, the control being the
// one the user left the focus on when the run took it: it goes where the
// window sends keys now, and the run's scope decides what comes of it. Null
// for a control no run locked; `why` says why a user's key could not be meant
// for it.
QWidget* busyKeyTarget(QWidget* w, QString& why, bool& unseen)
{
    if (w->isEnabled() || !ui::RunScope::Active(w))
        return nullptr;
    const QWidget* taken = ui::RunScope::FocusTaken(w);
    if (!taken || (taken != w && !w->isAncestorOf(taken))) {
        unseen = true;
        why = "the focus: " + ControlName(w) + " is locked by a run and did not have the focus when it started";
        return nullptr;
    }
    logWhileBusy("busy-key", w, ControlName(w));
    QWidget* window = w->window();
    return window->focusWidget() ? window->focusWidget() : window;
}

// Presses and releases a key on a control: "V", "F8", "Ctrl+V", "Shift+Alt+X",
// or a modifier alone ("Ctrl").
QString key(QObject* target, const QString& keys, bool& unseen)
{
    auto* w = qobject_cast<QWidget*>(target);
    if (!w)
        return "no control for keys";
    QString busyWhy;
    QWidget* busy = busyKeyTarget(w, busyWhy, unseen);
    if (!busyWhy.isEmpty())
        return busyWhy;
    if (!busy && !w->isEnabled())
        return "disabled";
    Qt::KeyboardModifiers mods;
    int code = 0;
    const QStringList parts = keys.split('+', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString p = parts[i].trimmed();
        const bool last = i + 1 == parts.size();
        if (p.compare("Ctrl", Qt::CaseInsensitive) == 0) {
            mods |= Qt::ControlModifier;
            code = last ? Qt::Key_Control : code;
        } else if (p.compare("Shift", Qt::CaseInsensitive) == 0) {
            mods |= Qt::ShiftModifier;
            code = last ? Qt::Key_Shift : code;
        } else if (p.compare("Alt", Qt::CaseInsensitive) == 0) {
            mods |= Qt::AltModifier;
            code = last ? Qt::Key_Alt : code;
        } else if (last) {
            QKeySequence seq = QKeySequence::fromString(p);
            if (seq.isEmpty())
                return "unknown key " + p;
            code = seq[0].key();
        } else {
            return "unknown modifier " + p;
        }
    }
    if (!code)
        return "key expected";
    QWidget* t = busy ? busy : scriptKeyTarget(w);
    if (QString why = refusedUnseen(t, unseen); !why.isEmpty())
        return "the focus: " + why;
    scriptDeliverKey(t, code, mods, scriptKeyText(code, mods));
    return {};
}

// Types a text into a control key by key, as a keyboard sends it; a blank is
// the space bar.
QString scriptTypeKeys(QObject* target, const QString& text, bool& unseen)
{
    auto* w = qobject_cast<QWidget*>(target);
    if (!w)
        return "no control for keys";
    if (!w->isEnabled() && !ui::RunScope::Active(w))
        return "disabled";
    if (text.isEmpty())
        return "text expected";
    QPointer<QWidget> control = w;
    for (QChar c : text) {
        if (!control)
            return "control gone";
        QString busyWhy;
        QWidget* busy = busyKeyTarget(control, busyWhy, unseen);
        if (!busyWhy.isEmpty())
            return busyWhy;
        if (!busy && !control->isEnabled())
            return "disabled";
        // a key may move the focus on (a grid opens its editor)
        QWidget* t = busy ? busy : scriptKeyTarget(control);
        if (QString why = refusedUnseen(t, unseen); !why.isEmpty())
            return "the focus: " + why;
        const bool upper = c.isUpper();
        const int code = c.isLetter() && c.unicode() < 128 ? c.toUpper().unicode() : c.unicode();
        scriptDeliverKey(t, code, upper ? Qt::ShiftModifier : Qt::NoModifier, QString(c));
    }
    return {};
}

QString set(QObject* target, const QString& text)
{
    if (!enabled(target))
        return "disabled";
    if (auto* s = dynamic_cast<Scriptable*>(target); s && s->ScriptSet(text))
        return {};
    if (auto* e = qobject_cast<QLineEdit*>(target)) {
        e->setText(text);
        emit e->textEdited(text);
        emit e->editingFinished();
        return {};
    }
    if (auto* e = qobject_cast<QPlainTextEdit*>(target)) {
        e->setPlainText(multiLine(text));
        return {};
    }
    if (auto* e = qobject_cast<QTextEdit*>(target)) {
        e->setPlainText(multiLine(text));
        return {};
    }
    if (auto* c = qobject_cast<QComboBox*>(target)) {
        int i = c->findText(text);
        if (i >= 0)
            c->setCurrentIndex(i);
        else if (c->isEditable())
            c->setEditText(text);
        else
            return "no entry " + text;
        return {};
    }
    bool ok = false;
    int v = text.toInt(&ok);
    if (auto* b = qobject_cast<QAbstractButton*>(target); b && b->isCheckable()) {
        if (!ok)
            return "0 or 1 expected";
        if ((v != 0) != b->isChecked()) {
            if (v != 0 || qobject_cast<QCheckBox*>(target))
                b->click();
            else
                b->setChecked(false);
        }
        return {};
    }
    if (auto* s = qobject_cast<QAbstractSlider*>(target)) {
        if (!ok)
            return "number expected";
        s->setValue(v);
        return {};
    }
    if (auto* s = qobject_cast<QSpinBox*>(target)) {
        if (!ok)
            return "number expected";
        s->setValue(v);
        return {};
    }
    return "cannot be set";
}

QString select(QObject* target, int index)
{
    if (!enabled(target)) {
        // a tick given while a run holds the list: the mouse on its check box
        auto* l = qobject_cast<QListWidget*>(target);
        QListWidgetItem* it = l ? l->item(index) : nullptr;
        if (it && (it->flags() & Qt::ItemIsUserCheckable) && RunScope::Active(l))
            return clickWhileBusy(l->viewport(), ControlName(l) + "/" + QString::number(index), checkBoxOf(l, it));
        return "disabled";
    }
    if (auto* s = dynamic_cast<Scriptable*>(target); s && s->ScriptSelect(index))
        return {};
    if (auto* l = qobject_cast<QListWidget*>(target)) {
        QListWidgetItem* it = l->item(index);
        if (!it)
            return "no entry " + QString::number(index);
        l->setCurrentRow(index);
        if (it->flags() & Qt::ItemIsUserCheckable)
            it->setCheckState(it->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        return {};
    }
    if (auto* c = qobject_cast<QComboBox*>(target)) {
        if (index < 0 || index >= c->count())
            return "no entry " + QString::number(index);
        c->setCurrentIndex(index);
        return {};
    }
    if (auto* t = qobject_cast<QTabWidget*>(target)) {
        if (index < 0 || index >= t->count())
            return "no tab " + QString::number(index);
        t->setCurrentIndex(index);
        return {};
    }
    return "cannot be selected";
}

// A double click on entry index: the click first (as a mouse gives it), then
// the double click.
QString doubleClick(QObject* target, int index)
{
    if (QString e = select(target, index); !e.isEmpty())
        return e;
    if (auto* l = qobject_cast<QListWidget*>(target)) {
        if (QListWidgetItem* it = l->item(index))
            emit l->itemDoubleClicked(it);
        return {};
    }
    if (auto* c = qobject_cast<QComboBox*>(target)) {
        emit c->activated(index);
        return {};
    }
    return "cannot be double-clicked";
}

std::optional<QStringList> dump(QObject* target)
{
    if (auto* s = dynamic_cast<Scriptable*>(target))
        if (auto d = s->ScriptDump())
            return d;
    // a window: its title, as the window system shows it
    if (auto* w = qobject_cast<QWidget*>(target); w && w->isWindow())
        return QStringList{w->windowTitle()};
    if (auto* l = qobject_cast<QLabel*>(target))
        return QStringList{l->text()};
    if (auto* e = qobject_cast<QLineEdit*>(target))
        return QStringList{e->text()};
    if (auto* e = qobject_cast<QPlainTextEdit*>(target))
        return e->toPlainText().split('\n');
    if (auto* e = qobject_cast<QTextEdit*>(target))
        return e->toPlainText().split('\n');
    if (auto* b = qobject_cast<QAbstractButton*>(target)) {
        QString t = plainText(b->text());
        return QStringList{b->isCheckable() ? QString(b->isChecked() ? "1\t" : "0\t") + t : t};
    }
    if (auto* l = qobject_cast<QListWidget*>(target)) {
        QStringList out;
        for (int i = 0; i < l->count(); ++i) {
            QListWidgetItem* it = l->item(i);
            if (it->flags() & Qt::ItemIsUserCheckable)
                out << QString(it->checkState() == Qt::Checked ? "1\t" : "0\t") + it->text();
            else
                out << it->text();
        }
        return out;
    }
    if (auto* c = qobject_cast<QComboBox*>(target)) {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
    // a menu item: its caption
    if (auto* a = qobject_cast<QAction*>(target))
        return QStringList{plainText(a->text())};
    return std::nullopt;
}

// What the program shows, for the log of a run that went quiet: each visible
// window by name and title, the active modal one and whether it is busy.
std::string scriptScreen()
{
    QStringList shown;
    QWidget* modal = QApplication::activeModalWidget();
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible())
            continue;
        QString s = (w->objectName().isEmpty() ? QString(w->metaObject()->className()) : w->objectName()) + " \"" +
                    w->windowTitle() + "\"";
        if (w == modal)
            s += " (modal)";
        if (RunScope::Active(w))
            s += " (busy with a run)";
        shown << s;
    }
    return (shown.isEmpty() ? QString("no window") : shown.join(", ")).toStdString();
}

// A user clicks, types and chooses only on what the screen shows; what it
// shows may be read (dump, shot, visible, framed) anyway.
const QStringList kActs = {"click",  "set",  "key",  "typekeys", "select", "hover",
                           "dblclick", "header", "cell", "type",     "xclick", "xdblclick"};

QString performLine(QWidget* window, const QString& line, bool& unseen);

// Waits on the test's own pipe, which no one writes: the test kills the
// program at this point of a run. Out of line, as its open is the driver's.
[[gnu::noinline]] QString haltAtPipe(const std::string& pipe)
{
    const int fd = ::open(pipe.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return QString::fromStdString(platform::ErrorText(pipe, errno));
    char c;
    while (::read(fd, &c, 1) > 0) {
    }
    ::close(fd);
    return {};
}

// `made FILE halt PIPE`: the program halts the moment it begins FILE (its
// path in the program folder), on whichever thread, until the test closes
// its end of PIPE: a test changes what lies at a name at that point.
std::mutex g_madeHaltMutex;
std::string g_madeHaltFile, g_madeHaltPipe;

void madeHaltStep(const std::string& path)
{
    std::string pipe;
    {
        std::lock_guard lock(g_madeHaltMutex);
        std::string folder = platform::ProgramFolder();
        while (folder.size() > 1 && folder.back() == '/')
            folder.pop_back();
        if (g_madeHaltFile.empty() || path != folder + "/" + g_madeHaltFile)
            return;
        pipe = g_madeHaltPipe;
        g_madeHaltFile.clear();
    }
    haltAtPipe(pipe);
}

// Ends the program with exit code 6 when nothing happened for too long: no
// script step, no step of a run, no modal coming or going. It watches from a
// thread of its own, so a program stuck outside its event loop ends too.
class ScriptWatchdog {
public:
    explicit ScriptWatchdog(std::chrono::milliseconds limit) : limit_(limit)
    {
        Touch();
        thread_ = std::thread([this] { watch(); });
    }
    ~ScriptWatchdog()
    {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    ScriptWatchdog(const ScriptWatchdog&) = delete;
    ScriptWatchdog& operator=(const ScriptWatchdog&) = delete;

    void Touch() { last_ = now(); }
    // What the screen shows and which line comes next, for the log.
    void Describe(std::string screen)
    {
        std::lock_guard lock(mutex_);
        screen_ = std::move(screen);
    }

    // TIRVO_TEST_WATCHDOG in seconds (0 turns it off); 60 without it.
    static std::chrono::milliseconds FromEnvironment()
    {
        const char* v = std::getenv("TIRVO_TEST_WATCHDOG");
        int seconds = 60;
        if (v && *v) {
            const std::string_view text(v);
            if (auto r = std::from_chars(text.data(), text.data() + text.size(), seconds);
                r.ec != std::errc() || r.ptr != text.data() + text.size() || seconds < 0)
                seconds = 60;
        }
        return std::chrono::seconds(seconds);
    }

private:
    static int64_t now()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void watch()
    {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            wake_.wait_for(lock, std::chrono::milliseconds(200));
            if (stop_ || now() - last_ < limit_.count())
                continue;
            platform::AppendTestLog("watchdog",
                                    "nothing happened for " + std::to_string(limit_.count() / 1000) + " s",
                                    screen_);
            std::_Exit(6);
        }
    }

    const std::chrono::milliseconds limit_;
    std::atomic<int64_t> last_{0};
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stop_ = false;
    std::string screen_;
    std::thread thread_;
};

[[noreturn]] void scriptFailed(const QString& step, const QString& why, int code = 4)
{
    platform::AppendTestLog("script-failed", step.toStdString(), why.toStdString());
    // also where a person running the program sees it
    std::fprintf(stderr, "script failed: %s: %s\n", step.toLocal8Bit().constData(), why.toLocal8Bit().constData());
    std::_Exit(code);
}

// A menu a person's input opened (a tool button's, the menu bar's), which
// no step opens itself: logged as `menu<TAB>NAME`.
class MenuShownLog : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* m = qobject_cast<QMenu*>(o))
                platform::AppendTestLog("menu", m->objectName().toStdString(), plainText(m->title()).toStdString());
        return false;
    }
};

// Runs the lines one after the other. A step that opens a modal window
// blocks inside that window's event loop; the next line then runs there.
class Runner : public QObject {
public:
    Runner(QStringList lines, std::function<QWidget*()> main) : lines_(std::move(lines)), main_(std::move(main))
    {
        running = true;
        if (const auto limit = ScriptWatchdog::FromEnvironment(); limit.count() > 0) {
            watchdog_ = std::make_unique<ScriptWatchdog>(limit);
            describe();
        }
        RunScope::SetStepWatcher([this](QWidget* w, int64_t steps, int64_t ms) { runStep(w, steps, ms); });
        RunScope::SetEndWatcher([this](QWidget* w) {
            if (!timedWindow_.isEmpty() && w->objectName() == timedWindow_) {
                timedWindow_.clear();
                XWaitTimed();
                // the window system stamps whole, coarse milliseconds: the run
                // ends clearly after the last input, not in the same tick
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
        QCoreApplication::instance()->installEventFilter(new MenuShownLog(this));
        QTimer::singleShot(10, this, &Runner::tick);
    }
    static inline bool running = false;
    static inline bool startingUp = false;

private:
    void tick()
    {
        if (done_)
            return;
        // a timer does not fire again while its own slot runs, and a step may
        // block in a modal window: the next tick is a timer of its own
        QTimer::singleShot(10, this, &Runner::tick);
        QWidget* modal = QApplication::activeModalWidget();
        watch(modal);
        // a window busy with a run (or its first load) takes no step, as
        // it would take no click of a user
        if (RunScope::Active(modal ? modal : main_()))
            return;
        // while starting up only a window that start-up shows takes steps
        if (startingUp && !modal)
            return;
        if (!running_.empty()) {
            // a running step goes on unless it waits in a window it opened
            if (!modal)
                return;
            for (const auto& m : running_)
                if (m == modal)
                    return;
        }
        if (next_ >= lines_.size()) {
            if (modal)
                endInOpenWindow(modal);
            else if (running_.empty())
                finish();
            return;
        }
        QWidget* window = modal ? modal : main_();
        if (!window) {
            // a step ended the program (its main window is unloaded): the
            // lines after it have nothing to act on
            stop();
            return;
        }
        // a window's frame is read once the window manager has framed it
        // and the window has put it in its place
        if (const QString l = lines_[next_].trimmed(); l.startsWith("framed ") && !framed(window, l.section(' ', 1, 1)))
            return;
        QString line = lines_[next_++];
        touch();
        describe();
        if (line.trimmed().startsWith("during ")) {
            if (QString err = addDuring(line.trimmed()); !err.isEmpty())
                scriptFailed(line, err);
            return;
        }
        anchorDuring();
        running_.push_back(modal);
        bool unseen = false;
        QString err = TestScript::Perform(window, line, &unseen);
        running_.pop_back();
        touch();
        if (!err.isEmpty())
            scriptFailed(line, err, unseen ? 3 : 4);
    }

    static bool framed(QWidget* window, const QString& name)
    {
        auto* w = qobject_cast<QWidget*>(findNamed(window, name));
        if (!w)
            return true;   // the step names the unknown name
        // only a window manager of X draws frames the window waits for
        if (QGuiApplication::platformName() != "xcb")
            return true;
        return !w->property("framePending").toBool() && w->frameGeometry() != w->geometry();
    }

    void touch()
    {
        if (watchdog_)
            watchdog_->Touch();
    }

    // A modal coming or going, or an answer taken, is a sign of life; what
    // the screen shows is kept for the watchdog's log.
    void watch(QWidget* modal)
    {
        if (!watchdog_)
            return;
        const size_t pending = platform::modal::TestResponder::Pending();
        if (modal != seenModal_ || pending != seenPending_) {
            seenModal_ = modal;
            seenPending_ = pending;
            watchdog_->Touch();
        } else if (++ticksSinceScreen_ < 25) {
            return;
        }
        describe();
    }

    void describe()
    {
        if (!watchdog_)
            return;
        ticksSinceScreen_ = 0;
        const std::string step = next_ == 0 ? std::string("no step yet")
                                            : "last step: line " + std::to_string(next_) + ": " +
                                                  lines_[next_ - 1].trimmed().toStdString();
        watchdog_->Describe(scriptScreen() + "; " + step);
    }

    // The script is done but a modal window is still open and nothing of the
    // script runs in it. Its queued answer closes it; an answer of another
    // kind is a misfit (exit code 3); without an answer (or when the window
    // refused to close) the script ended in the window (exit code 4).
    // Nothing waits for a timeout.
    void endInOpenWindow(QWidget* modal)
    {
        namespace pm = platform::modal;
        const QString name = modal->objectName().isEmpty() ? QString(modal->metaObject()->className())
                                                            : modal->objectName();
        if (!pm::TestResponder::Active() || pm::TestResponder::Pending() == 0)
            scriptFailed(name, "the script ended with the window " + name + " \"" + modal->windowTitle() +
                                   "\" open");
        const std::string want = "window " + name.toStdString() + " close";
        auto a = pm::TestResponder::Take("window", name.toStdString(), modal->windowTitle().toStdString(),
                                         [&want](const pm::Answer& a) {
                                             return "window " + a.arg == want ? std::string() : want;
                                         });
        if (!a)
            std::_Exit(3);
        touch();
        // a window that refuses to close is met again at the next tick
        if (auto* form = qobject_cast<Form*>(modal))
            form->CloseAsAsked();
        else
            modal->close();
    }

    // "during WINDOW step N STEP": STEP is performed in the window named
    // WINDOW once its run has made N progress steps (the run yields to the
    // event loop at each of them, where a user's click would come in too);
    // "during WINDOW MS STEP" once it has lasted MS milliseconds.
    struct DuringStep {
        QString window;
        bool bySteps = false;
        int64_t at = 0;
        QString step;
        QString line;
        // a step at a time counts from the start of the line after it (the
        // one that starts the run); what that line's runs did not reach by
        // then stays undone: a person's input after the run is no input made
        // during it
        int64_t anchor = -1;
    };

    static int64_t nowMs()
    {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }

    // before the next line: time-based steps the line before left undone are
    // dropped, those just given count from now; a key or click through the
    // X server at a time is made then, whatever the program does, and the
    // first run of its window to end waits for it
    void anchorDuring()
    {
        XWaitTimed();
        timedWindow_.clear();
        std::vector<XTimedInput> timed;
        for (auto it = during_.begin(); it != during_.end();) {
            const QString verb = it->step.section(' ', 0, 0), arg = it->step.section(' ', 1);
            if (it->bySteps || it->anchor >= 0 || (verb != "xkey" && verb != "xclick")) {
                ++it;
                continue;
            }
            XTimedInput in{nowMs() + it->at, {}, {}};
            if (verb == "xkey") {
                in.key = arg.trimmed();
            } else {
                QWidget* top = nullptr;
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (w->objectName() == it->window && w->isVisible())
                        top = w;
                auto* target = qobject_cast<QWidget*>(findNamed(top, arg.trimmed()));
                if (!target)
                    scriptFailed(it->line, "unknown name " + arg.trimmed());
                in.at = target->mapToGlobal(target->rect().center());
            }
            timedWindow_ = it->window;
            timed.push_back(in);
            it = during_.erase(it);
        }
        std::sort(timed.begin(), timed.end(), [](const XTimedInput& a, const XTimedInput& b) { return a.atMs < b.atMs; });
        if (!timed.empty())
            if (QString err = XSendTimed(std::move(timed)); !err.isEmpty())
                scriptFailed(lines_[next_ - 1], err);
        for (auto it = during_.begin(); it != during_.end();) {
            if (!it->bySteps && it->anchor >= 0) {
                platform::AppendTestLog("during-missed", it->line.toStdString(), "the run ended sooner");
                it = during_.erase(it);
            } else {
                if (!it->bySteps)
                    it->anchor = nowMs();
                ++it;
            }
        }
    }

    QString addDuring(const QString& line)
    {
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        DuringStep d;
        const bool bySteps = w.size() >= 5 && w[2] == "step";
        const int first = bySteps ? 4 : 3;
        bool ok = w.size() > first;
        d.at = ok ? w[first - 1].toLongLong(&ok) : 0;
        if (!ok || d.at < (bySteps ? 1 : 0))
            return "during WINDOW step N STEP or during WINDOW MS STEP expected";
        d.window = w[1];
        d.bySteps = bySteps;
        d.step = line.section(' ', first, -1, QString::SectionSkipEmpty);
        d.line = line;
        during_.push_back(d);
        return {};
    }

    void runStep(QWidget* window, int64_t steps, int64_t ms)
    {
        touch();
        std::vector<DuringStep> due;
        (void)ms;
        const int64_t now = nowMs();
        for (auto it = during_.begin(); it != during_.end();) {
            if (it->window == window->objectName() &&
                (it->bySteps ? steps >= it->at : it->anchor >= 0 && now - it->anchor >= it->at)) {
                due.push_back(*it);
                it = during_.erase(it);
            } else {
                ++it;
            }
        }
        QPointer<QWidget> guard = window;
        for (const DuringStep& d : due) {
            if (!guard)
                scriptFailed(d.line, "the window is gone");
            bool unseen = false;
            if (QString err = TestScript::Perform(guard, d.step, &unseen); !err.isEmpty())
                scriptFailed(d.line, err, unseen ? 3 : 4);
        }
    }

    void stop()
    {
        done_ = true;
        running = false;
        RunScope::SetStepWatcher({});
        RunScope::SetEndWatcher({});
        XWaitTimed();
        watchdog_.reset();
        deleteLater();
    }

    void finish()
    {
        // a step meant for a run that never came that far is a failed step
        anchorDuring();
        if (!during_.empty())
            scriptFailed(during_.front().line, "no run in " + during_.front().window + " came that far");
        QPointer<QWidget> w = main_();
        stop();
        // a main window already closed (a restart) is not unloaded twice
        if (w && w->isVisible())
            w->close();
        else if (!w)
            QCoreApplication::quit();
    }

    QStringList lines_;
    std::function<QWidget*()> main_;
    qsizetype next_ = 0;
    std::vector<QPointer<QWidget>> running_;
    std::vector<DuringStep> during_;
    // the window whose run's end waits for the keys and clicks made at a time
    QString timedWindow_;
    std::unique_ptr<ScriptWatchdog> watchdog_;
    QPointer<QWidget> seenModal_;
    size_t seenPending_ = 0;
    int ticksSinceScreen_ = 0;
    bool done_ = false;
};

} // namespace

bool TestScript::Running()
{
    return Runner::running;
}

QString TestScript::Perform(QWidget* window, const QString& line, bool* unseenOut)
{
    bool unseenHere = false;
    bool& unseen = unseenOut ? *unseenOut : unseenHere;
    unseen = false;
    // a context menu a step popped up closes with the next click or key
    const QMenu* popup = ScriptPopup();
    const QString verb = line.trimmed().section(' ', 0, 0);
    QString result = performLine(window, line, unseen);
    if (popup && ScriptPopup() == popup && kActs.contains(verb))
        ScriptPopupClosed();
    return result;
}

namespace {

QString performLine(QWidget* window, const QString& lineIn, bool& unseen)
{
    QString line = lineIn.trimmed();
    QString verb = line.section(' ', 0, 0);
    QString rest = line.section(' ', 1);
    QString nameAndItem = rest.section(' ', 0, 0);
    QString args = rest.section(' ', 1);
    QString name = nameAndItem.section('/', 0, 0);
    QString item = nameAndItem.section('/', 1);
    if (verb == "copy") {
        // a file as it is at this point of the run (work files a window deletes on closing)
        const QStringList paths = rest.split(' ', Qt::SkipEmptyParts);
        if (paths.size() != 2)
            return "copy FROM TO expected";
        std::string error;
        if (!platform::CopyFileAtomic(paths[0].toStdString(), paths[1].toStdString(), &error))
            return QString::fromStdString(error);
        return {};
    }
    if (verb == "made") {
        const QStringList words = rest.split(' ', Qt::SkipEmptyParts);
        if (words.size() != 3 || words[1] != "halt")
            return "made FILE halt PIPE expected";
        std::lock_guard lock(g_madeHaltMutex);
        g_madeHaltFile = words[0].toStdString();
        g_madeHaltPipe = words[2].toStdString();
        platform::SetMadeFileStep(&madeHaltStep);
        return {};
    }
    if (verb == "halt") {
        // the run held here until the test kills the program
        if (rest.isEmpty() || rest.contains(' '))
            return "halt PIPE expected";
        return haltAtPipe(rest.toStdString());
    }
    if (verb == "xkey") {
        // a key through the X server, to the window and control it sends keys to
        if (rest.isEmpty() || rest.contains(' '))
            return "xkey KEY expected";
        return XKey(rest);
    }
    if (name.isEmpty())
        return "no control named";
    QObject* target = findNamed(window, name);
    // what a window behind the active one shows may be read, never acted on
    if (!target && (verb == "dump" || verb == "shot"))
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != window && w->isVisible() && (target = findNamed(w, name)))
                break;
    if (!target)
        return "unknown name " + name;
    QStringList words = args.split(' ', Qt::SkipEmptyParts);
    auto number = [&](int i, bool& ok) { return i < words.size() ? words[i].toInt(&ok) : (ok = false, 0); };
    if (kActs.contains(verb)) {
        if (auto* w = qobject_cast<QWidget*>(target))
            ScrollIntoView(w);
        if (QString why = refusedUnseen(target, unseen); !why.isEmpty())
            return why;
    }
    if (verb == "click")
        return click(target, item, unseen);
    if (verb == "xclick" || verb == "xdblclick") {
        auto* w = qobject_cast<QWidget*>(target);
        if (!w)
            return "cannot be clicked";
        if (verb == "xdblclick")
            return XDoubleClick(w);
        if (!args.trimmed().isEmpty() && args.trimmed() != "middle")
            return "xclick NAME [middle] expected";
        return XClick(w, args.trimmed() == "middle" ? 2 : 1);
    }
    if (verb == "set")
        return set(target, args);
    if (verb == "key")
        return args.isEmpty() ? "key expected" : key(target, args.trimmed(), unseen);
    if (verb == "typekeys")
        return scriptTypeKeys(target, args, unseen);
    if (verb == "select") {
        bool ok = false;
        int index = number(0, ok);
        return ok ? select(target, index) : "index expected";
    }
    if (verb == "hover") {
        // the pointer entering the control
        auto* w = qobject_cast<QWidget*>(target);
        if (!w)
            return "cannot be hovered";
        QEvent enter(QEvent::Enter);
        QApplication::sendEvent(w, &enter);
        return {};
    }
    if (verb == "dblclick") {
        bool ok = false;
        int index = number(0, ok);
        // an entry by its text: files a run made may come before it
        if (auto* l = qobject_cast<QListWidget*>(target); !ok && l && !args.trimmed().isEmpty()) {
            const auto found = l->findItems(args.trimmed(), Qt::MatchExactly);
            if (found.isEmpty())
                return "no entry " + args.trimmed();
            return doubleClick(target, l->row(found.first()));
        }
        return ok ? doubleClick(target, index) : "index expected";
    }
    if (verb == "shot") {
        // what the control shows, as a PNG picture
        auto* w = qobject_cast<QWidget*>(target);
        if (!w)
            return "cannot be shot";
        if (args.isEmpty())
            return "file expected";
        QByteArray png;
        QBuffer buf(&png);
        buf.open(QIODevice::WriteOnly);
        if (!w->grab().save(&buf, "PNG"))
            return "cannot be shot";
        std::string error;
        if (!platform::WriteFileAtomic(args.toStdString(), std::string_view(png.constData(), png.size()), &error))
            return QString::fromStdString(error);
        return {};
    }
    if (verb == "framed" || verb == "visible") {
        auto* w = qobject_cast<QWidget*>(target);
        if (!w)
            return "no control";
        if (args.isEmpty())
            return "file expected";
        auto rect = [](const QRect& r) {
            return QString("%1 %2 %3 %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
        };
        std::vector<std::string> lines;
        if (verb == "visible") {
            // shown on the screen, not only meant to be: the window shown and
            // some of the control inside it
            lines.push_back(WhyUnseen(w).isEmpty() ? "1" : "0");
        } else {
            QScreen* screen = w->screen();
            lines = {"frame " + rect(w->frameGeometry()), "client " + rect(w->geometry()),
                     "screen " + rect(screen ? screen->geometry() : QRect()),
                     "available " + rect(screen ? screen->availableGeometry() : QRect())};
        }
        std::string error;
        if (!platform::WriteFileAtomic(args.toStdString(), platform::JoinCrLf(lines), &error))
            return QString::fromStdString(error);
        return {};
    }
    if (verb == "dump") {
        if (args.isEmpty())
            return "file expected";
        auto d = dump(target);
        if (!d)
            return "cannot be dumped";
        std::vector<std::string> lines;
        for (const QString& l : *d)
            lines.push_back(l.toStdString());
        std::string error;
        if (!platform::WriteFileAtomic(args.toStdString(), platform::JoinCrLf(lines), &error))
            return QString::fromStdString(error);
        return {};
    }
    auto* s = dynamic_cast<Scriptable*>(target);
    if (verb == "header" || verb == "cell" || verb == "type") {
        if (!s)
            return name + " is no grid";
        if (!enabled(target))
            return "disabled";
        bool ok1 = false, ok2 = false;
        if (verb == "header") {
            int col = number(0, ok1);
            bool right = words.size() > 1 && words[1] == "right";
            return ok1 && s->ScriptHeader(col, right) ? QString() : "header failed";
        }
        int row = number(0, ok1);
        int col = number(1, ok2);
        if (!ok1 || !ok2)
            return "row and column expected";
        if (verb == "cell") {
            bool right = words.size() > 2 && words[2] == "right";
            return s->ScriptCell(row, col, right) ? QString() : "cell failed";
        }
        QString text = args.section(' ', 2);
        return s->ScriptType(row, col, text) ? QString() : "type failed";
    }
    return "unknown command " + verb;
}

} // namespace

void TestScript::StartupComplete()
{
    Runner::startingUp = false;
}

void TestScript::Start(const std::string& scriptFile, std::function<QWidget*()> mainWindow, bool duringStartup)
{
    Runner::startingUp = duringStartup;
    auto text = platform::ReadTextFile(scriptFile, platform::kTestDriverFile);
    if (!text) {
        platform::AppendTestLog("script-failed", scriptFile, "cannot be read");
        std::_Exit(4);
    }
    QStringList lines;
    for (const auto& l : platform::SplitLines(*text))
        if (!QString::fromStdString(l).trimmed().isEmpty())
            lines << QString::fromStdString(l);
    new Runner(lines, std::move(mainWindow));
}

} // namespace ui
