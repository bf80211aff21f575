#include "draws/modACCOUNT.h"

#include "core/VbRuntime.h"
#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/Zahlnotation.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <filesystem>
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

std::string amount(std::string_view f)
{
    std::string out;
    for (char c : f) {
        if (c == '.')
            continue;
        if (c == ',')
            out += gDezimalTrenner;
        else
            out += c;
    }
    return out;
}

// A rewritten file's first line carries an amount such as "1234.00".
bool firstLineRewritten(const std::vector<std::string>& ls)
{
    if (ls.empty())
        return false;
    auto f = vb::Split(ls.front(), ';');
    for (size_t i = 10; i < f.size(); ++i)
        if (f[i].size() > 3 && f[i].ends_with(".00"))
            return true;
    return false;
}

} // namespace

bool KonvertiereText(const std::string& text, std::string& out)
{
    out.clear();
    for (const auto& line : lines(text)) {
        auto f = vb::Split(line, ';');
        if (f.size() < 10)
            return false;
        std::string o;
        for (size_t i = 0; i < f.size(); ++i)
            o += (i < 10 ? std::string(f[i]) : amount(f[i])) + ";";
        out += o + "\r\n";
    }
    return true;
}

bool BrauchtKonvertierung(const std::string& text)
{
    const auto ls = lines(text);
    if (firstLineRewritten(ls))
        return false;
    // German notation always shows its quotas with a decimal comma; without
    // any comma the amounts were rewritten already.
    bool comma = false, change = false;
    for (const auto& l : ls) {
        auto f = vb::Split(l, ';');
        for (size_t i = 10; i < f.size(); ++i) {
            comma |= f[i].find(',') != std::string::npos;
            change |= amount(f[i]) != f[i];
        }
    }
    return comma && change;
}

std::string WieGeladen(const std::string& text)
{
    std::string out;
    if (zahlnotation::IstApostroph(gTausenderTrenner) && BrauchtKonvertierung(text) && KonvertiereText(text, out))
        return out;
    return text;
}

bool ConvertZiehungenLocale(const std::string& path)
{
    if (!zahlnotation::IstApostroph(gTausenderTrenner))
        return true;
    std::error_code ec;
    if (!fs::exists(path, ec))
        return true;
    auto text = platform::ReadTextFile(path, lesegrenzen::kZiehungsText);
    std::string out;
    bool ok = text.has_value();
    if (ok && !BrauchtKonvertierung(*text))
        return true;
    if (ok)
        ok = KonvertiereText(*text, out);
    if (ok) {
        const std::string copy = platform::ProgPath("DAT/" + fs::path(path).filename().string());
        auto bytes = platform::ReadBounded(path, lesegrenzen::kZiehungsText);
        ok = bytes && platform::EnsureFolder(fs::path(copy).parent_path().string()) &&
             platform::WriteFileAtomic(copy, *bytes);
    }
    return ok && platform::WriteFileAtomic(path, out);
}

} // namespace modACCOUNT
