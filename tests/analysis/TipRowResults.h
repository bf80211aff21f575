#pragma once
// The result file an earlier run of the tip-row comparison left beside a
// list: the window restores its counts when the list is chosen again.
#include "analysis/tiprowcompare/TipRowTable.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace testenv {

// (data row from 0, its 5+0, 4+0 and 3+0 counts); rows not named have no
// result.
inline void SaveTipRowResults(const std::string& list,
                              const std::vector<std::pair<int32_t, modTrefferzaehlung::Klassen>>& results)
{
    tiprowcompare::TipRowTable t;
    ASSERT_TRUE(t.Load(list)) << list;
    for (const auto& [row, counts] : results)
        t.SetResult(row, counts);
    std::string why;
    ASSERT_TRUE(tiprowcompare::SaveResults(t, tiprowcompare::ResultPath(list), &why)) << why;
}

} // namespace testenv
