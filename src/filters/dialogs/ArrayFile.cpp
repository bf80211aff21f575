/*
 * Stores an array of 32-bit numbers as its upper bound followed by the values, and reads it back
 * only if complete. The bytes are put together one by one, lowest first, so the file does not
 * depend on the machine's byte order.
 */
#include "filters/dialogs/ArrayFile.h"

#include "platform/WorkFile.h"

#include <cstdio>
#include <cstring>

namespace arrayfile {

namespace {

void putLE(std::string& out, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((u >> (8 * i)) & 0xff));
}

int32_t getLE(const unsigned char* p)
{
    return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

constexpr int32_t kMaxBound = 1 << 20;

} // namespace

bool Speichere(const std::string& pfad, const std::vector<int32_t>& werte)
{
    if (werte.empty())
        return false;
    std::string bytes;
    // The bound is the size less one: three values give bound 2 and a file of 16 bytes. An empty
    // array has no such bound and was refused above.
    putLE(bytes, static_cast<int32_t>(werte.size() - 1));
    for (int32_t v : werte)
        putLE(bytes, v);
    platform::WorkFile f(pfad);
    return f.Write(bytes.data(), bytes.size()) && f.Commit();
}

std::optional<std::vector<int32_t>> Lade(const std::string& pfad)
{
    std::FILE* f = std::fopen(pfad.c_str(), "rb");
    if (!f)
        return std::nullopt;
    unsigned char kopf[4];
    std::optional<std::vector<int32_t>> out;
    if (std::fread(kopf, 1, 4, f) == 4) {
        const int32_t bound = getLE(kopf);
        // Checked before the buffer is sized from it, so a damaged header cannot ask for a huge
        // allocation.
        if (bound >= 0 && bound < kMaxBound) {
            std::vector<unsigned char> daten(static_cast<size_t>(bound + 1) * 4);
            if (std::fread(daten.data(), 1, daten.size(), f) == daten.size()) {
                std::vector<int32_t> w(static_cast<size_t>(bound + 1));
                for (size_t i = 0; i < w.size(); ++i)
                    w[i] = getLE(daten.data() + 4 * i);
                out = std::move(w);
            }
        }
    }
    std::fclose(f);
    return out;
}

} // namespace arrayfile
