// Edit items that rewrite the open list, on the real executable: the
// extraction from a base list (both its outcomes) and the repair of a list
// that is not in the old format.
#include "E2E.h"
#include "TestEnv.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;
using namespace testenv;

namespace test_EditList_e2e_cases {
namespace {

// Needs nothing beyond the program fixture; the separate name only groups these cases under their
// own suite.
class EditListE2E : public ProgramE2E {};

// Turns whole records into hex, so two lists compare byte for byte, including fields the grid does
// not show, and a mismatch prints readably. TippSatz must stay trivially copyable for this. An
// empty list gives an empty string and skips the copy, since data() may then be null.
std::string Hex(const std::vector<TippSatz>& rows)
{
    std::string s(rows.size() * sizeof(TippSatz), '\0');
    if (!rows.empty())
        std::memcpy(s.data(), rows.data(), s.size());
    return ToHex(s);
}

// One run covers three steps whose order matters: a failed extraction that must leave the list
// alone, a successful one that replaces its rows, then a repair that must find the new rows
// already current.
TEST_F(EditListE2E, ExtractionReportsOrRefillsTheListAndRepairLeavesACurrentList)
{
    usePreparedProgramFolder();
    WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\nTippanzahl=1\r\n");
    const std::string folder = home() + "/Bayern/QX5aus50_2aus12/";
    fs::create_directories(folder);
    const std::string list = folder + "Offen.qxt", companion = folder + "Offen.ini";
    // The upper-case extension of the base list is deliberate input: it must come back unchanged
    // in the SYSTEM and PATH values.
    const std::string base = folder + "Basis.QXT", none = folder + "Keine.qxt";
    const std::vector<TippSatz> open = {Row({1, 2, 3, 4, 5}, 1, 2, "1000001"), Row({4, 5, 6, 7, 8}, 3, 4, "1000002")};
    WriteRows(list, open);
    // Six system numbers and two bank numbers make the eight chosen ones named in the report. The
    // filter count is written here so that its removal can be checked later.
    WriteFile(companion, "[ZAHLENAUSWAHL]\r\nSystemzahlen=01 02 03 04 05 06\r\nBankzahlen=07 08\r\nSZ=6\r\nBZ=2\r\n"
                         "[SYSTEMAUSWAHL]\r\nTIPPS NACH FILTERUNG=2\r\n");
    // "teilweise" keeps rows of one or two bank numbers and system numbers
    const std::vector<TippSatz> baseRows = {
        Row({1, 2, 3, 4, 7}, 1, 5, "2000001"),  Row({1, 2, 3, 4, 5}, 2, 5, "2000002"),
        Row({1, 2, 3, 7, 8}, 3, 5, "2000003"),  Row({1, 2, 7, 8, 9}, 4, 5, "2000004"),
        Row({1, 2, 5, 6, 7}, 5, 6, "2000005"),  Row({1, 2, 3, 4, 8}, 6, 7, "2000006"),
        Row({10, 20, 30, 40, 50}, 7, 8, "2000007"),
    };
    WriteRows(base, baseRows);
    // no row of five chosen numbers: weights 0, 3 and 13
    WriteRows(none, {Row({10, 11, 12, 13, 14}), Row({1, 2, 3, 20, 21}), Row({1, 2, 3, 7, 30})});

    // The menu item and the toolbar button must both lead to the same extraction dialogs. The
    // first dump is taken between them, while the list should still be untouched.
    const std::string script = tmp("script.txt");
    WriteFile(script, platform::JoinCrLf({"key frmMain Escape", "click mnuEdit(11)", "dump Grid1 " + tmp("unchanged.txt"),
                                          "click Coolbar1/btnEdit:12", "dump Grid1 " + tmp("grid.txt"),
                                          "click mnuEdit(12)"}));
    // Answers are listed in the order the dialogs appear, four for each extraction and two for the
    // repair. Adding or removing a dialog shifts all later answers.
    Result r = start({list},
                     {"msgbox OK", "open " + none, "msgbox Yes", "msgbox OK",          // komplett: the report
                      "msgbox OK", "open " + base, "msgbox No", "msgbox OK",           // teilweise: four rows
                      "msgbox Yes", "msgbox OK"},                                        // repair: not old
                     {"TIRVO_TEST_SCRIPT=" + script});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    const std::string warning = "msgbox\tTipps aus Basis extrahieren\tWählen Sie den Basistipp aus welchem die "
                                "Tippreihen extrahiert werden sollen.";
    const std::string ask = "msgbox\tBankzahlen erkannt\tSie haben 2 Bankzahlen gewählt!\\nWie sollen diese "
                            "Bankzahlen in jeder Tippreihe enthalten sein?\\n";
    // Line breaks inside a message are logged as a backslash and an n, so each dialog stays one
    // log line and one entry here.
    const std::vector<std::string> want = {
        warning,
        "open\tBayern - Tippliste öffnen\t" + folder,
        ask,
        "msgbox\tFunktionsabbruch: Tipp-Extraktion nicht möglich\tIm Basistipp ist keine Tippreihe, welche 5 der 8"
        "\\ngewählten Zahlen beinhaltet, vorhanden.\\nEine Tipp-Extraktion ist deshalb nicht möglich\\n\\n"
        "Liste der Übereinstimmungen:\\n\\nZahlen : Anzahl\\n------------------\\n"
        "    5     =  0\\n    4     =  0\\n    3     =  1\\n    2     =  0\\n    1     =  0\\n    0     =  1",
        warning,
        "open\tBayern - Tippliste öffnen\t" + folder,
        ask,
        "msgbox\tTipp-Extraktion erfolgreich\tFertig, - 4 Tippreihen extrahiert",
        "msgbox\tTippliste reparieren\tDiese Funktion versucht defekte Tipplisten zu reparieren.\\nDer Vorgang kann "
        "nicht rückgängig gemacht werden!\\nSie sollten also vorher sicherstellen, daß die Tippliste defekt ist.\\n"
        "Soll der Reparaturversuch an der Tippliste durchgeführt werden?",
        "msgbox\tTippliste reparieren\tDie Tippliste liegt nicht im alten Format vor.\\nSie wurde nicht verändert.",
    };
    auto log = platform::SplitLines(r.log);
    // Drops whatever was logged before the first extraction. If the warning never appears, the log
    // becomes empty and the comparison fails with the full text.
    log.erase(log.begin(), std::find(log.begin(), log.end(), warning));
    while (!log.empty() && log.back().empty())
        log.pop_back();
    EXPECT_EQ(log, want) << r.log;

    // the report left the list shown as it was
    EXPECT_EQ(platform::SplitLines(ReadFile(tmp("unchanged.txt"))).size(), 3u);
    // exactly the kept rows, unchanged, in base order; the repair kept them
    const std::vector<TippSatz> kept = {baseRows[0], baseRows[2], baseRows[4], baseRows[5]};
    EXPECT_EQ(Hex(ReadRows(list)), Hex(kept));
    auto grid = platform::SplitLines(ReadFile(tmp("grid.txt")));
    // Stops here on a wrong size because grid[3] is read next. One line precedes the four rows, so
    // index 3 is the third kept row, 1 2 5 6 7 with 5 6.
    ASSERT_EQ(grid.size(), 5u) << ReadFile(tmp("grid.txt"));
    EXPECT_NE(grid[3].find("\t01\t02\t05\t06\t07\t05\t06"), std::string::npos) << grid[3];

    // the companion: values of fixed widths, the filter count gone
    const std::string ini = ReadFile(companion);
    const std::string head = "Tippextraktion aus Basis.QXT";
    // The text and the right-aligned count fill 113 characters together: 28 of text, 84 spaces and
    // the digit 4.
    EXPECT_NE(ini.find("SYSTEM=" + head + std::string(113 - head.size() - 1, ' ') + "4\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("TIPP-ANZAHL=" + std::string(107, ' ') + "4\r\n"), std::string::npos) << ini;
    // The path is padded to 108 characters before the marker. The subtraction is unsigned, so the
    // test folder's path must keep base within that length.
    EXPECT_NE(ini.find("PATH=" + base + std::string(108 - base.size(), ' ') + "ERZEUGT\r\n"), std::string::npos) << ini;
    EXPECT_EQ(ini.find("TIPPS NACH FILTERUNG"), std::string::npos) << ini;
    EXPECT_FALSE(fs::exists(folder + "Offen.qxt.~tmp"));
}

} // namespace

} // namespace test_EditList_e2e_cases
