// Joining lists on the real executable: the name typed with its extension,
// in any case, is the new list's name as it stands, with its companion file.
#include "E2E.h"
#include "TipRows.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"
#include "platform/profile.h"

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_SpieleVerbinden_e2e_cases {
namespace {

class SpieleVerbindenE2E : public ProgramE2E {};

TEST_F(SpieleVerbindenE2E, ATypedNameWithItsExtensionIsTakenAsItStands)
{
    usePreparedProgramFolder();
    const std::string folder = tipFolder();
    for (const char* typed : {"Neu.qxt", "Zwei.QXT", "Drei"}) {
        SCOPED_TRACE(typed);
        fs::remove_all(folder);
        fs::create_directories(folder);
        WriteRows(folder + "/A.qxt", {Row({1, 2, 3, 4, 5}, 1, 2, "0000001")});
        WriteRows(folder + "/B.qxt", {Row({6, 7, 8, 9, 10}, 3, 4, "0000002")});
        const std::string script = tmp("script.txt");
        WriteFile(script, platform::JoinCrLf({"click mnuEdit(5)", "select File1 0",
                                              "select File1 1", "click cmdListbinding", "click cmdBeenden"}));
        Result r = start({}, {"input " + std::string(typed), "msgbox OK"}, {"TIRVO_TEST_SCRIPT=" + script});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        const std::string list = platform::WithExtension(typed, ".qxt");
        EXPECT_EQ(ReadRows(folder + "/" + list).size(), 2u);
        const std::string ini = folder + "/" + platform::ReplaceExtension(list, ".ini");
        EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ini), folder + "/" + list);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(folder))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        std::vector<std::string> want = {"A.qxt", "B.qxt", list, platform::ReplaceExtension(list, ".ini")};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(names, want) << r.log;
        EXPECT_NE(r.log.find("Sie können " + list + " über das Menue"), std::string::npos) << r.log;
    }
}

} // namespace

} // namespace test_SpieleVerbinden_e2e_cases
