/*
 * Keeps the group table as text and edits its cells as strings. Text and Parse are the two
 * directions of the file format, which Write and Read join to the disk. The cleaning functions
 * split a cell at blanks, judge each part by its leading number or its digits, and join what is
 * left. RemoveNumbers compares text and not values, so it needs numbers in the two-digit form that
 * DeleteNumbersText produces.
 */
#include "core/modGruppenDatei.h"
#include "core/Lesegrenzen.h"
#include "core/Zahlnotation.h"

#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "platform/TextFile.h"

#include <cctype>
#include <cmath>
#include <filesystem>

namespace modGruppenDatei {

namespace {

std::string trimmed(std::string_view s)
{
    return std::string(vb::Trim(s));
}

// Double blanks reduced to one, in a single pass as the table's edits do.
std::string singleBlanks(std::string_view s)
{
    return vb::Replace(s, "  ", " ");
}

bool allDigits(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

std::string twoDigits(std::string_view part)
{
    // The part must not be empty, because "0" alone is shorter than two characters and substr
    // would throw; allDigits rejects empty parts beforehand.
    std::string s = "0" + std::string(part);
    return s.substr(s.size() - 2);
}

} // namespace

std::string GruppenName(int row)
{
    // The second remainder brings negative rows into 0..99 as well: -1 gives 99.
    const int n = ((row % 100) + 100) % 100;
    return std::string("G") + static_cast<char>('0' + n / 10) + static_cast<char>('0' + n % 10);
}

Zeile NeueGruppe(int row)
{
    return {"", GruppenName(row), "0", "5", "", ""};
}

void Nummerieren(std::vector<Zeile>& rows)
{
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i][kName] = GruppenName(static_cast<int>(i) + 1);
}

std::string Text(const std::vector<Zeile>& rows)
{
    std::string out;
    for (const auto& z : rows) {
        for (const auto& cell : z)
            out += cell + ";";
        out += "\r\n";
    }
    return out;
}

std::vector<Zeile> Parse(std::string_view text)
{
    std::vector<Zeile> rows;
    for (const auto& line : platform::SplitLines(text)) {
        if (vb::Trim(line).empty())
            continue;
        const auto parts = vb::Split(line, ';');
        Zeile z;
        // Starting at 1 leaves the first cell empty. Text ends each cell with ";", so a written
        // line splits into seven parts, and the bound on z drops the empty last one.
        for (size_t k = 1; k < parts.size() && k < z.size(); ++k)
            z[k] = std::string(parts[k]);
        rows.push_back(std::move(z));
    }
    return rows;
}

bool Write(const std::string& path, const std::vector<Zeile>& rows, std::string* error)
{
    return platform::WriteFileAtomic(path, Text(rows), error);
}

std::optional<std::vector<Zeile>> Read(const std::string& path)
{
    auto text = platform::ReadTextFile(path, lesegrenzen::kSystemPaket);
    if (!text)
        return std::nullopt;
    return Parse(*text);
}

bool GueltigerName(std::string_view name)
{
    const std::string t = trimmed(name);
    return !t.empty() && t.find('/') == std::string::npos && t.find('\\') == std::string::npos &&
           t.find("..") == std::string::npos;
}

double Wert(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        size_t j = i + 1;
        while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
            ++j, ++digits;
        i = j;
    }
    // Digits on either side of the point count, so ".5" is a number while "-" or "." gives 0.
    // Reading ends at an exponent: "1e3" passes on only "1".
    if (digits == 0)
        return 0;
    return zahlnotation::AusC(text.substr(start, i - start));
}

int Ganzzahl(std::string_view text)
{
    return vb::CLng(Wert(text));
}

std::string CleanNumbersText(std::string_view text)
{
    // An "x" as third character marks a rule such as "2 x 3 allen Gruppen", whose numbers are
    // counts and must stay.
    if (text.empty() || (text.size() >= 3 && text[2] == 'x'))
        return std::string(text);
    const size_t open = text.find('(');
    if (open == std::string_view::npos)
        return std::string(text);
    const std::string head = trimmed(text.substr(0, open));
    if (head.empty())
        return std::string(text);
    // The head ends at the first parenthesis and the tail starts at the last, so "1 60 7 (a) (b)"
    // becomes "1 7 (b)".
    const std::string_view tail = text.substr(text.rfind('('));
    std::string out;
    for (auto part : vb::Split(head, ' ')) {
        const double v = Wert(part);
        if (v >= 1 && v <= 50)
            out += std::string(part) + " ";
    }
    out += tail;
    return trimmed(out);
}

std::string DeleteNumbersText(std::string_view text)
{
    const std::string t = trimmed(singleBlanks(vb::Replace(text, ",", " ")));
    std::string out;
    for (auto part : vb::Split(t, ' ')) {
        // This also drops the empty parts that a single pass over longer runs of blanks leaves.
        if (!allDigits(part))
            continue;
        if (!out.empty())
            out += ' ';
        out += twoDigits(part);
    }
    return out;
}

void RemoveNumbers(std::vector<Zeile>& rows, std::string_view numbers)
{
    const auto parts = vb::Split(numbers, ' ');
    for (auto& z : rows) {
        std::string cell = z[kZahlen];
        for (auto part : parts) {
            if (part.empty())
                continue;
            // Taking "12" out of "07 12 30" leaves two blanks in the middle, which are reduced at
            // once; a "7" without its zero is not found by "07".
            cell = singleBlanks(vb::Replace(cell, part, ""));
        }
        z[kZahlen] = trimmed(cell);
    }
}

std::vector<ImportGruppe> ParseImport(std::string_view text)
{
    std::vector<ImportGruppe> out;
    for (const auto& line : platform::SplitLines(text)) {
        const std::string t = trimmed(line);
        if (t.empty() || t[0] != 'G')
            continue;
        ImportGruppe g;
        std::string code;
        // The last "<" counts here: "G01 07 12 <0-5>" gives the code "0-5", so von "0" and bis
        // "5". Without a closing ">" the code is empty and both stay empty, yet the group is still
        // added.
        if (const size_t lt = line.rfind('<'); lt != std::string::npos) {
            code = line.substr(lt + 1);
            const size_t gt = code.find('>');
            code = gt == std::string::npos ? std::string() : code.substr(0, gt);
        }
        if (!code.empty()) {
            g.von = code.substr(0, 1);
            g.bis = code.substr(code.size() - 1);
        }
        if (line.size() > 3) {
            const std::string rest = line.substr(3);
            const size_t lt = rest.find('<');
            g.zahlen = lt == std::string::npos ? std::string() : trimmed(rest.substr(0, lt));
        }
        out.push_back(std::move(g));
    }
    return out;
}

std::vector<std::string> ReadVorlagen(const std::string& path)
{
    std::vector<std::string> out;
    auto text = platform::ReadTextFile(path, lesegrenzen::kSystemPaket);
    if (!text)
        return out;
    for (auto& line : platform::SplitLines(*text))
        if (!vb::Trim(line).empty())
            out.push_back(std::move(line));
    return out;
}

bool WriteVorlagen(const std::string& path, const std::vector<std::string>& texts, std::string* error)
{
    return platform::WriteFileAtomic(path, platform::JoinCrLf(texts), error);
}

} // namespace modGruppenDatei
