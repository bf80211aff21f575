#include "draws/modZiehungsDaten_paste.h"

#include "core/Globals.h"
#include "core/VbRuntime.h"
#include "core/VbString.h"
#include "draws/DrawHistory.h"

#include <set>

namespace modZiehungsDaten {

namespace {

using vb::Replace;

std::string removeAll(std::string s, std::initializer_list<std::string_view> words)
{
    for (auto w : words)
        s = Replace(s, w, "");
    return s;
}

// The non-blank parts, trimmed, each followed by CR LF.
std::string keepLines(const std::vector<std::string_view>& parts, size_t from, bool dropSpiel)
{
    std::string out;
    for (size_t i = from; i < parts.size(); ++i) {
        std::string_view p = vb::Trim(parts[i]);
        if (p.empty() || (dropSpiel && parts[i].find("Spiel") != std::string_view::npos))
            continue;
        out.append(p).append("\r\n");
    }
    return out;
}

std::vector<std::string_view> splitCrLf(std::string_view s)
{
    std::vector<std::string_view> out;
    size_t pos = 0;
    for (size_t hit; (hit = s.find("\r\n", pos)) != std::string_view::npos; pos = hit + 2)
        out.push_back(s.substr(pos, hit - pos));
    out.push_back(s.substr(pos));
    return out;
}

std::string& cell(Zeile& row, int col)
{
    return row[static_cast<size_t>(col - 1)];
}

bool ganzeZahl(std::string_view s)
{
    if (s.empty())
        return false;
    for (char c : s)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The numbers of a row as the draws view accepts them, and its counts and
// quotas readable.
std::optional<std::string> pruefeZeile(const Zeile& row, int zeileNr)
{
    const int sterne = gAnzStars > 0 ? gAnzStars : 12;
    std::set<double> zahlen, euro;
    for (int c = Nr(Spalte::Z1); c <= Nr(Spalte::S2); ++c) {
        const std::string& t = row[static_cast<size_t>(c - 1)];
        const bool haupt = c <= Nr(Spalte::Z5);
        const double v = HatFuehrendeZahl(t) ? FuehrendeZahl(t) : 0;
        if (v < 1 || v > (haupt ? 50 : sterne))
            return haupt ? "Die Gewinnzahlen müssen zwischen 1 und 50 liegen."
                         : "Die Eurozahlen müssen zwischen 1 und " + std::to_string(sterne) + " liegen.";
        if (!(haupt ? zahlen : euro).insert(v).second)
            return haupt ? "Eine Gewinnzahl kommt doppelt vor." : "Eine Eurozahl kommt doppelt vor.";
    }
    ZiehungSatz satz;
    if (auto f = draws::ZeileZuSatz(row, zeileNr, satz))
        return f->meldung;
    return std::nullopt;
}

// A cleaned EuroMillions page: per class a count line ("3;") and a quota
// line ("€ 12,50", or "0;" for a jackpot carried over), 13 classes in order.
// Anything else would put counts into quota fields or shift every later class.
std::optional<std::string> pastePageShapeEuroMillions(const std::vector<std::string>& lines)
{
    const size_t erwartet = static_cast<size_t>(kSpalten - Nr(Spalte::S2));
    if (lines.size() != erwartet)
        return "Erwartet werden " + std::to_string(erwartet) +
               " Zeilen: je Gewinnklasse die Anzahl der Gewinner und die Quote. Der Text hat " +
               std::to_string(lines.size()) + " Zeilen.";
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool quote = l.rfind("€", 0) == 0;
        const bool anzahl = !quote && l.size() >= 2 && l.find(';') == l.size() - 1;
        const int klasse = static_cast<int>(i / 2) + 1;
        if (i % 2 == 0 && !anzahl)
            return "Zeile " + std::to_string(i + 1) + " (\"" + l + "\"): erwartet wird die Anzahl der Gewinner der Gewinnklasse " +
                   std::to_string(klasse) + ", etwa \"3;\".";
        if (i % 2 == 1 && !quote && l != "0;")
            return "Zeile " + std::to_string(i + 1) + " (\"" + l + "\"): erwartet wird die Quote der Gewinnklasse " +
                   std::to_string(klasse) + ", beginnend mit \"€\".";
    }
    return std::nullopt;
}

} // namespace

std::string CleanPasteEuroMillions(std::string_view text)
{
    std::string s = Replace(text, "\r\n", "?");
    s = Replace(s, "Europot, zusätzlich zum 1. Rang der nächsten Runde", "0;");
    s = removeAll(s, {"5 Zahlen + 2 Sterne", "5 Zahlen + 1 Stern", "5 Zahlen + 0 Sterne", "4 Zahlen + 2 Sterne",
                      "4 Zahlen + 1 Stern", "3 Zahlen + 2 Sterne", "4 Zahlen + 0 Sterne", "2 Zahlen + 2 Sterne",
                      "3 Zahlen + 1 Stern", "3 Zahlen + 0 Sterne", "1 Zahl + 2 Sterne", "2 Zahlen + 1 Stern",
                      "2 Zahlen + 0 Sterne"});
    s = Replace(s, "  ", " ");
    s = removeAll(s, {"zu", "je"});
    s = Replace(s, "-mal", ";");
    s = Replace(s, ".", "");
    s = Replace(s, "\t", " ");
    while (s.find(" ; ") != std::string::npos)
        s = Replace(s, " ; ", ";");
    s = Replace(s, "  ", " ");
    s = Replace(s, ";;", ";");
    s = Replace(s, "  ;  ", ";");
    return keepLines(vb::Split(s, '?'), 0, false);
}

std::string CleanPasteEurojackpot(std::string_view text)
{
    std::string s = removeAll(std::string(text), {"Gewinnzahlen Download", "Alle Angaben ohne Gewähr", "Gewinnklasse",
                                                  "Anzahl der Gewinne", "Quoten", "5 aus 50 und 2 aus 10", "Quote", "EUR"});
    s = Replace(s, "liegt nicht vor.", "0,00");
    s = removeAll(s, {"Eurozahlen", "Eurozahl", "Richtige"});
    s = Replace(s, "\t", ";");
    s = Replace(s, "unbesetzt", "0");
    s = removeAll(s, {"Spiel 77", "SUPER 6", "Eurojackpot", "; ;"});
    s = Replace(s, " ;", ";");
    const auto lines = splitCrLf(s);
    size_t from = 1;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].find("Gezogene Reihenfolge") != std::string_view::npos)
            from = i + 1;
    return keepLines(lines, from, true);
}

std::optional<std::string> PasteInZeile(std::string_view text, std::string_view lotterie, Zeile& row, int zeileNr)
{
    const std::string crlf = Replace(Replace(text, "\r\n", "\n"), "\n", "\r\n");
    std::vector<std::string> lines;
    for (auto l : splitCrLf(crlf))
        lines.emplace_back(vb::Trim(l));
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();
    Zeile neu = row;
    neu.resize(kSpalten);
    if (lotterie == "EuroMillions") {
        if (auto f = pastePageShapeEuroMillions(lines))
            return f;
        for (size_t i = 0; i < lines.size(); ++i) {
            const std::string& l = lines[i];
            const int col = Nr(Spalte::Gewinner1) + static_cast<int>(i);
            if (l.find(';') != std::string::npos)
                cell(neu, col) = l.substr(0, l.find(';'));
            else if (l.rfind("€", 0) == 0)
                cell(neu, col) = vb::Trim(Replace(l, "€", ""));
        }
    } else {
        if (lines.size() != 13)
            return "Erwartet werden 13 Zeilen: die sieben Gewinnzahlen und zwölf Gewinnklassen.";
        auto words = vb::Split(lines[0], ' ');
        if (words.size() != 7)
            return "Die erste Zeile muss genau sieben Zahlen enthalten.";
        for (size_t j = 0; j < words.size(); ++j) {
            if (!ganzeZahl(words[j]))
                return "Die erste Zeile muss genau sieben Zahlen enthalten.";
            std::string z = "0" + std::string(words[j]);
            cell(neu, Nr(Spalte::Z1) + static_cast<int>(j)) = z.substr(z.size() - 2);
        }
        for (int k = 1; k <= 12; ++k) {
            std::string l = lines[static_cast<size_t>(k)];
            if (!l.empty() && l.back() == ';')
                l += "0,00";
            auto f = vb::Split(l, ';');
            if (f.size() != 3)
                return "Die Gewinnklasse in Zeile " + std::to_string(k + 1) + " hat nicht drei Felder.";
            cell(neu, SpalteGewinner(k)) = vb::Trim(f[1]);
            cell(neu, SpalteQuote(k)) = vb::Trim(f[2]);
        }
    }
    if (auto f = pruefeZeile(neu, zeileNr))
        return f;
    row = std::move(neu);
    return std::nullopt;
}

} // namespace modZiehungsDaten
