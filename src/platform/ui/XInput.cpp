#include "platform/ui/XInput.h"

#include "platform/ui/RunScope.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QStyleHints>
#include <QWidget>
#include <chrono>
#include <dlfcn.h>
#include <memory>
#include <thread>
#include <type_traits>
#include <vector>

struct _XDisplay;

namespace ui {

namespace {

// The few calls of Xlib and its test extension the driver needs, from the
// libraries the system has (Qt's X platform loads Xlib anyway).
struct XInputLib {
    using Display = _XDisplay;
    Display* (*openDisplay)(const char*) = nullptr;
    int (*closeDisplay)(Display*) = nullptr;
    int (*sync)(Display*, int) = nullptr;
    unsigned long (*stringToKeysym)(const char*) = nullptr;
    unsigned char (*keysymToKeycode)(Display*, unsigned long) = nullptr;
    int (*fakeMotion)(Display*, int, int, int, unsigned long) = nullptr;
    int (*fakeButton)(Display*, unsigned int, int, unsigned long) = nullptr;
    int (*fakeKey)(Display*, unsigned int, int, unsigned long) = nullptr;
    Display* display = nullptr;
    QString missing;

    XInputLib()
    {
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        void* xtst = ::dlopen("libXtst.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11 || !xtst) {
            missing = "libX11.so.6 or libXtst.so.6 is missing";
            return;
        }
        bool all = true;
        auto get = [&all](void* lib, const char* name, auto& fn) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(lib, name));
            all = all && fn;
        };
        get(x11, "XOpenDisplay", openDisplay);
        get(x11, "XCloseDisplay", closeDisplay);
        get(x11, "XSync", sync);
        get(x11, "XStringToKeysym", stringToKeysym);
        get(x11, "XKeysymToKeycode", keysymToKeycode);
        get(xtst, "XTestFakeMotionEvent", fakeMotion);
        get(xtst, "XTestFakeButtonEvent", fakeButton);
        get(xtst, "XTestFakeKeyEvent", fakeKey);
        if (!all) {
            missing = "the X test extension's calls are missing";
            return;
        }
        // the display the program shows on, through a connection of its own
        display = openDisplay(nullptr);
        if (!display)
            missing = "no X display";
    }
};

XInputLib& xInputLib()
{
    static XInputLib lib;
    return lib;
}

std::unique_ptr<std::thread>& xTimedThread()
{
    static std::unique_ptr<std::thread> t;
    return t;
}

// Waits until the window system has handed the program an event of `type`
// it made (not one the program sent itself).
class XInputArrival : public QObject {
public:
    // `keys`: the X key codes whose releases must all have come; `count`:
    // how many events of `type` (a double click's two releases)
    explicit XInputArrival(QEvent::Type type, std::vector<unsigned char> keys = {}, int count = 1)
        : type_(type), keys_(std::move(keys)), count_(count)
    {
        QCoreApplication::instance()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != type_ || !e->spontaneous())
            return false;
        // an event passed on to the parents comes here once for each: one
        // made by the window system is told apart by its stamp
        const auto stamp = static_cast<QInputEvent*>(e)->timestamp();
        if (type_ == QEvent::KeyRelease)
            std::erase(keys_, static_cast<unsigned char>(static_cast<QKeyEvent*>(e)->nativeScanCode()));
        if (seen_ == 0 || stamp != lastStamp_)
            ++seen_;
        lastStamp_ = stamp;
        return false;
    }
    QString Wait()
    {
        // made while a run goes, it is read whenever the window reads it, as
        // a person's input is: the run's own yields, or its end
        if (RunScope::Depth() > 0)
            return {};
        // a bound for a server that never answers, not a point of the test
        QElapsedTimer since;
        since.start();
        while (!arrived() && since.elapsed() < 20000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return arrived() ? QString() : QString("the X server delivered nothing");
    }

private:
    bool arrived() const { return keys_.empty() && seen_ >= count_; }
    QEvent::Type type_;
    std::vector<unsigned char> keys_;
    int count_ = 1;
    int seen_ = 0;
    quint64 lastStamp_ = 0;
};

// When the driver's last click was sent (steady clock, ms): a click step is
// a click of its own, which no desktop takes for the second of a double
// click, so it comes the double-click time after the one before, as a
// person's next click does.
int64_t& xLastClickMs()
{
    static int64_t t = -1;
    return t;
}

int64_t xNowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

void xApartFromTheLastClick()
{
    const int64_t apart = QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50;
    if (const int64_t wait = xLastClickMs() + apart - xNowMs(); xLastClickMs() >= 0 && wait > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(wait));
}

QString xInputReady()
{
    if (QGuiApplication::platformName() != "xcb")
        return "no X display: the program runs on " + QGuiApplication::platformName();
    return xInputLib().missing;
}

} // namespace

QString XClick(QWidget* w, int button)
{
    if (QString why = xInputReady(); !why.isEmpty())
        return why;
    XInputLib& x = xInputLib();
    const QPoint at = w->mapToGlobal(w->rect().center());
    XInputArrival release(QEvent::MouseButtonRelease);
    xApartFromTheLastClick();
    xLastClickMs() = xNowMs();
    x.fakeMotion(x.display, -1, at.x(), at.y(), 0);
    x.fakeButton(x.display, static_cast<unsigned>(button), 1, 0);
    x.fakeButton(x.display, static_cast<unsigned>(button), 0, 0);
    x.sync(x.display, 0);
    return release.Wait();
}

QString XDoubleClick(QWidget* w)
{
    if (QString why = xInputReady(); !why.isEmpty())
        return why;
    const QPoint at = w->mapToGlobal(w->rect().center());
    xApartFromTheLastClick();
    const int64_t now = xNowMs();
    xLastClickMs() = now + QGuiApplication::styleHints()->mouseDoubleClickInterval() / 2;
    XInputArrival releases(QEvent::MouseButtonRelease, {}, 2);
    if (QString err = XSendTimed({{now, {}, at}, {now + QGuiApplication::styleHints()->mouseDoubleClickInterval() / 2, {}, at}});
        !err.isEmpty())
        return err;
    QString err = releases.Wait();
    XWaitTimed();
    return err;
}

QString XKey(const QString& keyName)
{
    if (QString why = xInputReady(); !why.isEmpty())
        return why;
    XInputLib& x = xInputLib();
    // "Control_L+v": the keys held in order, let go the other way round
    std::vector<unsigned char> codes;
    for (const QString& name : keyName.split('+')) {
        const unsigned long sym = x.stringToKeysym(name.toLatin1().constData());
        const unsigned char code = sym ? x.keysymToKeycode(x.display, sym) : 0;
        if (!code)
            return "unknown X key " + name;
        codes.push_back(code);
    }
    XInputArrival release(QEvent::KeyRelease, codes);
    for (unsigned char code : codes)
        x.fakeKey(x.display, code, 1, 0);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
        x.fakeKey(x.display, *it, 0, 0);
    x.sync(x.display, 0);
    return release.Wait();
}

QString XSendTimed(std::vector<XTimedInput> inputs)
{
    if (QString why = xInputReady(); !why.isEmpty())
        return why;
    XWaitTimed();
    XInputLib& x = xInputLib();
    for (XTimedInput& in : inputs)
        if (!in.key.isEmpty()) {
            const unsigned long sym = x.stringToKeysym(in.key.toLatin1().constData());
            if (!sym || !x.keysymToKeycode(x.display, sym))
                return "unknown X key " + in.key;
        }
    xTimedThread() = std::make_unique<std::thread>([inputs = std::move(inputs)] {
        XInputLib& x = xInputLib();
        // a connection of this thread's own: Xlib's are not shared between threads
        XInputLib::Display* d = x.openDisplay(nullptr);
        if (!d)
            return;
        for (const XTimedInput& in : inputs) {
            std::this_thread::sleep_until(std::chrono::steady_clock::time_point(std::chrono::milliseconds(in.atMs)));
            if (!in.key.isEmpty()) {
                const unsigned char code = x.keysymToKeycode(d, x.stringToKeysym(in.key.toLatin1().constData()));
                x.fakeKey(d, code, 1, 0);
                x.fakeKey(d, code, 0, 0);
            } else {
                x.fakeMotion(d, -1, in.at.x(), in.at.y(), 0);
                x.fakeButton(d, 1, 1, 0);
                x.fakeButton(d, 1, 0, 0);
            }
            x.sync(d, 0);
        }
        x.closeDisplay(d);
    });
    return {};
}

void XWaitTimed()
{
    if (auto& t = xTimedThread(); t) {
        t->join();
        t.reset();
    }
}

} // namespace ui
