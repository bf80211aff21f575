#include "tiplist/modTippliste.h"

#include "core/RecordFile.h"
#include "core/modGetID.h"
#include "platform/Paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace modTippliste {

namespace fs = std::filesystem;

int TipsPerSlip(int tippsProSchein)
{
    return tippsProSchein < 1 ? 1 : tippsProSchein;
}

int64_t SlipOfRow(int64_t r, int tippsProSchein)
{
    int t = TipsPerSlip(tippsProSchein);
    return r < 1 ? 0 : (r + t - 1) / t;
}

int64_t SlipCount(int64_t rows, int tippsProSchein)
{
    return SlipOfRow(rows, tippsProSchein);
}

bool StartsSlip(int64_t r, int tippsProSchein)
{
    return (r - 1) % TipsPerSlip(tippsProSchein) == 0;
}

std::string FormatCount(int64_t n, const std::string& thousandsSep)
{
    bool neg = n < 0;
    std::string digits = std::to_string(neg ? -n : n);
    std::string out;
    int lead = static_cast<int>(digits.size()) % 3;
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i && (static_cast<int>(i) - lead) % 3 == 0)
            out += thousandsSep;
        out += digits[i];
    }
    return neg ? "-" + out : out;
}

std::string TwoDigits(int v)
{
    return v >= 0 && v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

long NumericValue(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return -1;
    size_t b = s.find_last_not_of(' ');
    long v = 0;
    for (size_t i = a; i <= b; ++i) {
        if (s[i] < '0' || s[i] > '9' || v > 100000000)
            return -1;
        v = v * 10 + (s[i] - '0');
    }
    return v;
}

namespace {
std::vector<std::string> Split(const std::string& text, char sep)
{
    std::vector<std::string> parts;
    size_t pos = 0;
    while (true) {
        size_t end = text.find(sep, pos);
        parts.push_back(text.substr(pos, end == std::string::npos ? std::string::npos : end - pos));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return parts;
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(' ');
    if (a == std::string::npos)
        return {};
    return s.substr(a, s.find_last_not_of(' ') - a + 1);
}
} // namespace

bool CheckTippZahlen(const std::string& text, char sep)
{
    auto parts = Split(text, sep);
    if (parts.size() != 5)
        return false;
    bool seen[51] = {};
    for (const auto& p : parts) {
        long v = NumericValue(p);
        if (v < 1 || v > 50 || seen[v])
            return false;
        seen[v] = true;
    }
    return true;
}

bool CheckEuroZahlen(const std::string& text, char sep, int anzStars)
{
    auto parts = Split(Trim(text), sep);
    if (parts.size() < 2)
        return false;
    for (const auto& p : parts) {
        long v = NumericValue(p);
        if (v < 1 || v > anzStars)
            return false;
    }
    return NumericValue(parts[0]) != NumericValue(parts[1]);
}

int32_t IdNrOfZahlen(const uint8_t z[5])
{
    uint8_t s[5];
    std::copy(z, z + 5, s);
    std::sort(s, s + 5);
    for (int i = 0; i < 5; ++i)
        if (s[i] < 1 || s[i] > 50 || (i && s[i] == s[i - 1]))
            return 0;
    return modGetID::IdNr5(s);
}

// --- slip numbers ---

ScheinNrVergabe::ScheinNrVergabe(int tippsProSchein)
    : tips_(TipsPerSlip(tippsProSchein)), used_(static_cast<size_t>(kMaxScheinNr / 64 + 1), 0)
{
}

void ScheinNrVergabe::MarkUsed(long v)
{
    if (v >= 1 && v <= kMaxScheinNr)
        used_[static_cast<size_t>(v) >> 6] |= uint64_t{1} << (v & 63);
}

bool ScheinNrVergabe::IsUsed(long v) const
{
    return v >= 1 && v <= kMaxScheinNr && (used_[static_cast<size_t>(v) >> 6] >> (v & 63) & 1);
}

void ScheinNrVergabe::ClearUsed()
{
    std::fill(used_.begin(), used_.end(), 0);
}

std::mt19937& ScheinNrVergabe::Random()
{
    // seeded once; later draws continue the sequence
    static std::mt19937 gen{std::random_device{}()};
    return gen;
}

long ScheinNrVergabe::Draw()
{
    std::uniform_int_distribution<long> dist(1, kMaxScheinNr);
    long x;
    do
        x = dist(Random());
    while (IsUsed(x));
    MarkUsed(x);
    return x;
}

void ScheinNrVergabe::Format7(long value, char out[7])
{
    for (int i = 6; i >= 0; --i, value /= 10)
        out[i] = static_cast<char>('0' + value % 10);
}

std::string ScheinNrVergabe::NewNumber()
{
    char buf[7];
    Format7(Draw(), buf);
    return std::string(buf, 7);
}

std::string ScheinNrVergabe::ForRow(int64_t r, const std::string& previousRowNumber)
{
    if ((r - 1) % tips_ == 0)
        return NewNumber();
    return previousRowNumber;
}

// --- the clean-up pass ---

namespace {
constexpr size_t kBlock = 16384;  // records per read

struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

enum class PassOutcome { Done, Collision, Failed };

// Marks every slip number the list carries as used.
void CollectUsed(const std::string& path, ScheinNrVergabe& v)
{
    RecordFile<TippSatz> f(path, true);
    std::vector<TippSatz> buf(kBlock);
    for (int64_t first = 1;; first += static_cast<int64_t>(kBlock)) {
        int64_t n = f.ReadBlock(first, buf.data(), static_cast<int64_t>(kBlock));
        for (int64_t i = 0; i < n; ++i)
            v.MarkUsed(buf[static_cast<size_t>(i)].ScheinNrValue());
        if (n < static_cast<int64_t>(kBlock))
            break;
    }
}

// One pass over the list into tmp. `vergabe` holds the numbers to avoid and
// learns those of the rows read. A drawn number that a later row turns out
// to carry already ends the pass with Collision.
PassOutcome RunPass(const std::string& path, const std::string& tmp, int tips, int anzStars,
                    ScheinNrVergabe& vergabe, CleanResult& res)
{
    res.rows = res.kept = res.numbered = 0;
    File in(std::fopen(path.c_str(), "rb"));
    if (!in) {
        res.error = "Die Tippliste kann nicht gelesen werden: " + std::string(std::strerror(errno));
        return PassOutcome::Failed;
    }
    File out(std::fopen(tmp.c_str(), "wb"));
    if (!out) {
        res.error = "Die Arbeitsdatei " + tmp + " kann nicht angelegt werden: " + std::strerror(errno);
        return PassOutcome::Failed;
    }
    ScheinNrVergabe drawn(tips);  // numbers drawn in this pass
    std::vector<TippSatz> buf(kBlock), kept;
    kept.reserve(kBlock);
    char prev[7] = {' ', ' ', ' ', ' ', ' ', ' ', ' '};
    int64_t r = 0;
    while (true) {
        size_t n = std::fread(buf.data(), sizeof(TippSatz), kBlock, in.get());
        if (n == 0) {
            if (std::ferror(in.get())) {
                res.error = "Die Tippliste kann nicht gelesen werden.";
                return PassOutcome::Failed;
            }
            break;
        }
        kept.clear();
        for (size_t i = 0; i < n; ++i) {
            TippSatz& t = buf[i];
            ++r;
            const long nr = t.ScheinNrValue();
            if (nr >= 1) {
                if (drawn.IsUsed(nr))
                    return PassOutcome::Collision;
                vergabe.MarkUsed(nr);
            }
            bool valid = true;
            for (uint8_t z : t.Zahlen)
                valid = valid && z >= 1 && z <= 50;
            for (uint8_t e : t.Eurozahlen)
                valid = valid && e <= anzStars;
            if (!valid)
                continue;
            if (t.IdNr < 1 || t.IdNr > kMaxIdNr) {
                int32_t id = IdNrOfZahlen(t.Zahlen);
                if (id == 0)
                    continue;  // a number twice is no tip
                t.IdNr = id;
            }
            // slips are counted in the cleaned list, so dropped rows leave
            // no slip split between two numbers
            if (nr < 1) {
                const int64_t place = res.kept + static_cast<int64_t>(kept.size()) + 1;
                if (StartsSlip(place, tips)) {
                    const long x = vergabe.Draw();
                    drawn.MarkUsed(x);
                    ScheinNrVergabe::Format7(x, t.ScheinNr);
                } else {
                    std::memcpy(t.ScheinNr, prev, 7);
                }
                ++res.numbered;
            }
            std::memcpy(prev, t.ScheinNr, 7);
            kept.push_back(t);
        }
        if (!kept.empty() && std::fwrite(kept.data(), sizeof(TippSatz), kept.size(), out.get()) != kept.size()) {
            res.error = "Die Arbeitsdatei " + tmp + " kann nicht geschrieben werden: " + std::strerror(errno);
            return PassOutcome::Failed;
        }
        res.kept += static_cast<int64_t>(kept.size());
        if (n < kBlock)
            break;
    }
    res.rows = r;
    if (std::fflush(out.get()) != 0 || ::fsync(fileno(out.get())) != 0) {
        res.error = "Die Arbeitsdatei " + tmp + " kann nicht geschrieben werden: " + std::strerror(errno);
        return PassOutcome::Failed;
    }
    FILE* o = out.release();
    if (std::fclose(o) != 0) {
        res.error = "Die Arbeitsdatei " + tmp + " kann nicht geschrieben werden.";
        return PassOutcome::Failed;
    }
    return PassOutcome::Done;
}
} // namespace

CleanResult CleanTippliste(const std::string& path, int tippsProSchein, int anzStars)
{
    CleanResult res;
    const int tips = TipsPerSlip(tippsProSchein);
    const std::string tmp = platform::ReplaceExtension(path, ".tmp");
    std::error_code ec;
    fs::remove(tmp, ec);
    ScheinNrVergabe vergabe(tips);
    PassOutcome o = RunPass(path, tmp, tips, anzStars, vergabe, res);
    if (o == PassOutcome::Collision) {
        // a drawn number turned up later in the list: draw again knowing
        // every number the list carries
        ScheinNrVergabe all(tips);
        CollectUsed(path, all);
        o = RunPass(path, tmp, tips, anzStars, all, res);
    }
    if (o != PassOutcome::Done) {
        fs::remove(tmp, ec);
        if (o == PassOutcome::Collision)
            res.error = "Die Spielscheinnummern konnten nicht vergeben werden.";
        return res;
    }
    fs::rename(tmp, path, ec);
    if (ec) {
        res.error = "Die Tippliste kann nicht ersetzt werden: " + ec.message();
        fs::remove(tmp, ec);
        return res;
    }
    res.ok = true;
    return res;
}

std::string NeueScheinNrFuerListe(const std::string& path, int64_t r, int tippsProSchein)
{
    RecordFile<TippSatz> f(path, true);
    if (!StartsSlip(r, tippsProSchein)) {
        TippSatz t;
        return f.Read(r - 1, t) ? t.ScheinNrText() : std::string(7, ' ');
    }
    f.Close();
    ScheinNrVergabe v(tippsProSchein);
    CollectUsed(path, v);
    return v.NewNumber();
}

} // namespace modTippliste
