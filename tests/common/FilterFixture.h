#pragma once
// A program folder with a FILTER.DAT of full length whose records hold, for
// the combinations a test names, F01 (numbers above 25) and F07 (the sum); the
// other records are zero (the file is sparse, so it costs no disk).
#include "ListRows.h"
#include "OpenList.h"
#include "TestEnv.h"

#include "core/Globals.h"

#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace testenv {

class FilterFolderTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(home() + "/DAT");
        std::filesystem::create_directories(home() + "/Makro");
        gMakroDatei = home() + "/Makro/MAIN.mak";
        list = tmp("Liste.qxt");
        ini = tmp("Liste.ini");
        testenv::NameOpenList(list, ini);
    }
    std::string filterDat() const { return home() + "/DAT/FILTER.DAT"; }

    void WriteFilterDat(const std::vector<TippSatz>& rows)
    {
        int fd = ::open(filterDat().c_str(), O_RDWR | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2118761} * 30), 0);
        for (const auto& r : rows) {
            if (r.IdNr < 1 || r.IdNr > 2118760)
                continue;
            FilterSatz s;
            int sum = 0, high = 0;
            for (uint8_t z : r.Zahlen) {
                sum += z;
                high += z > 25;
            }
            s.Wert[0] = static_cast<uint8_t>(high);
            s.Wert[6] = static_cast<uint8_t>(sum);
            ASSERT_EQ(::pwrite(fd, &s, 30, off_t{r.IdNr - 1} * 30), 30);
        }
        ::close(fd);
    }

    std::string list, ini;
};

} // namespace testenv
