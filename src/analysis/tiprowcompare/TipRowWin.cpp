// The result file beside a tip list: what was counted so far, against which
// draws, and for which state of the list.
//
// Layout (little-endian): "TIRVOWIN", version (u32), list length (i64), list
// time in ns (i64), rows (i32), source key and sort description (u32 length
// + bytes each), order flag (u8; 1: rows x i32 data row of each shown row),
// then rows x (e5, e4, e3) as i32, e5 = -1 for a row without result.
#include "analysis/tiprowcompare/TipRowTable.h"

#include "platform/Paths.h"
#include "platform/WorkFile.h"

#include <cstring>
#include <fstream>
#include <limits>

namespace tiprowcompare {

namespace {

constexpr char kMagic[8] = {'T', 'I', 'R', 'V', 'O', 'W', 'I', 'N'};
constexpr uint32_t kVersion = 1;

class Out {
public:
    void put(const void* p, size_t n) { bytes_.append(static_cast<const char*>(p), n); }
    template <class T> void num(T v) { put(&v, sizeof v); }
    void text(const std::string& s)
    {
        num(static_cast<uint32_t>(s.size()));
        put(s.data(), s.size());
    }
    std::string bytes_;
};

class In {
public:
    explicit In(std::ifstream& f) : f_(f) {}
    bool get(void* p, size_t n) { return static_cast<bool>(f_.read(static_cast<char*>(p), static_cast<std::streamsize>(n))); }
    template <class T> bool num(T& v) { return get(&v, sizeof v); }
    bool text(std::string& s)
    {
        uint32_t n = 0;
        if (!num(n) || n > 65536)
            return false;
        s.resize(n);
        return get(s.data(), n);
    }

private:
    std::ifstream& f_;
};

} // namespace

std::string ResultPath(const std::string& listPath)
{
    return platform::ReplaceExtension(listPath, ".win");
}

bool SaveResults(const TipRowTable& t, const std::string& path, std::string* error)
{
    Out o;
    o.put(kMagic, sizeof kMagic);
    o.num(kVersion);
    o.num(t.ListLength());
    o.num(t.ListTime());
    o.num(t.Rows());
    o.text(t.sourceKey);
    o.text(t.SortDescription());
    o.num(static_cast<uint8_t>(t.Order().empty() ? 0 : 1));
    if (!t.Order().empty())
        o.put(t.Order().data(), t.Order().size() * sizeof(int32_t));
    std::vector<int32_t> r(static_cast<size_t>(t.Rows()) * 3);
    for (int32_t i = 0; i < t.Rows(); ++i) {
        const auto k = t.HasResult(i) ? t.Result(i) : modTrefferzaehlung::Klassen{-1, 0, 0};
        r[static_cast<size_t>(i) * 3] = k.e5;
        r[static_cast<size_t>(i) * 3 + 1] = k.e4;
        r[static_cast<size_t>(i) * 3 + 2] = k.e3;
    }
    o.put(r.data(), r.size() * sizeof(int32_t));
    platform::WorkFile w(path);
    if (!w.Write(o.bytes_.data(), o.bytes_.size()) || !w.Commit()) {
        if (error)
            *error = w.Error();
        return false;
    }
    return true;
}

Restored LoadResults(TipRowTable& t, const std::string& path, std::string* error)
{
    std::ifstream f(path, std::ios::binary);
    if (!f)
        return Restored::Missing;
    In in(f);
    auto bad = [&] {
        if (error)
            *error = "Die Ergebnisdatei " + path + " ist beschädigt.";
        return Restored::Unreadable;
    };
    char magic[8];
    uint32_t version = 0;
    int64_t length = 0, time = 0;
    int32_t rows = 0;
    if (!in.get(magic, sizeof magic) || std::memcmp(magic, kMagic, sizeof magic) != 0 || !in.num(version) ||
        version != kVersion)
        return bad();
    if (!in.num(length) || !in.num(time) || !in.num(rows))
        return bad();
    if (length != t.ListLength() || time != t.ListTime() || rows != t.Rows())
        return Restored::Stale;
    std::string key, sort;
    uint8_t ordered = 0;
    if (!in.text(key) || !in.text(sort) || !in.num(ordered))
        return bad();
    std::vector<int32_t> order;
    if (ordered) {
        order.resize(static_cast<size_t>(rows));
        if (!in.get(order.data(), order.size() * sizeof(int32_t)))
            return bad();
    }
    std::vector<int32_t> r(static_cast<size_t>(rows) * 3);
    if (!in.get(r.data(), r.size() * sizeof(int32_t)))
        return bad();
    if (!t.SetOrder(std::move(order), sort))
        return bad();
    // counts are never negative, and their sum (the "Gewinne" column) fits
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t* k = &r[static_cast<size_t>(i) * 3];
        if (k[0] < -1 || (k[0] >= 0 && (k[1] < 0 || k[2] < 0 ||
                                         int64_t{k[0]} + k[1] + k[2] > std::numeric_limits<int32_t>::max())))
            return bad();
    }
    t.ClearResults();
    for (int32_t i = 0; i < rows; ++i) {
        const int32_t* k = &r[static_cast<size_t>(i) * 3];
        if (k[0] >= 0)
            t.SetResult(i, {k[0], k[1], k[2]});
    }
    t.sourceKey = key;
    return Restored::Applied;
}

} // namespace tiprowcompare
