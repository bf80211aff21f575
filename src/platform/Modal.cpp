/*
 * Routes each modal request either to a queue of scripted test answers or to callbacks installed
 * through SetHandlers. While the responder is active, requests go to TestResponder::Take, which
 * logs the modal, uses up the front answer and checks that it fits; the callbacks are not
 * consulted. While it is inactive, the request is logged here and passed to its callback, or gets
 * a fixed fallback when none is installed. Handlers, queue, active flag and failure callback are
 * process-wide state, so a test that leaves answers queued affects the next modal asked.
 */
#include "platform/Modal.h"
#include "platform/Paths.h"

#include "platform/TestLog.h"
#include "platform/TextFile.h"

#include <algorithm>
#include <cstdlib>
#include <mutex>

namespace platform::modal {

namespace {
// A function-local static is built on first use, so a call made during another file's static
// initialisation still finds it constructed.
Handlers& handlers()
{
    static Handlers h;
    return h;
}
struct ResponderState {
    bool active = false;
    std::deque<std::string> queue;
    std::function<void(const std::string&)> unanswered;
};
ResponderState& rs()
{
    static ResponderState s;
    return s;
}

// The button word of a message-box answer; 0 for an unknown word.
int parseButton(const std::string& word)
{
    // Codes start at 1, which leaves 0 free to mean an unknown word. Case is folded first, so
    // "Yes" gives 6, but blanks are not trimmed: "yes " gives 0.
    static const struct { const char* name; int code; } names[] = {
        {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
        {"ignore", IDIGNORE}, {"yes", IDYES}, {"no", IDNO}};
    std::string w;
    for (char c : word)
        w += AsciiLower(c);
    for (auto& n : names)
        if (w == n.name)
            return n.code;
    return 0;
}

// The buttons of a box's button set (flags 0-5).
std::vector<int> buttonSet(int buttons)
{
    // The mask drops icon and default-button flags: 36 (32 + 4) selects set 4, Yes and No.
    switch (buttons & 0x0F) {
    case 1: return {IDOK, IDCANCEL};
    case 2: return {IDABORT, IDRETRY, IDIGNORE};
    case 3: return {IDYES, IDNO, IDCANCEL};
    case 4: return {IDYES, IDNO};
    case 5: return {IDRETRY, IDCANCEL};
    default: return {IDOK};
    }
}

Answer split(const std::string& line)
{
    // Only the first blank splits, so "input a b" yields the argument "a b". Without a blank,
    // substr(0, npos) takes the whole line as the verb and the argument is empty.
    size_t sp = line.find(' ');
    return {line.substr(0, sp), sp == std::string::npos ? std::string() : line.substr(sp + 1)};
}

// Which answers fit which modal. A dialog that can be cancelled also takes
// "cancel".
struct ModalKind {
    const char* kind;
    std::vector<std::string> verbs;
    bool cancel;
};
const std::vector<ModalKind>& modalKinds()
{
    static const std::vector<ModalKind> kinds = {
        {"msgbox", {"msgbox", "msgbox-check"}, false},
        {"input", {"input"}, true},
        {"open", {"open"}, true},
        {"save", {"save"}, true},
        {"folder", {"folder"}, true},
        {"color", {"color"}, true},
        {"printer", {"printer"}, true},
        {"window", {"window"}, false},
    };
    return kinds;
}

// Logs first, then reports, so the entry is written even if the callback does not return. If it
// does return, the caller goes on with its own fallback.
void fail(const std::string& kind, const std::string& title, const std::string& logKind, const std::string& why)
{
    AppendTestLog(logKind, title, why);
    if (rs().unanswered)
        rs().unanswered(logKind + " " + kind + " \"" + title + "\": " + why);
}
} // namespace

void SetHandlers(Handlers h)
{
    handlers() = std::move(h);
}

int DefaultResult(int buttons)
{
    int set = buttons & 0x0F;
    // For 260 (256 + 4) the set is 4 and the index 1, giving IDNO. Two-button sets repeat their
    // second button in the third place, and index 3 falls back to the first button.
    int def = (buttons & 0x300) >> 8; // 0 first, 1 second, 2 third
    static const int sets[6][3] = {
        {IDOK, IDOK, IDOK}, {IDOK, IDCANCEL, IDCANCEL}, {IDABORT, IDRETRY, IDIGNORE},
        {IDYES, IDNO, IDCANCEL}, {IDYES, IDNO, IDNO}, {IDRETRY, IDCANCEL, IDCANCEL}};
    if (set > 5)
        set = 0;
    return sets[set][def > 2 ? 0 : def];
}

MessageReply ShowMessage(const MessageRequest& req)
{
    // A self-closing box leaves the queue untouched, so scripts must not contain an answer for it.
    // It logs here because it bypasses Take, which otherwise does the logging.
    if (TestResponder::Active() && req.closeAfter > 0) {
        AppendTestLog("msgbox", req.title, req.prompt);
        return {DefaultResult(req.buttons), false};
    }
    if (TestResponder::Active()) {
        const std::vector<int> set = buttonSet(req.buttons);
        // The check runs inside Take, so a button the box lacks counts as a mismatch: "msgbox
        // cancel" fails for set 4.
        auto a = TestResponder::Take("msgbox", req.title, req.prompt, [&](const Answer& a) -> std::string {
            int b = parseButton(a.arg);
            if (b == 0)
                return "unknown button \"" + a.arg + "\"";
            if (std::find(set.begin(), set.end(), b) == set.end())
                return "the box has no button " + a.arg;
            return {};
        });
        MessageReply r;
        r.result = DefaultResult(req.buttons);
        if (a) {
            r.checked = a->verb == "msgbox-check";
            // Parsing again cannot give 0 here, since the check has already accepted the word.
            // Without an accepted answer the default button set above stands.
            r.result = parseButton(a->arg);
        }
        return r;
    }
    AppendTestLog("msgbox", req.title, req.prompt);
    if (handlers().message)
        return handlers().message(req);
    return {DefaultResult(req.buttons), false};
}

namespace {

// The queued answer to an input box: its text, or none for "cancel".
std::optional<std::string> inputAnswer(const std::string& prompt, const std::string& title)
{
    auto a = TestResponder::Take("input", title, prompt);
    // An unanswered or mismatched box looks like a cancelled one to the caller; only the log and
    // the failure callback tell them apart.
    if (!a || a->verb == "cancel")
        return std::nullopt;
    return a->arg;
}

} // namespace

std::optional<std::string> InputBox(const std::string& prompt, const std::string& title, const std::string& def)
{
    if (TestResponder::Active())
        return inputAnswer(prompt, title);
    AppendTestLog("input", title, prompt);
    if (handlers().input)
        return handlers().input(prompt, title, def);
    return def;
}

std::optional<std::string> InputSecret(const std::string& prompt, const std::string& title)
{
    if (TestResponder::Active())
        return inputAnswer(prompt, title);
    AppendTestLog("input", title, prompt);
    if (handlers().secret)
        return handlers().secret(prompt, title);
    return std::nullopt;
}

std::optional<std::string> ChooseFile(const FileRequest& req)
{
    // Indexed by FileKind, so the order must match the enumerators; each word must also be a kind
    // in modalKinds, or Take rejects every answer.
    static const char* kinds[] = {"open", "save", "folder", "color", "printer"};
    const char* kind = kinds[static_cast<int>(req.kind)];
    if (TestResponder::Active()) {
        auto a = TestResponder::Take(kind, req.title, req.initial);
        if (!a || a->verb == "cancel")
            return std::nullopt;
        return a->arg;
    }
    AppendTestLog(kind, req.title, req.initial);
    if (handlers().file)
        return handlers().file(req);
    return std::nullopt;
}

void TestResponder::Enable(bool on)
{
    // Switching off also drops queued answers; switching on keeps them. The failure callback stays
    // in both cases.
    rs().active = on;
    if (!on)
        rs().queue.clear();
}

bool TestResponder::Active()
{
    return rs().active;
}

void TestResponder::Push(const std::string& line)
{
    rs().active = true;
    rs().queue.push_back(line);
}

void TestResponder::Clear()
{
    rs().queue.clear();
}

size_t TestResponder::Pending()
{
    return rs().queue.size();
}

std::optional<std::string> TestResponder::Peek()
{
    if (rs().queue.empty())
        return std::nullopt;
    return rs().queue.front();
}

std::vector<std::string> TestResponder::VerbsFor(const std::string& kind)
{
    for (const auto& k : modalKinds())
        if (kind == k.kind) {
            std::vector<std::string> verbs = k.verbs;
            if (k.cancel)
                verbs.push_back("cancel");
            return verbs;
        }
    return {};
}

std::optional<Answer> TestResponder::Take(const std::string& kind, const std::string& title, const std::string& text,
                                          const std::function<std::string(const Answer&)>& check)
{
    AppendTestLog(kind, title, text);
    if (rs().queue.empty()) {
        fail(kind, title, "unanswered", kind + ": " + text);
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queued string. Popping before the checks means a
    // wrong answer is used up and cannot shift onto the next modal.
    const std::string line = rs().queue.front();
    rs().queue.pop_front();
    Answer a = split(line);
    const std::vector<std::string> verbs = VerbsFor(kind);
    std::string why;
    // An "open" modal given "save /x" reports: expected open answer (open|cancel), got "save /x".
    // An unknown kind has no verbs, so every answer to it ends here.
    if (std::find(verbs.begin(), verbs.end(), a.verb) == verbs.end()) {
        std::string expected;
        for (const auto& v : verbs)
            expected += (expected.empty() ? "" : "|") + v;
        why = "expected " + kind + " answer (" + expected + "), got \"" + line + "\"";
    } else if (check && a.verb != "cancel") {
        why = check(a);
        if (!why.empty())
            why = "expected " + kind + " answer: " + why + " in \"" + line + "\"";
    }
    if (!why.empty()) {
        fail(kind, title, "mismatch", why);
        return std::nullopt;
    }
    return a;
}

size_t TestResponder::ReportUnused()
{
    size_t n = rs().queue.size();
    for (const auto& a : rs().queue)
        AppendTestLogLine("unused\t" + a);
    rs().queue.clear();
    return n;
}

void TestResponder::Refuse(const std::string& kind, const std::string& title, const std::string& why)
{
    fail(kind, title, "refused", why);
}

void TestResponder::SetUnanswered(std::function<void(const std::string&)> handler)
{
    rs().unanswered = std::move(handler);
}

void TestResponder::LoadFromEnvironment()
{
    StartFileLog();
    const char* p = std::getenv("TIRVO_TEST_ANSWERS");
    if (!p || !*p)
        return;
    // Set before reading, so with an unreadable or empty file modals are reported as unanswered
    // instead of opening real dialogs. Lines are added behind any answers already queued.
    rs().active = true;
    if (auto text = ReadTextFile(p, kTestDriverFile))
        for (auto& l : SplitLines(*text))
            if (!l.empty())
                rs().queue.push_back(l);
}

} // namespace platform::modal
