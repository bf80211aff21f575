/*
 * Writes two samples of random values to work files, counts each into 50 classes and turns the
 * rises between the counts into proposed numbers. CreateVorhersage drives the run: the first
 * sample fills column 0 of gGewichtung, the second column 1, and only the second count writes the
 * result file. VorschlagZahlen later reads that file back on its own. The steps share the table,
 * the switch ErgebnisSchreiben and the map of work file names, so column 0 has to be counted
 * before the switch goes on.
 */
#include "systems/modNormalverteilung.h"

#include "core/Globals.h"
#include "core/Lesegrenzen.h"
#include "core/MadeFiles.h"
#include "core/RecordFile.h"
#include "core/Records.h"
#include "core/VbRuntime.h"
#include "core/WorkLists.h"
#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "systems/modGewichtung.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <map>

namespace modNormalverteilung {

namespace {

// values between two yields to the event loop
constexpr int64_t kYieldStep = 4096;

int16_t clamp16(int64_t v)
{
    return static_cast<int16_t>(std::clamp<int64_t>(v, std::numeric_limits<int16_t>::min(),
                                                    std::numeric_limits<int16_t>::max()));
}

// The run's files are the program's own scratch: hidden names of its own in
// the program folder, noted as made, so a user's file there is never hit.
// A run keeps the names it took, so its later steps and the proposal read
// what it wrote even where no note of made files is kept.
std::map<std::string, std::string>& genommen()
{
    static std::map<std::string, std::string> namen;
    return namen;
}

std::string arbeitsDatei(const char* zweck)
{
    const std::string folder = platform::ProgramFolder();
    // The key joins folder and purpose, so another program folder gets names of its own; the
    // reference lets the first use fill the entry in place.
    std::string& name = genommen()[folder + '\n' + zweck];
    if (name.empty())
        name = WorkLists::Name(folder, zweck);
    return name;
}

// Removes the file under the name held so far, then replaces the map entry, so that later calls of
// arbeitsDatei give the new name.
void neueArbeitsDatei(const char* zweck)
{
    MadeFiles::RemoveOwn(arbeitsDatei(zweck));
    const std::string folder = platform::ProgramFolder();
    genommen()[folder + '\n' + zweck] = WorkLists::Name(folder, zweck);
}

bool schreibe(const std::string& pfad, std::string_view text)
{
    if (!platform::WriteFileAtomic(pfad, text))
        return false;
    // Noted only after the write succeeded, so a failed write leaves no note of a file that was
    // not made.
    WorkLists::Note(pfad);
    return true;
}

// One sample of `count` values, a line each; nothing is written once
// `progress` answers false.
bool writeSample(const std::string& pfad, int64_t count, const RunProgress& progress)
{
    std::string text;
    // A usual line takes 18 bytes: 15 digits, the comma and the line end; 20 each spares regrowing
    // the text.
    text.reserve(static_cast<size_t>(count) * 20);
    for (int64_t i = 0; i < count; ++i) {
        AppendWert(text, GetGaussWert(kMittelwert, kStreuung, kHalbeBreite));
        text += "\r\n";
        // Only full steps are reported: 5000 values give one call, at 4096, and none at the end.
        if ((i + 1) % kYieldStep == 0 && progress && !progress(i + 1, count))
            return false;
    }
    return schreibe(pfad, text);
}

} // namespace

constexpr const char* kAktuell = "aktuell";
constexpr const char* kVorhersage = "vorhersage";
constexpr const char* kErgebnis = "VorhersageErgebnis";

std::string AktuellDatei()
{
    return arbeitsDatei(kAktuell);
}
std::string VorhersageDatei()
{
    return arbeitsDatei(kVorhersage);
}
std::string ErgebnisDatei()
{
    return arbeitsDatei(kErgebnis);
}

double GetGaussWert(double mu, double s, double w)
{
    for (;;) {
        // Each try takes two values from the shared generator, the place first and then the
        // height, so swapping the calls changes which values a given generator state yields.
        const double x = (mu - w) + 2.0 * w * vb::Rnd();
        const double u2 = vb::Rnd();
        const double f = std::exp(-(mu - x) * (mu - x) / 2.0 * s) / std::sqrt(kZweiPi * s);
        if (u2 < f)
            return x;
    }
}

void AppendWert(std::string& out, double v)
{
    char buf[64];
    // std::to_chars ignores the locale and writes a point, which is then replaced: 12.5 becomes
    // "12,5". The longest form with 15 digits, sign and exponent stays far below 64 characters.
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::replace(buf, r.ptr, '.', ',');
    out.append(buf, r.ptr);
}

std::string FormatWert(double v)
{
    std::string t;
    AppendWert(t, v);
    return t;
}

double LeseWert(std::string_view line)
{
    // std::from_chars takes neither leading blanks nor a plus sign, so they go first.
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t' || line.front() == '+'))
        line.remove_prefix(1);
    char buf[64];
    const size_t n = std::min(line.size(), sizeof buf);
    std::copy_n(line.data(), n, buf);
    std::replace(buf, buf + n, ',', '.');
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v);
    // Text after the number is ignored, so "12,5x" gives 12.5; an overflow, "inf" or "nan" gives
    // 0.
    return r.ec == std::errc() && std::isfinite(v) ? v : 0.0;
}


bool CountKlassen(const std::string& pfad, int spalte)
{
    const auto text = platform::ReadBounded(pfad, lesegrenzen::kStichprobe);
    if (!text)
        return false;
    std::vector<double> werte;
    werte.reserve(text->size() / 16);
    std::string_view rest = *text;
    while (!rest.empty()) {
        const size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // A blank line further up counts as the value 0, because LeseWert returns that; only a
        // blank last line is left out.
        if (line.empty() && rest.empty())
            break;  // the end after the last line
        werte.push_back(LeseWert(line));
    }
    double lo = 0, hi = 0;
    if (!werte.empty()) {
        const auto [a, b] = std::minmax_element(werte.begin(), werte.end());
        lo = *a;
        hi = *b;
    }
    // An empty sample, or one of equal values, gives step 0. All bounds then equal lo, and
    // whatever values there are fall into class 1.
    const double step = (hi - lo) / 50.0;
    std::array<double, 51> bound{};
    for (int k = 1; k <= 50; ++k)
        bound[static_cast<size_t>(k)] = k * step + lo;
    std::array<int64_t, 51> count{};
    for (double v : werte) {
        // the first class whose upper bound holds the value
        int k = step > 0 ? static_cast<int>(std::ceil((v - lo) / step)) : 1;
        // The quotient is only a first guess; the two loops move it until the stored bounds agree,
        // since the division may round across one. With lo 0 and step 1, 12.0 belongs to class 12
        // and 12.3 to class 13. The smallest value starts at 0 and is lifted to class 1.
        k = std::clamp(k, 1, 51);
        while (k > 1 && v <= bound[static_cast<size_t>(k - 1)])
            --k;
        while (k <= 50 && v > bound[static_cast<size_t>(k)])
            ++k;
        // Class 51 stands for a value above bound[50], which rounding can cause for the largest
        // one; it has no counter.
        if (k <= 50)
            ++count[static_cast<size_t>(k)];
    }
    const auto c = static_cast<size_t>(std::clamp(spalte, 0, 5));
    for (size_t k = 1; k <= 50; ++k)
        gGewichtung[k][c] = clamp16(count[k]);
    if (!ErgebnisSchreiben)
        return true;
    std::string out;
    for (size_t k = 1; k <= 50; ++k) {
        // Needs both columns of the same run, which is why the result is written only with the
        // second sample.
        const int d = gGewichtung[k][1] - gGewichtung[k][0];
        if (d <= 1)
            continue;
        char line[32];
        // The label is the upper bound cut to a whole number, not the class. With lo 0.02 and hi
        // 49.99, classes 33 and 34 end at 33.0002 and 33.9996 and both get 33; VorschlagZahlen
        // keeps one.
        const auto label = static_cast<int64_t>(std::trunc(bound[k]));
        const std::string l = "0" + std::to_string(label);
        // The zeros in front make text order equal number order, on which the sort in
        // VorschlagZahlen rests.
        std::snprintf(line, sizeof line, "%07d ", d);
        out += line + l.substr(l.size() - 2) + "\r\n";
    }
    return schreibe(ErgebnisDatei(), out);
}

bool CreateVorhersage(const RunProgress& progress)
{
    // Done before any check can fail, so that an earlier run's result is not taken for this one's.
    for (const char* zweck : {kAktuell, kVorhersage, kErgebnis})
        neueArbeitsDatei(zweck);
    ErgebnisSchreiben = false;
    RecordFile<ZiehungSatz> file;
    if (gZiehungsDatei.empty() || !file.Open(gZiehungsDatei, true))
        return false;
    const int64_t n = file.Count();
    file.Close();
    for (size_t z = 1; z <= 50; ++z) {
        gGewichtung[z][5] = clamp16(n);
        // A weight of at least 1 lets modGewichtung::Ziehe reach each number through column 4.
        if (gGewichtung[z][4] < 1)
            gGewichtung[z][4] = 1;
    }
    // With 100 draws the first sample has 5000 values and the second 5005.
    if (!writeSample(AktuellDatei(), 50 * n, progress) || !CountKlassen(AktuellDatei(), 0))
        return false;
    ErgebnisSchreiben = true;
    const bool ok = writeSample(VorhersageDatei(), 50 * n + 5, progress) && CountKlassen(VorhersageDatei(), 1);
    // Switched off on failure too, or a later CountKlassen would write a result file unasked.
    ErgebnisSchreiben = false;
    return ok;
}

std::optional<std::vector<int>> VorschlagZahlen(const std::string& ergebnisPfad)
{
    const auto text = platform::ReadBounded(ergebnisPfad, lesegrenzen::kAnzeigeText);
    if (!text)
        return std::nullopt;
    std::vector<std::string> lines;
    for (const std::string& l : platform::SplitLines(*text)) {
        size_t b = 0;
        while (b < l.size() && l[b] == ' ')
            ++b;
        lines.push_back(l.substr(b));
    }
    // Sorted as text and walked backwards: "0000012 07", "0000003 31" and "0000012 19" give 19, 7,
    // 31.
    std::sort(lines.begin(), lines.end());
    std::vector<int> zahlen;
    std::array<bool, 51> taken{};
    for (auto it = lines.rbegin(); it != lines.rend(); ++it) {
        const size_t blank = it->rfind(' ');
        const double v = vb::Val(blank == std::string::npos ? std::string_view() : std::string_view(*it).substr(blank + 1));
        if (v < 1 || v > 50)
            continue;
        const int n = static_cast<int>(v);
        // Comparing n with v drops labels with a fraction; taken keeps the first of equal labels,
        // the one with the larger rise.
        if (n == v && !taken[static_cast<size_t>(n)]) {
            taken[static_cast<size_t>(n)] = true;
            zahlen.push_back(n);
        }
    }
    return zahlen;
}

} // namespace modNormalverteilung
