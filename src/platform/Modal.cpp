#include "platform/Modal.h"

#include "platform/TestLog.h"
#include "platform/TextFile.h"

#include <cstdlib>
#include <mutex>

namespace platform::modal {

namespace {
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

int parseButton(const std::string& word)
{
    static const struct { const char* name; int code; } names[] = {
        {"ok", IDOK}, {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
        {"ignore", IDIGNORE}, {"yes", IDYES}, {"no", IDNO}};
    std::string w;
    for (char c : word)
        w += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (auto& n : names)
        if (w == n.name)
            return n.code;
    return std::atoi(word.c_str());
}

void split(const std::string& line, std::string& verb, std::string& rest)
{
    size_t sp = line.find(' ');
    verb = line.substr(0, sp);
    rest = sp == std::string::npos ? std::string() : line.substr(sp + 1);
}
} // namespace

void SetHandlers(Handlers h)
{
    handlers() = std::move(h);
}

int DefaultResult(int buttons)
{
    int set = buttons & 0x0F;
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
    if (TestResponder::Active() && req.closeAfter > 0) {
        AppendTestLog("msgbox", req.title, req.prompt);
        return {DefaultResult(req.buttons), false};
    }
    if (TestResponder::Active()) {
        auto a = TestResponder::Take("msgbox", req.title, req.prompt);
        MessageReply r;
        r.result = DefaultResult(req.buttons);
        if (a) {
            std::string verb, rest;
            split(*a, verb, rest);
            r.checked = verb == "msgbox-check";
            if (!rest.empty())
                r.result = parseButton(rest);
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
    if (!a)
        return std::nullopt;
    std::string verb, rest;
    split(*a, verb, rest);
    if (verb == "cancel")
        return std::nullopt;
    return rest;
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
    static const char* kinds[] = {"open", "save", "folder", "color", "printer"};
    const char* kind = kinds[static_cast<int>(req.kind)];
    if (TestResponder::Active()) {
        auto a = TestResponder::Take(kind, req.title, req.initial);
        if (!a)
            return std::nullopt;
        std::string verb, rest;
        split(*a, verb, rest);
        if (verb == "cancel")
            return std::nullopt;
        return rest;
    }
    AppendTestLog(kind, req.title, req.initial);
    if (handlers().file)
        return handlers().file(req);
    return std::nullopt;
}

void TestResponder::Enable(bool on)
{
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

std::optional<std::string> TestResponder::Take(const std::string& kind, const std::string& title, const std::string& text)
{
    AppendTestLog(kind, title, text);
    if (rs().queue.empty()) {
        AppendTestLog("unanswered", title, kind + ": " + text);
        if (rs().unanswered)
            rs().unanswered(kind + " \"" + title + "\": " + text);
        return std::nullopt;
    }
    std::string a = rs().queue.front();
    rs().queue.pop_front();
    return a;
}

void TestResponder::SetUnanswered(std::function<void(const std::string&)> handler)
{
    rs().unanswered = std::move(handler);
}

void TestResponder::LoadFromEnvironment()
{
    const char* p = std::getenv("TIRVO_TEST_ANSWERS");
    if (!p || !*p)
        return;
    rs().active = true;
    if (auto text = ReadTextFile(p))
        for (auto& l : SplitLines(*text))
            if (!l.empty())
                rs().queue.push_back(l);
}

} // namespace platform::modal
