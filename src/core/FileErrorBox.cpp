/*
 * Builds the German text for a failed file operation from an error number, a failed work file or
 * an exception, and shows it in one critical message box. As a rule a nonzero number supplies the
 * reason, and the caller's own words stand in only when it is 0. Text and Unreadable pass names
 * through UserFile, so a work file appears under its target. Show and ShowFiles take their lines
 * from Text, and ReportSettingsWrites hooks Show into the settings writer.
 */
#include "core/FileErrorBox.h"

#include "core/modSevMsgbox.h"
#include "platform/ErrorText.h"
#include "platform/OpenToRead.h"
#include "platform/TextFile.h"
#include "platform/Turning.h"
#include "platform/WorkFile.h"
#include "platform/profile.h"

#include <filesystem>
#include <string>
#include <system_error>

namespace FileErrorBox {

std::string Reason(int err)
{
    return platform::ErrorReason(err);
}

std::string Reason(const platform::WorkFile& failed)
{
    return failed.ErrorNumber() != 0 ? Reason(failed.ErrorNumber()) : failed.Error();
}

std::string UserFile(const std::string& path)
{
    const std::string target = platform::WorkTargetOf(path);
    return target.empty() ? path : target;
}

std::string Text(const std::string& path, int err, const std::string& detail)
{
    // With err 0 this is the bare file name, so the reason must then come from `detail`.
    std::string text = err != 0 ? platform::ErrorText(UserFile(path), err) : platform::ToUtf8(UserFile(path));
    if (!detail.empty())
        text += "\r\n" + detail;
    return text;
}

std::string Text(const platform::WorkFile& failed)
{
    const int err = failed.ErrorNumber();
    // The work file's own words go along only without an error number; otherwise the box would
    // give two reasons.
    return Text(failed.FailedFile(), err, err != 0 ? std::string() : failed.Error());
}

std::string Text(const std::exception& e)
{
    // filesystem_error derives from system_error, so it is tested first: the other branch would
    // lose the file name. Codes of other categories are no system error numbers and fall through
    // to what().
    if (const auto* f = dynamic_cast<const std::filesystem::filesystem_error*>(&e))
        if (f->code().category() == std::generic_category() || f->code().category() == std::system_category())
            return Text(f->path1().string(), f->code().value());
    if (const auto* s = dynamic_cast<const std::system_error*>(&e))
        if (s->code().category() == std::generic_category() || s->code().category() == std::system_category())
            return Reason(s->code().value());
    return e.what();
}

std::string Unreadable(const std::string& noun, const std::string& path, int err, const platform::ReadBound& most,
                       const std::string& detail)
{
    // A reason found here is treated below like one the caller passed.
    if (err == 0)
        err = platform::OpenRefusal(path, most);
    std::string text = noun + " " + platform::ToUtf8(UserFile(path)) + " kann nicht gelesen werden.";
    // The refusal's words win over the plain system reason, and `detail` is used only when both
    // are missing.
    std::string why = platform::RefusalText(path, err, most);
    if (why.empty() && err != 0)
        why = Reason(err);
    if (why.empty())
        why = detail;
    return why.empty() ? text : text + "\r\n" + why;
}

std::string Describe(const std::string& path, int err, const std::string& why)
{
    // Without a path `err` is ignored, so `why` must then hold the whole reason.
    return path.empty() ? why : Text(path, err, err != 0 ? std::string() : why);
}

std::string NamedOnce(const std::string& path, const std::string& text)
{
    if (!path.empty() && text.find(path) != std::string::npos)
        return text;
    return "Datei: " + path + "\r\n" + text;
}

void Show(const std::string& operation, const std::string& path, int err, const std::string& detail)
{
    modSevMsgbox::ShowMsgBox(Text(path, err, detail), modSevMsgbox::vbCritical, operation);
}

void ShowFiles(const std::string& operation, const std::string& intro, const std::vector<Failed>& files)
{
    if (files.empty())
        return;
    std::string text = intro;
    for (const Failed& f : files)
        text += "\r\n\r\n" + Text(f.path, f.err, f.detail);
    modSevMsgbox::ShowMsgBox(text, modSevMsgbox::vbCritical, operation);
}

void ReportSettingsWrites()
{
    // The inner lambda refers to this callback's parameters, so it has to run before the callback
    // returns.
    platform::profile::SetWriteFailureReport([](const std::string& path, int err, const std::string& error) {
        // a write on a run's helper thread is told on the window's thread
        platform::InWindow([&] { Show("Einstellungen speichern", path, err, err != 0 ? std::string() : error); });
    });
}

} // namespace FileErrorBox
