#include "platform/ui/XSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QMimeData>
#include <QStringDecoder>
#include <QStringList>

#include <algorithm>
#include <dlfcn.h>
#include <poll.h>
#include <type_traits>

struct _XDisplay;

namespace ui {

namespace {

using Display = _XDisplay;
using XID = unsigned long;

// Xlib's event records, as laid out by its ABI
struct SelectionEvent {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    XID requestor, selection, target, property;
    unsigned long time;
};
struct PropertyEvent {
    int type;
    unsigned long serial;
    int sendEvent;
    Display* display;
    XID window, atom;
    unsigned long time;
    int state;
};
union AnyEvent {
    SelectionEvent selection;
    PropertyEvent property;
    long pad[24];
};

constexpr int kPropertyNotify = 28, kSelectionNotify = 31;
constexpr long kPropertyChangeMask = 1L << 22;
constexpr int kNewValue = 0;
constexpr XID kPrimary = 1, kString = 31, kAnyType = 0;

// The calls of Xlib the clipboard needs, from the library Qt's X platform
// loads anyway, over a connection of its own (Qt's is not shared).
struct SelectionLib {
    Display* (*openDisplay)(const char*) = nullptr;
    XID (*internAtom)(Display*, const char*, int) = nullptr;
    char* (*getAtomName)(Display*, XID) = nullptr;
    XID (*getSelectionOwner)(Display*, XID) = nullptr;
    XID (*defaultRootWindow)(Display*) = nullptr;
    XID (*createSimpleWindow)(Display*, XID, int, int, unsigned, unsigned, unsigned, unsigned long,
                              unsigned long) = nullptr;
    int (*selectInput)(Display*, XID, long) = nullptr;
    int (*convertSelection)(Display*, XID, XID, XID, XID, unsigned long) = nullptr;
    int (*checkTypedWindowEvent)(Display*, XID, int, AnyEvent*) = nullptr;
    int (*getWindowProperty)(Display*, XID, XID, long, long, int, XID, XID*, int*, unsigned long*, unsigned long*,
                             unsigned char**) = nullptr;
    int (*deleteProperty)(Display*, XID, XID) = nullptr;
    int (*free)(void*) = nullptr;
    int (*flush)(Display*) = nullptr;
    int (*connectionNumber)(Display*) = nullptr;
    int (*destroyWindow)(Display*, XID) = nullptr;
    using ErrorHandler = int (*)(Display*, void*);
    ErrorHandler (*setErrorHandler)(ErrorHandler) = nullptr;
    Display* display = nullptr;
    XID window = 0, clipboard = 0, targets = 0, property = 0, incr = 0;
    bool busy = false;

    bool Ready() const { return display && window; }
    // A window of its own for the replies: an owner still handing over what
    // was given up writes to the old one, never into a later reply.
    void NewWindow()
    {
        if (window)
            destroyWindow(display, window);
        window = createSimpleWindow(display, defaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        // the parts of a large text come as changes of the reply's property
        selectInput(display, window, kPropertyChangeMask);
    }
};

// Loaded once, on the first paste on X.
[[gnu::noinline]] SelectionLib* loadSelectionLib()
{
    auto* x = new SelectionLib;
    void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!x11)
        return x;
    bool all = true;
    auto get = [&all, x11](const char* name, auto& fn) {
        fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(x11, name));
        all = all && fn;
    };
    get("XOpenDisplay", x->openDisplay);
    get("XInternAtom", x->internAtom);
    get("XGetAtomName", x->getAtomName);
    get("XGetSelectionOwner", x->getSelectionOwner);
    get("XDefaultRootWindow", x->defaultRootWindow);
    get("XCreateSimpleWindow", x->createSimpleWindow);
    get("XSelectInput", x->selectInput);
    get("XConvertSelection", x->convertSelection);
    get("XCheckTypedWindowEvent", x->checkTypedWindowEvent);
    get("XGetWindowProperty", x->getWindowProperty);
    get("XDeleteProperty", x->deleteProperty);
    get("XFree", x->free);
    get("XFlush", x->flush);
    get("XConnectionNumber", x->connectionNumber);
    get("XDestroyWindow", x->destroyWindow);
    get("XSetErrorHandler", x->setErrorHandler);
    if (!all || !(x->display = x->openDisplay(nullptr)))
        return x;
    x->NewWindow();
    x->clipboard = x->internAtom(x->display, "CLIPBOARD", 0);
    x->targets = x->internAtom(x->display, "TARGETS", 0);
    x->property = x->internAtom(x->display, "TIRVO_SELECTION", 0);
    x->incr = x->internAtom(x->display, "INCR", 0);
    return x;
}

SelectionLib& selectionLib()
{
    static SelectionLib* lib = loadSelectionLib();
    return *lib;
}

// One request for the clipboard in one of its formats.
class Request {
public:
    enum class Outcome { Got, Refused, TooLarge, Late };

    Request(SelectionLib& x, XID which, const QElapsedTimer& since, int deadlineMs, std::function<void()> turn)
        : x_(x), which_(which), since_(since), deadlineMs_(deadlineMs), turn_(std::move(turn))
    {
    }

    // the format `target` into `bytes` (its type and item size in `type`
    // and `format`, 32-bit items as longs), at most `limit` bytes; `size` is
    // the size of one refused as too large
    Outcome Fetch(XID target, qsizetype limit, QByteArray& bytes, XID& type, int& format, qsizetype& size)
    {
        bytes.clear();
        x_.convertSelection(x_.display, which_, target, x_.property, x_.window, 0);
        x_.flush(x_.display);
        AnyEvent e{};
        const auto answer = [&] {
            return e.selection.selection == which_ && e.selection.target == target;
        };
        if (!waitFor(kSelectionNotify, e, answer))
            return Outcome::Late;
        if (e.selection.property == 0)
            return Outcome::Refused;
        unsigned long after = 0;
        if (!look(type, format, after))
            return Outcome::Refused;
        if (type == x_.incr) {
            // a large text comes in parts; its owner tells its size first
            QByteArray announced;
            if (!read(1, false, announced, type, format) || announced.size() < static_cast<qsizetype>(sizeof(long)))
                return Outcome::Refused;
            size = static_cast<qsizetype>(*reinterpret_cast<const unsigned long*>(announced.constData()));
            if (size > limit)
                return Outcome::TooLarge;
            return parts(limit, bytes, type, format, size);
        }
        size = static_cast<qsizetype>(after);
        if (size > limit) {
            x_.deleteProperty(x_.display, x_.window, x_.property);
            x_.flush(x_.display);
            return Outcome::TooLarge;
        }
        if (!read(static_cast<long>((after + 3) / 4), true, bytes, type, format))
            return Outcome::Refused;
        return Outcome::Got;
    }

private:
    // waits for an event of `type` on the window that `fits`; turns the
    // window's own events while it waits longer than a blink
    template <class Fits>
    bool waitFor(int type, AnyEvent& e, const Fits& fits)
    {
        pollfd fd{x_.connectionNumber(x_.display), POLLIN, 0};
        for (;;) {
            while (x_.checkTypedWindowEvent(x_.display, x_.window, type, &e))
                if (fits())
                    return true;
            if (since_.elapsed() >= deadlineMs_)
                return false;
            if (turn_ && since_.elapsed() >= 20)
                turn_();
            ::poll(&fd, 1, 10);
        }
    }

    bool look(XID& type, int& format, unsigned long& after)
    {
        unsigned long n = 0;
        unsigned char* data = nullptr;
        const int rc = x_.getWindowProperty(x_.display, x_.window, x_.property, 0, 0, 0, kAnyType, &type, &format, &n,
                                            &after, &data);
        if (data)
            x_.free(data);
        return rc == 0 && type != 0;
    }

    bool read(long longs, bool remove, QByteArray& bytes, XID& type, int& format)
    {
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        const int rc = x_.getWindowProperty(x_.display, x_.window, x_.property, 0, longs, remove ? 1 : 0, kAnyType,
                                            &type, &format, &n, &after, &data);
        if (rc != 0 || !data)
            return false;
        // 32-bit items come as longs
        const size_t unit = format == 32 ? sizeof(long) : static_cast<size_t>(format / 8);
        bytes.append(reinterpret_cast<const char*>(data), static_cast<qsizetype>(n * unit));
        x_.free(data);
        return true;
    }

    // the parts of a large text: each deleted part brings the next, an
    // empty one ends it
    Outcome parts(qsizetype limit, QByteArray& bytes, XID& type, int& format, qsizetype& size)
    {
        x_.deleteProperty(x_.display, x_.window, x_.property);
        x_.flush(x_.display);
        for (;;) {
            AnyEvent e{};
            const auto newPart = [&] {
                return e.property.atom == x_.property && e.property.state == kNewValue;
            };
            if (!waitFor(kPropertyNotify, e, newPart))
                return Outcome::Late;
            unsigned long after = 0;
            XID partType = 0;
            if (!look(partType, format, after))
                continue;
            QByteArray part;
            if (!read(static_cast<long>((after + 3) / 4), true, part, partType, format))
                return Outcome::Refused;
            x_.flush(x_.display);
            if (part.isEmpty())
                return Outcome::Got;
            type = partType;
            bytes += part;
            if (bytes.size() > limit) {
                size = std::max(size, bytes.size());
                return Outcome::TooLarge;
            }
        }
    }

    SelectionLib& x_;
    XID which_;
    const QElapsedTimer& since_;
    int deadlineMs_;
    std::function<void()> turn_;
};

QString atomName(SelectionLib& x, XID atom)
{
    char* name = x.getAtomName(x.display, atom);
    if (!name)
        return {};
    QString s = QString::fromLatin1(name);
    x.free(name);
    return s;
}

} // namespace

SelectionFetch FetchSelection(bool selection, qsizetype maxText, qsizetype maxHtml, const std::function<void()>& turn,
                              int waitMs, int transferMs)
{
    SelectionFetch got;
    if (QGuiApplication::platformName() != "xcb")
        return got;
    const QClipboard* board = QApplication::clipboard();
    if (selection ? board->ownsSelection() : board->ownsClipboard()) {
        got.owner = SelectionOwner::Answers;
        return got;
    }
    SelectionLib& x = selectionLib();
    if (!x.Ready())
        return got;
    // a paste while one waits (the window turns meanwhile) finds it busy
    if (x.busy) {
        got.owner = SelectionOwner::Silent;
        return got;
    }
    // an owner's bad answer (a format that is no atom) is no reason to end
    // the program, as Xlib's own handler of errors would
    struct Busy {
        SelectionLib& x;
        SelectionLib::ErrorHandler before = x.setErrorHandler([](Display*, void*) { return 0; });
        Busy(SelectionLib& lib) : x(lib) { x.busy = true; }
        ~Busy()
        {
            x.setErrorHandler(before);
            x.busy = false;
        }
    } busy(x);

    const XID which = selection ? kPrimary : x.clipboard;
    if (x.getSelectionOwner(x.display, which) == 0) {
        got.owner = SelectionOwner::None;
        return got;
    }
    // late answers to earlier requests are no answers to these
    for (AnyEvent e{}; x.checkTypedWindowEvent(x.display, x.window, kSelectionNotify, &e)
                       || x.checkTypedWindowEvent(x.display, x.window, kPropertyNotify, &e);) {
    }
    x.deleteProperty(x.display, x.window, x.property);

    // its formats, at once or not at all
    QElapsedTimer since;
    since.start();
    QStringList offered;
    QByteArray bytes;
    XID type = 0;
    int format = 0;
    qsizetype size = 0;
    switch (Request(x, which, since, waitMs, {}).Fetch(x.targets, 64 * 1024, bytes, type, format, size)) {
    case Request::Outcome::Late:
        got.owner = SelectionOwner::Silent;
        x.NewWindow();
        return got;
    case Request::Outcome::Got:
        if (format == 32) {
            const auto* atoms = reinterpret_cast<const unsigned long*>(bytes.constData());
            const qsizetype n = std::min<qsizetype>(bytes.size() / static_cast<qsizetype>(sizeof(long)), 64);
            for (qsizetype i = 0; i < n; ++i)
                if (const QString name = atomName(x, atoms[i]); !name.isEmpty())
                    offered << name;
        }
        break;
    default:
        break;
    }
    // an owner that lists no formats may still hand over text
    if (offered.isEmpty())
        offered = {"UTF8_STRING", "STRING"};
    got.owner = SelectionOwner::Answers;
    got.data = std::make_unique<QMimeData>();

    // the text within a bound of its own; the window turns meanwhile
    since.restart();
    Request fetch(x, which, since, transferMs, turn);
    const auto take = [&](const QString& target, qsizetype limit) {
        switch (fetch.Fetch(x.internAtom(x.display, target.toLatin1().constData(), 0), limit, bytes, type, format,
                            size)) {
        case Request::Outcome::Got:
            return format == 8;
        case Request::Outcome::TooLarge:
            got.tooLarge = size;
            return false;
        case Request::Outcome::Late:
            got.owner = SelectionOwner::Silent;
            return false;
        case Request::Outcome::Refused:
            return false;
        }
        return false;
    };
    const auto stop = [&] { return got.tooLarge >= 0 || got.owner == SelectionOwner::Silent; };
    // a file manager's files are files, whatever text it adds
    if (offered.contains("text/uri-list") && take("text/uri-list", maxText)) {
        got.data->setData("text/uri-list", bytes);
        if (bytes.contains("file:"))
            return got;
    }
    bool text = false;
    for (const char* target : {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "TEXT", "text/plain"}) {
        if (stop() || text || !offered.contains(QLatin1String(target)))
            continue;
        if ((text = take(target, maxText)))
            got.data->setData("text/plain;charset=utf-8",
                              type == kString ? QString::fromLatin1(bytes).toUtf8() : bytes);
    }
    if (!stop() && !text && offered.contains("text/html")) {
        got.html = true;
        if (take("text/html", maxHtml)) {
            // some browsers hand HTML over as UTF-16
            if (bytes.startsWith("\xff\xfe") || bytes.startsWith("\xfe\xff"))
                bytes = QString(QStringDecoder(QStringDecoder::Utf16).decode(bytes)).toUtf8();
            got.data->setData("text/html", bytes);
        }
    }
    if (stop()) {
        got.data.reset();
        x.NewWindow();
        return got;
    }
    // the other formats by name, pictures first
    QStringList others;
    for (const QString& f : offered)
        if (f.contains('/') && !got.data->hasFormat(f) && !f.startsWith("text/plain") && f != "text/html")
            others.insert(f.startsWith("image/") ? 0 : others.size(), f);
    for (const QString& f : others)
        got.data->setData(f, {});
    return got;
}

} // namespace ui
