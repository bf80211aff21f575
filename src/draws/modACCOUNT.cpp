#include "draws/modACCOUNT.h"

#include "core/VbRuntime.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Zahlnotation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <filesystem>
#include <cerrno>
#include <vector>

namespace fs = std::filesystem;

namespace modACCOUNT {

namespace {

std::vector<std::string> lines(const std::string& text)
{
    std::vector<std::string> out;
    for (auto& l : platform::SplitLines(text))
        if (!l.empty())
            out.push_back(l);
    return out;
}

// The notation the rewrite writes: the desktop's decimal mark, no grouping.
zahlnotation::Notation ziel()
{
    return {"", gDezimalTrenner == "," ? std::string_view(",") : std::string_view(".")};
}

// An amount already in a notation of this desktop: its decimal mark (if
// any) is the desktop's, its grouping (if any) the apostrophe.
bool lokal(const zahlnotation::Betrag& b)
{
    const char dezimal = ziel().dezimal.front();
    return (!b.marke || b.marke == dezimal) && (!b.gruppe || b.gruppe == '\'');
}

// Each amount read on its own, its digits kept: only the marks change. A
// text that is no amount stays as it is, for the loader to name.
std::string amount(std::string_view f)
{
    if (auto b = zahlnotation::ZerlegeBetrag(f))
        return zahlnotation::SchreibeBetrag(*b, ziel());
    return std::string(f);
}

} // namespace

bool KonvertiereText(const std::string& text, std::string& out)
{
    out.clear();
    for (const auto& line : lines(text)) {
        auto f = vb::Split(line, ';');
        if (f.size() < 10)
            return false;
        // a line rewritten before ends in ";": it keeps one
        if (f.size() > 10 && vb::TrimBlanks(f.back()).empty())
            f.pop_back();
        std::string o;
        for (size_t i = 0; i < f.size(); ++i)
            o += (i < 10 ? std::string(f[i]) : amount(f[i])) + ";";
        out += o + "\r\n";
    }
    return true;
}

bool BrauchtKonvertierung(const std::string& text)
{
    // an amount in another notation than this desktop's, line by line: a
    // text rewritten once (or saved on this desktop) has none
    for (const auto& l : lines(text)) {
        auto f = vb::Split(l, ';');
        for (size_t i = 10; i < f.size(); ++i)
            if (auto b = zahlnotation::ZerlegeBetrag(f[i]); b && !lokal(*b))
                return true;
    }
    return false;
}

bool ConvertZiehungenLocale(const std::string& path, std::string* meldung)
{
    if (!zahlnotation::IstApostroph(gTausenderTrenner))
        return true;
    // a write-protected text stays as the user has it: the reader takes every
    // notation, so only the marks would have changed
    if (!platform::RewriteRefusal(path).empty())
        return true;
    // the box names the file that failed and why
    auto fehler = [meldung](const std::string& datei, int err, const std::string& grund) {
        if (meldung)
            *meldung = std::string(kUmstellungFehler) + "\r\n\r\n" + FileErrorBox::Describe(datei, err, grund);
        return false;
    };
    int err = 0;
    std::string why;
    auto text = platform::ReadTextFile(path, lesegrenzen::kZiehungsText, &err, &why);
    if (!text)
        return err == ENOENT || fehler(path, err, why);   // no text yet: nothing to convert
    if (!BrauchtKonvertierung(*text))
        return true;
    std::string out;
    if (!KonvertiereText(*text, out))
        return fehler(path, 0, "Die Datei hat eine Zeile mit weniger als zehn Feldern.");
    const std::string copy = platform::ProgPath("DAT/" + fs::path(path).filename().string());
    auto bytes = platform::ReadBounded(path, lesegrenzen::kZiehungsText, &err, &why);
    if (!bytes)
        return fehler(path, err, why);
    const std::string folder = fs::path(copy).parent_path().string();
    if (!platform::EnsureFolder(folder, &err))
        return fehler(folder, err, "Der Ordner kann nicht angelegt werden.");
    if (!platform::WriteFileAtomic(copy, *bytes, &why, &err))
        return fehler(copy, err, why);
    if (!platform::WriteFileAtomic(path, out, &why, &err))
        return fehler(path, err, why);
    return true;
}

} // namespace modACCOUNT
