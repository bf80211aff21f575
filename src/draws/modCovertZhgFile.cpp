#include "draws/modCovertZhgFile.h"

#include "tiplist/ResultFile.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/WorkFile.h"

#include <cstdio>
#include <filesystem>

namespace modCovertZhgFile {

namespace {

struct Kaputt {};   // a line lacks a field, or the output takes no line

class Felder {
public:
    Felder(std::string_view line, char sep)
    {
        for (auto f : vb::Split(line, sep))
            f_.emplace_back(f);
    }
    const std::string& operator[](size_t i) const
    {
        if (i >= f_.size())
            throw Kaputt{};
        return f_[i];
    }
    size_t size() const { return f_.size(); }

private:
    std::vector<std::string> f_;
};

// a user's file at the output's name stays: the window let it go through its door
void neueAusgabe()
{
    tiplist::ResultFile::Remove(Ausgabedatei());
}

// The converted lines, gathered and written at once through a work file (a
// file opened for each line cost more than the converting); what was made
// before a bad line is written all the same. The output is made anew by every
// conversion and copied to its chosen name from there: a scratch file.
class Ausgabe {
public:
    void anhaengen(const std::string& lines) { text_ += lines; }
    bool schreiben() const
    {
        if (text_.empty())
            return true;
        // a link there stays a link: its target is written
        platform::WorkFile out(tiplist::ResultFile::Resolved(Ausgabedatei()));
        out.SetScratch();
        return out.Ok() && out.Write(text_.data(), text_.size()) && out.Commit();
    }

private:
    std::string text_;
};

// The finished line: jackpot cells read 0, the final ";" goes.
std::string fertig(std::string line, const char* jackpot)
{
    line = vb::Replace(line, jackpot, "0");
    line = vb::Replace(line, "wird dem Rang 5+0 zugeschlagen", "0");
    if (line.empty())
        throw Kaputt{};
    line.pop_back();
    return line;
}

std::string zweistellig(const std::string& z)
{
    if (z.empty())
        throw Kaputt{};  // a number field the line lacks
    std::string s = "0" + z;
    return s.substr(s.size() - 2);
}

} // namespace

std::string Ausgabedatei()
{
    return platform::ProgPath("Zips/Unbenannt.txt");
}

std::vector<std::string> Zeilen(const std::string& text)
{
    bool ende = false;
    auto lines = platform::SplitLines(text, &ende);
    if (ende || lines.empty())
        lines.emplace_back();
    return lines;
}

bool ConvertEurojackpotZhg(const std::vector<std::string>& lines)
{
    neueAusgabe();
    Ausgabe aus;
    int nr = 93;
    try {
        for (size_t i = 1; i < lines.size(); ++i) {
            if (vb::TrimBlanks(lines[i]).empty())
                continue;
            Felder f(lines[i], '\t');
            std::string out = std::to_string(++nr) + ";" + f[1] + "." + f[2] + "." + f[3] + ";";
            for (size_t k = 4; k <= 8; ++k)
                out += zweistellig(f[k]) + ";";
            out += f[9] + ";" + f[10] + ";";
            for (size_t k = 13; k < f.size(); k += 2)
                out += f[k] + ";" + f[k - 1] + ";";
            aus.anhaengen(fertig(out, "${Jackpot}") + "\r\n");
        }
    } catch (const Kaputt&) {
        aus.schreiben();
        return false;
    }
    return aus.schreiben();
}

bool ConvertEuroMillionsZhg(const std::vector<std::string>& lines)
{
    neueAusgabe();
    Ausgabe aus;
    int nr = 550;
    std::string eins, zwei;
    try {
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
            const std::string& l = lines[i];
            if (l.rfind("Ergebnisse:", 0) == 0) {
                Felder f(l, ';');
                eins = std::to_string(++nr) + ";" + f[10] + ";";
                zwei = std::to_string(++nr) + ";" + f[22] + ";";
            }
            if (l.rfind("gezogene Reihenfolge:", 0) == 0) {
                if (eins.empty())
                    throw Kaputt{};   // numbers without the dates line of their block
                Felder z(lines.at(i + 1), ';');
                for (size_t j = 0; j <= 6; ++j) {
                    eins += z[j] + ";";
                    zwei += z[j + 12] + ";";
                }
                for (size_t k = i + 4; k <= i + 16; ++k) {
                    if (k >= lines.size())
                        throw Kaputt{};
                    Felder g(lines[k], ';');
                    eins += g[6] + ";" + g[10] + ";";
                    zwei += g[18] + ";" + g[22] + ";";
                }
                aus.anhaengen(fertig(eins, "JP") + "\r\n" + fertig(zwei, "JP") + "\r\n");
                eins.clear();
                zwei.clear();
            }
        }
    } catch (const Kaputt&) {
        aus.schreiben();
        return false;
    }
    return aus.schreiben();
}

std::string ZielVorschlag(const std::string& path)
{
    const std::string end = path.size() >= 4 ? platform::ToLowerAscii(path.substr(path.size() - 4)) : "";
    if (end == ".csv")
        return vb::Replace(path, ".csv", "_conv.csv");
    if (end == ".txt")
        return vb::Replace(path, ".txt", "_conv.txt");
    return {};
}

} // namespace modCovertZhgFile
