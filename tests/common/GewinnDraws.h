#pragma once
// Five Eurojackpot draws of 2022, two a week from week 13 on, whose quota of
// slot s in record d is d * 1000 + s + 0.25, and six rows whose winnings
// over records 2..4 are known by hand (records up to 133 pay 2+2 from slot 9
// and 3+1 from slot 8):
//   row 1: 3+1 in record 2 (2.008,25), 5+2 in record 3 (3.001,25)
//   row 2: 3+1 in records 2 and 3 (2.008,25 + 3.008,25 = 5.016,50)
//   row 3: nothing
//   row 4: 2+2 in record 4 (4.009,25)
//   row 5: 1+2 in record 2 (2.011,25)
//   row 6: 2+1 in record 2 (2.012,25)
#include "MadeUpDraws.h"
#include "TipRows.h"

#include "core/Records.h"

#include <vector>

namespace testenv {

inline std::vector<ZiehungSatz> GewinnZiehungen()
{
    struct D {
        std::initializer_list<int> z;
        int e1, e2;
        const char* datum;
        const char* woche;
    };
    const D d[] = {{{1, 2, 3, 4, 5}, 1, 2, "25.03.2022", "12/2022 "},
                   {{1, 2, 3, 10, 11}, 1, 5, "29.03.2022", "13/2022 "},
                   {{1, 2, 3, 4, 5}, 1, 2, "01.04.2022", "13/2022 "},
                   {{1, 2, 20, 21, 22}, 7, 8, "05.04.2022", "14/2022 "},
                   {{30, 31, 32, 33, 34}, 3, 4, "08.04.2022", "14/2022 "}};
    std::vector<ZiehungSatz> out;
    for (int i = 0; i < 5; ++i) {
        ZiehungSatz z = DrawOf(d[i].z, d[i].datum, d[i].woche);
        z.Eurozahlen[0] = static_cast<uint8_t>(d[i].e1);
        z.Eurozahlen[1] = static_cast<uint8_t>(d[i].e2);
        for (int s = 1; s <= 13; ++s)
            z.Quote[s - 1] = (i + 1) * 1000 + s + 0.25;
        out.push_back(z);
    }
    return out;
}

inline std::vector<TippSatz> GewinnReihen()
{
    return {Row({1, 2, 3, 4, 5}, 1, 2),       Row({3, 1, 2, 30, 31}, 1, 9), Row({40, 41, 42, 43, 44}, 11, 12),
            Row({1, 2, 30, 31, 32}, 7, 8),    Row({1, 20, 30, 40, 50}, 1, 5), Row({10, 11, 12, 13, 14}, 5, 6)};
}

} // namespace testenv
