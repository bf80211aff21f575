/*
 * Opens the tip-list comparison window on generated lists and supplies the figures to check it
 * against. Rows makes repeatable tip rows, select picks list files in the window, and wins counts
 * the expected wins directly from rows and draws, without using the window.
 */
#pragma once
// The tip-list comparison window opened offscreen in a program folder of the
// test with the real draws, Eurojackpot and a tip folder "Tipps".
#include "ComparisonFolder.h"
#include "WindowControls.h"
#include "TipRows.h"

#include "analysis/tiplistcompare/TippsVergleichen.h"
#include "platform/ui/FileList.h"

#include <algorithm>

namespace testenv {

using analysis::TippsVergleichen;

class TipListWindow : public ComparisonFolderTest {
protected:
    void SetUp() override
    {
        ComparisonFolderTest::SetUp();
        // Needs the base SetUp first, as it builds a path from home().
        Eurojackpot();
    }
    std::unique_ptr<TippsVergleichen> open() { return OpenWindow<TippsVergleichen>(); }
    static void select(TippsVergleichen& w, const std::vector<QString>& names)
    {
        // Refreshed first so that files written after the window opened can be found; a name not
        // in the list is passed over silently.
        ctl::Named<ui::FileList>(w, "File1")->Refresh();
        ctl::Named<ui::FileList>(w, "File1")->clearSelection();
        for (int i = 0; i < ctl::Named<ui::FileList>(w, "File1")->ListCount(); ++i)
            for (const QString& n : names)
                if (ctl::Named<ui::FileList>(w, "File1")->List(i) == n)
                    ctl::Named<ui::FileList>(w, "File1")->ScriptSelect(i);
    }
    // Wins of rows first..last against draws von..bis (record numbers), all
    // factors 1, Eurojackpot slots, counted row by row.
    int64_t wins(const std::vector<TippSatz>& rows, size_t first, size_t last, int von, int bis) const
    {
        // Each code is main hits plus ten times star hits, so 25 is five numbers with two stars
        // and 3 is three numbers alone.
        const int codes[12] = {25, 15, 5, 24, 14, 4, 23, 22, 13, 3, 21, 12};
        int64_t n = 0;
        for (size_t r = first; r <= last && r <= rows.size(); ++r)
            for (int d = von; d <= bis; ++d) {
                // Record numbers count from 1; von and bis must lie within the draws, as only the
                // row range is capped.
                const ZiehungSatz& z = draws[static_cast<size_t>(d - 1)];
                int main = 0, euro = 0;
                for (uint8_t a : rows[r - 1].Zahlen)
                    main += std::count(z.Zahlen, z.Zahlen + 5, a) > 0;
                for (uint8_t e : rows[r - 1].Eurozahlen)
                    euro += e != 0 && (e == z.Eurozahlen[0] || e == z.Eurozahlen[1]);
                if (main >= 1 && std::find(codes, codes + 12, main + 10 * euro) != codes + 12)
                    ++n;
            }
        return n;
    }
    static std::vector<TippSatz> Rows(int count, int seed)
    {
        std::vector<TippSatz> rows;
        for (int i = 0; i < count; ++i) {
            // a stays within 1 to 46, so a + 4 never passes 50.
            const int a = 1 + (i * 7 + seed) % 46;
            rows.push_back(Row({a, a + 1, a + 2, a + 3, a + 4}, 1 + (i + seed) % 12, 1 + (i * 5 + seed) % 12));
        }
        return rows;
    }
};

} // namespace testenv
