// The result file (.win) kept beside a list by the tip-row comparison, and a
// tip list taken as pseudo draws.
#include "FuzzFile.h"
#include "analysis/tiprowcompare/TipRowTable.h"

#include <cstdlib>
#include <cstring>

namespace {

// A small list that the result files belong to.
std::string ListBytes()
{
    std::string out;
    const uint8_t rows[3][5] = {{1, 2, 3, 4, 5}, {3, 11, 17, 29, 50}, {7, 8, 9, 10, 11}};
    for (const auto& z : rows) {
        TippSatz t;
        std::memcpy(t.Zahlen, z, 5);
        t.SetScheinNr("      1");
        out.append(reinterpret_cast<const char*>(&t), sizeof t);
    }
    return out;
}

template <class T> void put(std::string& s, T v) { s.append(reinterpret_cast<const char*>(&v), sizeof v); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz::View(data, size);
    // as a whole file
    fuzz::InputFile in(bytes, "LISTE.win");
    const std::string list = in.folder() + "/LISTE.qxt";
    fuzz::WriteFile(list, ListBytes());
    tiprowcompare::TipRowTable t;
    if (!t.Load(list))
        std::abort();
    tiprowcompare::LoadResults(t, in.path());
    in.ExpectUnchanged();

    // behind a header that matches the list, so the rest is read
    std::string win("TIRVOWIN", 8);
    put<uint32_t>(win, 1);
    put<int64_t>(win, t.ListLength());
    put<int64_t>(win, t.ListTime());
    put<int32_t>(win, t.Rows());
    win.append(bytes);
    fuzz::WriteFile(in.folder() + "/LISTE2.win", win);
    if (tiprowcompare::LoadResults(t, in.folder() + "/LISTE2.win") == tiprowcompare::Restored::Applied)
        for (int32_t r = 1; r <= t.Rows(); ++r)
            for (int col = 1; col <= 8; ++col)
                t.CellText(r, col);

    // the input as a pseudo-draw list
    fuzz::WriteFile(in.folder() + "/PSEUDO.qxt", bytes);
    tiprowcompare::DrawSet draws;
    std::string error;
    tiprowcompare::PseudoListDraws(in.folder() + "/PSEUDO.qxt", false, draws, {}, &error);
    tiprowcompare::PseudoListDraws(in.folder() + "/PSEUDO.qxt", true, draws, {}, &error);
    return 0;
}
