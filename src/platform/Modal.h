#pragma once
// Every modal question or file choice of the program goes through here, so
// that Qt-free modules can ask and tests can answer. The Qt layer installs the
// real dialogs (ui::InstallModalHandlers); a queued test answer always wins.
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform::modal {

// Standard button codes
enum : int { IDOK = 1, IDCANCEL = 2, IDABORT = 3, IDRETRY = 4, IDIGNORE = 5, IDYES = 6, IDNO = 7 };

struct MessageRequest {
    std::string prompt{};
    int buttons = 0;            // button set 0-5 + icon 16/32/48/64 + default-button flags
    std::string title{};
    std::string checkCaption{};  // "" = no check box
    int closeAfter = 0;         // seconds; 0 = stays until answered
    bool resetPointer = false;  // the normal mouse pointer comes back first
    // Captions shown in the places of the set's buttons, in order (Yes, No,
    // Cancel for set 3); empty ones keep the standard caption. The result is
    // still the standard code of that place.
    std::vector<std::string> buttonCaptions{};
};
struct MessageReply {
    int result = IDOK;
    bool checked = false;
};

enum class FileKind { Open, Save, Folder, Color, Printer };
struct FileRequest {
    FileKind kind = FileKind::Open;
    std::string title{};
    std::string initial{};  // folder or proposed file name
    std::string filter{};   // "Tipplisten (*.qxt)|*.qxt|Alle (*.*)|*.*"
    bool anyName = false;       // an open dialog that also takes a new name
    bool askOverwrite = true;   // a save dialog asks before an existing name
    std::string accept{};       // the accept button's caption, when not the kind's own
};

struct Handlers {
    std::function<MessageReply(const MessageRequest&)> message;
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& title,
                                             const std::string& def)> input;
    std::function<std::optional<std::string>(const FileRequest&)> file;
    // an input box whose text is masked (passwords)
    std::function<std::optional<std::string>(const std::string& prompt, const std::string& title)> secret;
};
void SetHandlers(Handlers h);

// The default result of a message box: its default button (flags 256/512)
// within its button set.
int DefaultResult(int buttons);

MessageReply ShowMessage(const MessageRequest& req);
std::optional<std::string> InputBox(const std::string& prompt, const std::string& title, const std::string& def = {});
// An input box that shows its text masked; a test answers it as an input box.
// The answer is never logged.
std::optional<std::string> InputSecret(const std::string& prompt, const std::string& title);
std::optional<std::string> ChooseFile(const FileRequest& req);

// A queued test answer split at its first blank: "open /x/a.qxt" has the verb
// "open" and the argument "/x/a.qxt".
struct Answer {
    std::string verb;
    std::string arg;
};

// The answers a test gives, in order. Active when answers were given through
// TIRVO_TEST_ANSWERS or Enable(). Each answer must fit the modal that takes
// it: a modal without a queued answer is "unanswered", an answer of another
// kind (or one the modal rejects, such as an unknown button word) is a
// "mismatch"; both are logged and reported to the handler set by
// SetUnanswered (the program ends with exit code 3; a unit test fails). A
// message box with a self-close time takes no answer: it is logged and closes
// by itself with its default button.
class TestResponder {
public:
    static void Enable(bool on = true);
    static bool Active();
    static void Push(const std::string& answerLine);
    static void Clear();
    static size_t Pending();
    // The next queued answer without taking it.
    static std::optional<std::string> Peek();
    // The verbs that answer a modal of `kind` ("msgbox", "input", "open",
    // "save", "folder", "color", "printer", "window"; a dialog kind also takes
    // "cancel"). Empty for a kind the table does not know.
    static std::vector<std::string> VerbsFor(const std::string& kind);
    // Takes the next answer for a modal of `kind` and logs the modal. `check`
    // (when given) returns why a fitting verb's answer is still wrong, or "".
    // nullopt when unanswered or mismatched (the answer is used up then).
    static std::optional<Answer> Take(const std::string& kind, const std::string& title, const std::string& text,
                                      const std::function<std::string(const Answer&)>& check = {});
    static void SetUnanswered(std::function<void(const std::string& what)> handler);
    // An answer taken that the modal cannot follow (a close for a window busy
    // with a run): logged as "refused" and reported like an unanswered modal.
    static void Refuse(const std::string& kind, const std::string& title, const std::string& why);
    // Reads TIRVO_TEST_ANSWERS once (the executable does this at start).
    static void LoadFromEnvironment();
    // At the end of a run: every answer still queued is logged as one
    // "unused<TAB>answer" line and dropped; returns how many there were.
    static size_t ReportUnused();
};

} // namespace platform::modal
