#include "platform/ui/XSelection.h"

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>

#include <chrono>
#include <dlfcn.h>
#include <thread>
#include <type_traits>

struct _XDisplay;

namespace ui {

namespace {

// The few calls of Xlib the question needs, from the library Qt's X
// platform loads anyway, over a connection of its own (Qt's is not shared).
struct SelectionLib {
    using Display = _XDisplay;
    using XID = unsigned long;
    Display* (*openDisplay)(const char*) = nullptr;
    XID (*internAtom)(Display*, const char*, int) = nullptr;
    XID (*getSelectionOwner)(Display*, XID) = nullptr;
    XID (*defaultRootWindow)(Display*) = nullptr;
    XID (*createSimpleWindow)(Display*, XID, int, int, unsigned, unsigned, unsigned, unsigned long,
                              unsigned long) = nullptr;
    int (*convertSelection)(Display*, XID, XID, XID, XID, unsigned long) = nullptr;
    int (*checkTypedWindowEvent)(Display*, XID, int, void*) = nullptr;
    int (*flush)(Display*) = nullptr;
    Display* display = nullptr;
    XID window = 0, clipboard = 0, targets = 0, property = 0;

    SelectionLib()
    {
        void* x11 = ::dlopen("libX11.so.6", RTLD_NOW | RTLD_LOCAL);
        if (!x11)
            return;
        bool all = true;
        auto get = [&all, x11](const char* name, auto& fn) {
            fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(::dlsym(x11, name));
            all = all && fn;
        };
        get("XOpenDisplay", openDisplay);
        get("XInternAtom", internAtom);
        get("XGetSelectionOwner", getSelectionOwner);
        get("XDefaultRootWindow", defaultRootWindow);
        get("XCreateSimpleWindow", createSimpleWindow);
        get("XConvertSelection", convertSelection);
        get("XCheckTypedWindowEvent", checkTypedWindowEvent);
        get("XFlush", flush);
        if (!all || !(display = openDisplay(nullptr)))
            return;
        window = createSimpleWindow(display, defaultRootWindow(display), 0, 0, 1, 1, 0, 0, 0);
        clipboard = internAtom(display, "CLIPBOARD", 0);
        targets = internAtom(display, "TARGETS", 0);
        property = internAtom(display, "TIRVO_SELECTION", 0);
    }
    bool Ready() const { return display && window; }
    // an answer's event, taken off the queue
    bool answered()
    {
        alignas(long) unsigned char event[24 * sizeof(long)];
        constexpr int kSelectionNotify = 31;
        return checkTypedWindowEvent(display, window, kSelectionNotify, event) != 0;
    }
};

SelectionLib& selectionLib()
{
    static SelectionLib lib;
    return lib;
}

} // namespace

SelectionOwner AskSelectionOwner(bool selection, int waitMs)
{
    if (QGuiApplication::platformName() != "xcb")
        return SelectionOwner::Unknown;
    const QClipboard* board = QApplication::clipboard();
    if (selection ? board->ownsSelection() : board->ownsClipboard())
        return SelectionOwner::Answers;
    SelectionLib& x = selectionLib();
    if (!x.Ready())
        return SelectionOwner::Unknown;
    constexpr unsigned long kPrimary = 1;
    const unsigned long which = selection ? kPrimary : x.clipboard;
    if (x.getSelectionOwner(x.display, which) == 0)
        return SelectionOwner::None;
    // a late answer to an earlier question is no answer to this one
    while (x.answered()) {
    }
    x.convertSelection(x.display, which, x.targets, x.property, x.window, 0);
    x.flush(x.display);
    QElapsedTimer since;
    since.start();
    do {
        if (x.answered())
            return SelectionOwner::Answers;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    } while (since.elapsed() < waitMs);
    return SelectionOwner::Silent;
}

} // namespace ui
