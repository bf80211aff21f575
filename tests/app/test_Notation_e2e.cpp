// The real executable on desktops that write amounts otherwise than the
// German draws texts: a start takes the text's draws with their values, and
// the next start has nothing to say.
#include "DrawNotations.h"
#include "ListE2E.h"

#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;
using namespace testenv::notationen;

namespace test_Notation_e2e_cases {
namespace {

class NotationE2E : public ListE2E {
protected:
    std::string text() { return home() + "/RZZQ.TXT"; }
    std::string record() { return home() + "/DAT/RZ5_50_2_12.dat"; }
};

TEST_F(NotationE2E, AStartTakesTheDrawsWithTheirValues)
{
    slipType = "Österreich";   // EuroMillions: RZZQ.TXT is the draws text in use
    auto zs = ziehungen(120);
    zs[1].cent[0] = 1700000275;
    zs[1].cent[12] = 402;
    std::string deutsch, einePlain;
    for (size_t i = 0; i < zs.size(); ++i) {
        deutsch += zeile(zs[i], static_cast<int>(i + 1), zahlnotation::kDeutsch);
        einePlain += zeile(zs[i], static_cast<int>(i + 1), i == 1 ? zahlnotation::kPunkt : zahlnotation::kDeutsch);
    }
    // draw 2 in plain notation among German lines, as an editor may leave it
    ASSERT_NE(einePlain.find("\r\n2;11.01.2022;08;17;26;35;44;02;07;1;17000002.75;"), std::string::npos);
    ASSERT_NE(einePlain.find(";4.02\r\n3;"), std::string::npos);
    struct Fall {
        const char* desktop;
        const std::string& text;
    } faelle[] = {
        {"fr_FR.UTF-8", deutsch},     // groups with U+202F
        {"sv_SE.UTF-8", deutsch},
        {"de_CH.UTF-8", einePlain},   // groups with U+2019
        {"fr_CH.UTF-8", einePlain},
        {"en_US.UTF-8", einePlain},   // groups with ","
    };
    for (const auto& f : faelle) {
        SCOPED_TRACE(f.desktop);
        // a fresh folder with the text copied in
        fs::remove_all(home());
        fs::create_directories(home());
        WriteFile(text(), f.text);
        const std::vector<std::string> locale = {"TIRVO_TEST_CLOSE_AFTER_START=1", std::string("LC_ALL=") + f.desktop,
                                                 std::string("LANG=") + f.desktop};
        Result r = start({}, firstStartAnswers, locale);
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(record()), saetze(zs));
        EXPECT_EQ(fs::file_size(record()), 120u * 181u);
        // the next start finds nothing to say (a box would take an answer it
        // has not) and keeps the draws
        r = start({}, {}, locale);
        EXPECT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(ReadFile(record()), saetze(zs));
    }
}

} // namespace
} // namespace test_Notation_e2e_cases
