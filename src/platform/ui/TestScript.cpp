#include "platform/ui/TestScript.h"

#include "platform/TestLog.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"
#include "platform/ui/Form.h"
#include "platform/ui/RunScope.h"
#include "platform/ui/Scriptable.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAction>
#include <QBuffer>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QComboBox>
#include <QKeyEvent>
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
#include <QSpinBox>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolButton>
#include <cstdlib>
#include <vector>

namespace ui {

namespace {

QString plainText(QString s)
{
    return s.remove('&');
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

bool enabled(QObject* o)
{
    if (auto* a = qobject_cast<QAction*>(o))
        return a->isEnabled();
    if (auto* w = qobject_cast<QWidget*>(o))
        return w->isEnabled();
    return true;
}

QString click(QObject* target, const QString& item)
{
    if (!enabled(target))
        return "disabled";
    if (auto* s = dynamic_cast<Scriptable*>(target)) {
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

// An enabled action of the window whose shortcut is the key.
QAction* scriptShortcutAction(QWidget* window, const QKeySequence& seq)
{
    for (QAction* a : window->findChildren<QAction*>())
        if (a->isEnabled() && a->shortcuts().contains(seq))
            return a;
    return nullptr;
}

// One key as the window system delivers it to the focused widget: the widget
// may claim the key first (shortcut override); else a shortcut of the window
// takes it; else the widget gets the press. The release always goes to it.
void scriptDeliverKey(QWidget* t, int code, Qt::KeyboardModifiers mods, const QString& text)
{
    QPointer<QWidget> guard = t;
    QKeyEvent over(QEvent::ShortcutOverride, code, mods, text);
    over.ignore();
    QApplication::sendEvent(t, &over);
    QAction* a = over.isAccepted() ? nullptr : scriptShortcutAction(t->window(), QKeySequence(QKeyCombination(mods, Qt::Key(code))));
    if (a) {
        a->trigger();
    } else {
        QKeyEvent press(QEvent::KeyPress, code, mods, text);
        QApplication::sendEvent(t, &press);
    }
    if (!guard)
        return;
    QKeyEvent release(QEvent::KeyRelease, code, mods, text);
    QApplication::sendEvent(t, &release);
}

// Presses and releases a key on a control: "V", "F8", "Ctrl+V", "Shift+Alt+X",
// or a modifier alone ("Ctrl").
QString key(QObject* target, const QString& keys)
{
    auto* w = qobject_cast<QWidget*>(target);
    if (!w)
        return "no control for keys";
    if (!w->isEnabled())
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
    scriptDeliverKey(scriptKeyTarget(w), code, mods, scriptKeyText(code, mods));
    return {};
}

// Types a text into a control key by key, as a keyboard sends it; a blank is
// the space bar.
QString scriptTypeKeys(QObject* target, const QString& text)
{
    auto* w = qobject_cast<QWidget*>(target);
    if (!w)
        return "no control for keys";
    if (!w->isEnabled())
        return "disabled";
    if (text.isEmpty())
        return "text expected";
    QPointer<QWidget> control = w;
    for (QChar c : text) {
        if (!control)
            return "control gone";
        if (!control->isEnabled())
            return "disabled";
        // a key may move the focus on (a grid opens its editor)
        QWidget* t = scriptKeyTarget(control);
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
    if (!enabled(target))
        return "disabled";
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
    return std::nullopt;
}

// Runs the lines one after the other. A step that opens a modal window
// blocks inside that window's event loop; the next line then runs there.
class Runner : public QObject {
public:
    Runner(QStringList lines, std::function<QWidget*()> main) : lines_(std::move(lines)), main_(std::move(main))
    {
        running = true;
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
        // a window busy with a run (or its first load) takes no step, as
        // it would take no click of a user
        if (auto* form = qobject_cast<Form*>(modal); form && form->IsBusy())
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
            if (running_.empty())
                finish();
            return;
        }
        QWidget* window = modal ? modal : main_();
        if (!window) {
            // a step ended the program (its main window is unloaded): the
            // lines after it have nothing to act on
            done_ = true;
            running = false;
            deleteLater();
            return;
        }
        QString line = lines_[next_++];
        if (line.trimmed().startsWith("during ")) {
            if (QString err = addDuring(line.trimmed()); !err.isEmpty()) {
                platform::AppendTestLog("script-failed", line.toStdString(), err.toStdString());
                std::_Exit(4);
            }
            return;
        }
        running_.push_back(modal);
        QString err = TestScript::Perform(window, line);
        running_.pop_back();
        if (!err.isEmpty()) {
            platform::AppendTestLog("script-failed", line.toStdString(), err.toStdString());
            std::_Exit(4);
        }
    }

    // "during NAME MS STEP": once a run in the window NAME has lasted MS
    // milliseconds, STEP is performed there (the run yields to the event
    // loop at its progress steps, where a user's click would come in too).
    struct DuringStep {
        QString window;
        qint64 ms = 0;
        QString step;
        QElapsedTimer running;  // valid while the window's run lasts
    };

    QString addDuring(const QString& line)
    {
        const QStringList w = line.split(' ', Qt::SkipEmptyParts);
        bool ok = false;
        const qint64 ms = w.size() >= 4 ? w[2].toLongLong(&ok) : 0;
        if (!ok || ms < 0)
            return "during NAME MS STEP expected";
        DuringStep d;
        d.window = w[1];
        d.ms = ms;
        d.step = line.section(' ', 3, -1, QString::SectionSkipEmpty);
        during_.push_back(d);
        if (!watch_) {
            watch_ = new QTimer(this);
            connect(watch_, &QTimer::timeout, this, &Runner::watchRuns);
            watch_->start(5);
        }
        return {};
    }

    void watchRuns()
    {
        for (size_t i = 0; i < during_.size(); ++i) {
            DuringStep& d = during_[i];
            QWidget* window = nullptr;
            for (QWidget* w : QApplication::topLevelWidgets())
                if (w->objectName() == d.window && w->isVisible())
                    window = w;
            if (!window || !RunScope::Active(window)) {
                // a run that ended sooner does not count; the next one may
                d.running.invalidate();
                continue;
            }
            if (!d.running.isValid())
                d.running.start();
            if (d.running.elapsed() < d.ms)
                continue;
            const QString step = d.step;
            during_.erase(during_.begin() + static_cast<std::ptrdiff_t>(i));
            if (QString err = TestScript::Perform(window, step); !err.isEmpty()) {
                platform::AppendTestLog("script-failed", ("during " + d.window + " " + step).toStdString(),
                                        err.toStdString());
                std::_Exit(4);
            }
            return;
        }
    }

    void finish()
    {
        // a step meant for a run that never lasted that long is a failed step
        if (!during_.empty()) {
            platform::AppendTestLog("script-failed", ("during " + during_.front().window).toStdString(),
                                    "no run lasted that long");
            std::_Exit(4);
        }
        done_ = true;
        running = false;
        // a main window already closed (a restart) is not unloaded twice
        if (QWidget* w = main_(); w && w->isVisible())
            w->close();
        else if (!w)
            QCoreApplication::quit();
        deleteLater();
    }

    QStringList lines_;
    std::function<QWidget*()> main_;
    qsizetype next_ = 0;
    std::vector<QPointer<QWidget>> running_;
    std::vector<DuringStep> during_;
    QTimer* watch_ = nullptr;
    bool done_ = false;
};

} // namespace

bool TestScript::Running()
{
    return Runner::running;
}

QString TestScript::Perform(QWidget* window, const QString& lineIn)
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
    if (name.isEmpty())
        return "no control named";
    QObject* target = findNamed(window, name);
    if (!target)
        return "unknown name " + name;
    QStringList words = args.split(' ', Qt::SkipEmptyParts);
    auto number = [&](int i, bool& ok) { return i < words.size() ? words[i].toInt(&ok) : (ok = false, 0); };
    if (verb == "click")
        return click(target, item);
    if (verb == "set")
        return set(target, args);
    if (verb == "key")
        return args.isEmpty() ? "key expected" : key(target, args.trimmed());
    if (verb == "typekeys")
        return scriptTypeKeys(target, args);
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

void TestScript::StartupComplete()
{
    Runner::startingUp = false;
}

void TestScript::Start(const std::string& scriptFile, std::function<QWidget*()> mainWindow, bool duringStartup)
{
    Runner::startingUp = duringStartup;
    auto text = platform::ReadTextFile(scriptFile);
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
