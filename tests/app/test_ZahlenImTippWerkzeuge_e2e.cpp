// What the one-list distribution window does with a list through the real
// program: rows found by a group of rare numbers, the extract named, cut from
// the list and joined to the shortened one; the counts evened out by random
// rows, or by the below-mean rows of a base tip, into the [A] list; the table
// and the chart printed, and the folder window's value table printed.
#include "ListE2E.h"
#include "Pdf.h"
#include "TipRows.h"

#include "platform/profile.h"

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>

namespace test_ZahlenImTippWerkzeuge_e2e_cases {
namespace {

using namespace testenv;
namespace fs = std::filesystem;

class ZahlenImTippWerkzeugeE2E : public ListE2E {};

// Seven rows over twelve numbers; counts 1:7 2:5 3:4 4:3 5:3 6..10:2 11:1 12:2.
// They carry slip numbers, so that opening the list leaves it as it is.
const std::vector<TippSatz> kSieben = {
    Row({1, 2, 3, 4, 5}, 1, 2, "0000001"),   Row({1, 2, 3, 4, 6}, 1, 2, "0000002"),
    Row({1, 2, 3, 7, 8}, 1, 2, "0000003"),   Row({1, 2, 9, 10, 11}, 1, 2, "0000004"),
    Row({1, 3, 4, 5, 12}, 1, 2, "0000005"),  Row({1, 2, 5, 6, 7}, 1, 2, "0000006"),
    Row({1, 8, 9, 10, 12}, 1, 2, "0000007")};

std::vector<TippSatz> Pick(std::initializer_list<size_t> idx)
{
    std::vector<TippSatz> out;
    for (size_t i : idx)
        out.push_back(kSieben[i]);
    return out;
}

std::string Bytes(const std::vector<TippSatz>& rows)
{
    return std::string(reinterpret_cast<const char*>(rows.data()), rows.size() * sizeof(TippSatz));
}

// The PDF's text with every run of blanks made one blank, line by line.
std::vector<std::string> PdfLines(const std::string& pdf)
{
    std::vector<std::string> out;
    std::string line;
    for (char c : PdfText(pdf) + "\n") {
        if (c != '\n' && c != '\f') {
            line += c;
            continue;
        }
        line = std::regex_replace(line, std::regex("\\s+"), " ");
        line = std::regex_replace(line, std::regex("^ | $"), "");
        if (!line.empty())
            out.push_back(line);
        line.clear();
    }
    return out;
}

bool Has(const std::vector<std::string>& lines, const std::string& l)
{
    return std::find(lines.begin(), lines.end(), l) != lines.end();
}

TEST_F(ZahlenImTippWerkzeugeE2E, SearchNamesShortensAndJoins)
{
    WriteRows(list, kSieben);
    fs::create_directories(tipFolder());
    // "WZ unten" up to a count of 2: 06 to 12; two of them: rows 3 and 6
    Result r = start({list}, {"input Selten", "msgbox OK", "msgbox OK"},
                     {script({"key frmMain Escape", "click mnuAnalyse(6)", "click cmdButton(9)", "set txtWZMax 2", "click txtWZButton(0)",
                              "dump txtWZ(0) " + tmp("gruppe.txt"), "dump lblWZ(0) " + tmp("caption.txt"),
                              "set txtTREFFER 2", "click cmdButton(8)", "dump lblErgebnis " + tmp("gefunden.txt"),
                              "copy " + tipFolder() + "/WZV.qxt " + tmp("wzv.qxt"), "click cmdButton(7)",
                              "click cmdButton(11)", "click cmdButton(12)", "click cmdButton(6)",
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(lines(tmp("gruppe.txt")), std::vector<std::string>{"06 07 08 09 10 11 12"});
    EXPECT_EQ(lines(tmp("caption.txt")), std::vector<std::string>{" WZ unten(7)"});
    EXPECT_EQ(lines(tmp("gefunden.txt")), std::vector<std::string>{"gefunden: 2"});

    // the extract byte for byte, named; the list cut by it, then joined with it
    EXPECT_EQ(ReadFile(tmp("wzv.qxt")), Bytes(Pick({2, 5})));
    EXPECT_FALSE(fs::exists(tipFolder() + "/WZV.qxt"));
    EXPECT_EQ(ReadFile(tipFolder() + "/Selten.qxt"), Bytes(Pick({2, 5})));
    EXPECT_EQ(ReadFile(folder + "/Reihen[K1].qxt"), Bytes(Pick({0, 1, 3, 4, 6})));
    EXPECT_EQ(ReadFile(folder + "/Reihen[K1][V1].qxt"), Bytes(Pick({0, 1, 3, 4, 6, 2, 5})));
    EXPECT_EQ(ReadFile(list), Bytes(kSieben));
    EXPECT_NE(r.log.find("Aus der Tippliste wurden 2 Tippreihen entfernt."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("Die gefundenen 2 Tippreihen wurden mit den 5 Tippreihen verbunden."), std::string::npos)
        << r.log;
    // the saved extract closes the panel without a question
    EXPECT_EQ(r.log.find("Der Auszug wurde noch nicht gespeichert!"), std::string::npos) << r.log;
}

// The extract keeps its name "WZV.qxt" but is written through the save door:
// as the open list it is refused and keeps its rows; a file of the user's
// there is replaced only after a question ("Nein" keeps it, "Ja" puts it
// into the trash); the window's own extract of the search before goes
// without one.
TEST_F(ZahlenImTippWerkzeugeE2E, TheExtractNeverTakesAListUnasked)
{
    fs::create_directories(tipFolder());
    const std::string wzv = tipFolder() + "/WZV.qxt";
    std::vector<TippSatz> dreizehn;
    for (int r = 1; r <= 13; ++r)
        dreizehn.push_back(Row({r, r + 1, r + 2, r + 3, r + 4}, 1, 2, std::to_string(1000000 + r)));
    std::string alle;
    for (int z = 1; z <= 50; ++z)
        alle += (z < 10 ? "0" : "") + std::to_string(z) + " ";
    const std::vector<std::string> suche = {"key frmMain Escape", "click mnuAnalyse(6)", "click cmdButton(9)", "set txtWZ(0) " + alle,
                                            "set txtTREFFER 2", "click cmdButton(8)"};
    const auto mit = [&](std::vector<std::string> steps, std::initializer_list<std::string> more) {
        steps.insert(steps.end(), more.begin(), more.end());
        return script(steps);
    };

    // the open list: refused, nothing asked, 13 rows as they were
    WriteRows(wzv, dreizehn);
    Result first = start({wzv}, {});
    ASSERT_EQ(first.exitCode, 0) << first.log;
    const std::string offen = ReadFile(wzv);
    Result r = start({wzv}, {"msgbox OK"}, {mit(suche, {"dump Grid1 " + tmp("grid.txt"), "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("msgbox\tTippreihen suchen\tDie Tippliste\\n" + wzv +
                         "\\nist die geöffnete Tippliste und wird nicht durch den Auszug ersetzt."),
              std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(wzv), offen);
    EXPECT_GE(lines(tmp("grid.txt")).size(), 14u) << "the main window still shows the 13 rows";

    // not open, the user's: asked; "Nein" keeps it, "Ja" replaces it
    WriteRows(list, kSieben);
    WriteRows(wzv, dreizehn);
    const std::string eigene = ReadFile(wzv);
    struct Case {
        const char* answer;
        bool replaced;
    };
    for (const Case& c : {Case{"msgbox No", false}, Case{"msgbox Yes", true}}) {
        SCOPED_TRACE(c.answer);
        fs::remove(tmp("shell.log"));
        r = start({list}, {c.answer},
                  {mit(suche, {"dump lblErgebnis " + tmp("gefunden.txt"), "click cmdButton(0)"}),
                   "TIRVO_SHELL_LOG=" + tmp("shell.log")});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("msgbox\tTippreihen suchen\tDie Tippliste WZV.qxt existiert bereits.\\nSoll sie "
                             "ersetzt werden?"),
                  std::string::npos)
            << r.log;
        if (c.replaced) {
            // two of the twelve numbers never make the five of a row: every row has more
            EXPECT_EQ(lines(tmp("gefunden.txt")), std::vector<std::string>{"gefunden: 0"});
            EXPECT_EQ(ReadFile(wzv), "");
            EXPECT_NE(ReadFile(tmp("shell.log")).find("trash " + wzv), std::string::npos);
            // the companion of the list it replaced went with it
            EXPECT_NE(ReadFile(tmp("shell.log")).find("trash " + tipFolder() + "/WZV.ini"), std::string::npos);
            EXPECT_FALSE(fs::exists(tipFolder() + "/WZV.ini"));
        } else {
            EXPECT_EQ(ReadFile(wzv), eigene);
            EXPECT_FALSE(fs::exists(tmp("shell.log")));
        }
    }

    // its own extract of the search before: replaced without a question
    fs::remove(wzv);
    r = start({list}, {},
              {mit(suche, {"set txtTREFFER 5", "click cmdButton(8)", "dump lblErgebnis " + tmp("gefunden.txt"),
                           "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_EQ(r.log.find("existiert bereits"), std::string::npos) << r.log;
    EXPECT_EQ(lines(tmp("gefunden.txt")), std::vector<std::string>{"gefunden: 7"});
    EXPECT_EQ(ReadFile(wzv), Bytes(kSieben));
}

// The offset " Durchschnitt +/-" typed as the desktop writes numbers: the
// mean of the seven rows is 2 (35 numbers over 12), so an offset of 2.6
// gives 5 and 0.6 gives 3, with a decimal comma on a German desktop and a
// point on any; the field is retyped after select-all.
TEST_F(ZahlenImTippWerkzeugeE2E, TheTypedOffsetFollowsTheDesktop)
{
    WriteRows(list, kSieben);
    struct Case {
        const char* locale;
        const char* typed;
        const char* mean;
    };
    for (const Case& c : {Case{"de_DE.UTF-8", "2,6", "5"}, Case{"de_DE.UTF-8", "0,6", "3"},
                          Case{"de_DE.UTF-8", "2.6", "5"}, Case{"C.UTF-8", "2.6", "5"}, Case{"C.UTF-8", "-1.5", "0"},
                          Case{"de_DE.UTF-8", "-0,5", "2"}}) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.typed);
        Result r = start({list}, {},
                         {script({"key frmMain Escape", "click mnuAnalyse(6)", "key txtDurchschnitt Ctrl+A",
                                  std::string("typekeys txtDurchschnitt ") + c.typed,
                                  "dump txtDurchschnitt " + tmp("feld.txt"), "click cmdButton(1)",
                                  "dump StatusBar1 " + tmp("status.txt"), "click cmdButton(0)"}),
                          std::string("LC_ALL=") + c.locale});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_EQ(lines(tmp("feld.txt")).at(0), c.typed);
        EXPECT_EQ(lines(tmp("status.txt")).at(2), c.mean);
    }
}

TEST_F(ZahlenImTippWerkzeugeE2E, RandomEqualisingThenBothWindowsPrint)
{
    WriteRows(list, kSieben);
    WriteFile(ini, "[DATEI ]\r\nName =" + list + "\r\n");
    fs::create_directories(tipFolder());
    WriteRows(tipFolder() + "/Alpha.qxt", {Row({3, 11, 24, 36, 48})});
    WriteRows(tipFolder() + "/Beta.qxt", kSieben);
    const std::string pdf = tmp("druck.pdf"), werte = tmp("werte.pdf");
    // offset 3: the mean 2 + 3 = 5 leaves ten numbers below it (3 to 12)
    Result r = start({list},
                     {"printer " + pdf, "msgbox No", "msgbox No", "printer " + werte, "msgbox No"},
                     {script({"key frmMain Escape", "click mnuAnalyse(6)", "set txtDurchschnitt 3", "click cmdButton(1)",
                              "click cmdButton(3)/2", "dump StatusBar1 " + tmp("status.txt"),
                              "click cmdButton(5)/2", "copy " + pdf + " " + tmp("text.pdf"), "click cmdButton(5)/1",
                              "click cmdButton(0)", "click Coolbar1/btnAnalyse:8", "select File1 0", "select File1 1",
                              "hover cmdButton(1)", "select Grid2 1", "select Grid2 2", "click cmdButton(1)",
                              "click cmdButton(5)", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;

    // the list itself unchanged; every appended row of below-mean numbers,
    // the run ending with the first row that lifts one of them to the mean
    EXPECT_EQ(ReadFile(list), Bytes(kSieben));
    const auto a = ReadRows(folder + "/Reihen[A].qxt");
    ASSERT_GT(a.size(), kSieben.size());
    const size_t k = a.size() - kSieben.size();
    EXPECT_EQ(Bytes(std::vector<TippSatz>(a.begin(), a.begin() + 7)), Bytes(kSieben));
    int anzahl[51] = {0, 7, 5, 4, 3, 3, 2, 2, 2, 2, 2, 1, 2};
    for (size_t i = 7; i < a.size(); ++i) {
        bool erreicht = false;
        for (int z = 0; z < 5; ++z) {
            EXPECT_TRUE(a[i].Zahlen[z] >= 3 && a[i].Zahlen[z] <= 12) << i;
            erreicht |= ++anzahl[a[i].Zahlen[z]] == 5;
        }
        EXPECT_EQ(erreicht, i + 1 == a.size()) << i;
        EXPECT_EQ(a[i].ScheinNrText(), "0000000");
    }
    const std::string ai = folder + "/Reihen[A].ini";
    EXPECT_EQ(platform::profile::GetString("DATEI ", "Name ", "", ai), list);
    const std::string rows = std::to_string(a.size());
    EXPECT_EQ(platform::profile::GetString("SYSTEMAUSWAHL", "TIPPS NACH FILTERUNG", "", ai),
              std::string(99 - rows.size(), ' ') + rows);
    EXPECT_EQ(platform::profile::GetString("PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN",
                                           "WAHLZAHL-SUMMEN ANGLEICHEN", "", ai),
              std::string(93 - std::to_string(k).size(), ' ') + std::to_string(k));
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[0], "Reihen[A].qxt");
    EXPECT_EQ(status[1], rows);

    // "nur Text drucken", all 50 numbers in 25 lines, with the summary
    const auto text = PdfLines(tmp("text.pdf"));
    EXPECT_TRUE(Has(text, folder + "/Reihen[A].qxt")) << PdfText(tmp("text.pdf"));
    EXPECT_TRUE(Has(text, "Zahlenverteilung in der Tippliste ...\\Reihen[A].qxt"));
    EXPECT_TRUE(Has(text, "WZ Anzahl WZ Anzahl"));
    EXPECT_TRUE(Has(text, "01 7 02 5"));
    EXPECT_TRUE(Has(text, "49 0 50 0"));
    EXPECT_TRUE(Has(text, "Abgeleich per zufälliger Tippreihen."));
    EXPECT_TRUE(Has(text, "Tippanzahl vorher: 7"));
    EXPECT_TRUE(Has(text, "Tippanzahl danach: " + rows));
    EXPECT_TRUE(Has(text, "Tipps angeglichen: " + std::to_string(k)));
    const std::string real = std::to_string(a.size() * 5 / 12);
    EXPECT_TRUE(Has(text, "Der Realdurchschnitt von " + real + " wurde um 3 geändert."));

    // the chart printed afterwards without a second printer dialog, landscape
    EXPECT_EQ(PdfPages(pdf), 1);
    const std::string info = RunOutput("pdfinfo '" + pdf + "' 2>/dev/null");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) << info;
    EXPECT_GT(std::stod(m[1]), std::stod(m[2]));

    // the folder window's table, all rows
    const auto w = PdfLines(werte);
    ASSERT_FALSE(w.empty()) << PdfText(werte);
    EXPECT_EQ(w[0].rfind("Wahlzahen im Tipp vergleichen ", 0), 0u) << w[0];
    EXPECT_TRUE(Has(w, "Tippname O U Anzahl"));
    EXPECT_TRUE(Has(w, "Alpha 05 00 1"));
    EXPECT_TRUE(Has(w, "Beta 11 01 7"));
}

// A right click on a row of the folder window copies that list: onto an
// existing list only after "Ja", and then with its companion file.
TEST_F(ZahlenImTippWerkzeugeE2E, CopyOntoAnExistingListAsksAndTakesTheCompanionAlong)
{
    WriteRows(list, kSieben);
    fs::create_directories(tipFolder());
    const std::string alpha = tipFolder() + "/Alpha.qxt", beta = tipFolder() + "/Beta.qxt";
    WriteRows(alpha, {Row({3, 11, 24, 36, 48}, 1, 2, "0000001")});
    WriteFile(tipFolder() + "/Alpha.ini", "[DATEI ]\r\nName =" + alpha + "\r\n[ZAHLENAUSWAHL]\r\nSZ=5\r\n");
    WriteRows(beta, kSieben);
    WriteFile(tipFolder() + "/Beta.ini", "[ZAHLENAUSWAHL]\r\nSZ=12\r\n");
    const std::string betaVorher = ReadFile(beta);
    Result r = start({list}, {"input Beta", "msgbox No", "input Beta.qxt", "msgbox Yes", "msgbox OK"},
                     {script({"click Coolbar1/btnAnalyse:8", "select File1 0", "select File1 1", "hover cmdButton(1)",
                              "cell Grid2 1 1 right", "copy " + beta + " " + tmp("nach-nein.qxt"),
                              "cell Grid2 1 1 right", "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("msgbox\tTippliste kopieren\tDie Tippliste Beta.qxt existiert bereits."), std::string::npos)
        << r.log;
    EXPECT_EQ(ReadFile(tmp("nach-nein.qxt")), betaVorher);
    EXPECT_EQ(ReadFile(beta), ReadFile(alpha));
    EXPECT_EQ(ReadFile(tipFolder() + "/Beta.ini"), "[DATEI ]\r\nName=" + beta + "\r\n[ZAHLENAUSWAHL]\r\nSZ=5\r\n");
    EXPECT_FALSE(fs::exists(beta + ".qxt"));
    EXPECT_NE(r.log.find("Eine Kopie von Alpha wurde wie folgt gespeichert:\\n" + beta), std::string::npos) << r.log;
}

// The copy's name typed with or without ".qxt", in any case, beside an
// existing list of that name: the question is asked, and "Nein" leaves that
// list and its companion file byte for byte, with no second list beside them.
TEST_F(ZahlenImTippWerkzeugeE2E, CopyTypedInAnyCaseAsksForTheExistingList)
{
    WriteRows(list, kSieben);
    fs::create_directories(tipFolder());
    const std::string alpha = tipFolder() + "/Alpha.qxt", beta = tipFolder() + "/Beta.qxt";
    WriteRows(alpha, {Row({3, 11, 24, 36, 48}, 1, 2, "0000001")});
    WriteRows(beta, kSieben);
    const std::string betaIni = "[VERWENDET]\r\nFILTER=1,0,0\r\n";
    WriteFile(tipFolder() + "/Beta.ini", betaIni);
    const std::string betaVorher = ReadFile(beta);
    for (const char* typed : {"Beta", "Beta.qxt", "Beta.QXT", "bETA.Qxt"}) {
        SCOPED_TRACE(typed);
        Result r = start({list}, {"input " + std::string(typed), "msgbox No"},
                         {script({"click Coolbar1/btnAnalyse:8", "select File1 0", "select File1 1",
                                  "hover cmdButton(1)", "cell Grid2 1 1 right", "click cmdButton(0)"})});
        ASSERT_EQ(r.exitCode, 0) << r.log;
        EXPECT_NE(r.log.find("Die Tippliste Beta.qxt existiert bereits."), std::string::npos) << r.log;
        EXPECT_EQ(ReadFile(beta), betaVorher);
        EXPECT_EQ(ReadFile(tipFolder() + "/Beta.ini"), betaIni);
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(tipFolder()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<std::string>{"Alpha.qxt", "Beta.ini", "Beta.qxt"})) << r.log;
    }
}

TEST_F(ZahlenImTippWerkzeugeE2E, BaseTipEqualisingAppendsItsBelowMeanRows)
{
    WriteRows(list, kSieben);
    const std::string companion = "[DATEI ]\r\nName =" + list + "\r\n";
    WriteFile(ini, companion);
    fs::create_directories(tipFolder());
    // of the base tip only 06..10 is made of below-mean numbers (3 to 12 at a
    // mean of 5); it is stored unsorted and twice, the other rows hold 1 or 2
    const std::string basis = tipFolder() + "/Basis.qxt";
    WriteRows(basis, {Row({10, 9, 8, 7, 6}, 3, 4, "1111111", 0), Row({1, 2, 3, 4, 5}), Row({2, 6, 7, 8, 9}),
                      Row({6, 7, 8, 9, 10})});
    const std::string vorher = ReadFile(basis);
    // every combination of the ten is checked: exhausted, the base tip kept
    Result r = start({list}, {"open " + basis, "msgbox No"},
                     {script({"key frmMain Escape", "click mnuAnalyse(6)", "set txtDurchschnitt 3", "click cmdButton(1)",
                              "click cmdButton(3)/1", "dump StatusBar1 " + tmp("status.txt"),
                              "click cmdButton(0)"})});
    ASSERT_EQ(r.exitCode, 0) << r.log;
    EXPECT_NE(r.log.find("Alle 252 Kombinationen ( 5aus10) wurden geprüft."), std::string::npos) << r.log;
    EXPECT_NE(r.log.find("1 Tippreihen wurden der geladenen Tippliste hinzugefügt."), std::string::npos) << r.log;

    // the list, its companion and the base tip as they were; the [A] list is
    // the list and the one row, sorted, with the index of its numbers
    EXPECT_EQ(ReadFile(list), Bytes(kSieben));
    EXPECT_EQ(ReadFile(ini), companion);
    EXPECT_EQ(ReadFile(basis), vorher);
    TippSatz neu{};
    for (int i = 0; i < 5; ++i)
        neu.Zahlen[i] = static_cast<uint8_t>(6 + i);
    neu.IdNr = Row({6, 7, 8, 9, 10}).IdNr;
    neu.SetScheinNr("0000000");
    std::vector<TippSatz> a = kSieben;
    a.push_back(neu);
    EXPECT_EQ(ReadFile(folder + "/Reihen[A].qxt"), Bytes(a));
    // the companion copied, then the row count and the rows appended
    EXPECT_EQ(ReadFile(folder + "/Reihen[A].ini"),
              companion + "[SYSTEMAUSWAHL]\r\nTIPPS NACH FILTERUNG=" + std::string(98, ' ') +
                  "8\r\n[PER FUNKTION NACHTRÄGLICH HINZUGEFÜGTE TIPPREIHEN]\r\nWAHLZAHL-SUMMEN ANGLEICHEN=" +
                  std::string(92, ' ') + "1\r\n");
    const auto status = lines(tmp("status.txt"));
    ASSERT_GE(status.size(), 2u);
    EXPECT_EQ(status[0], "Reihen[A].qxt");
    EXPECT_EQ(status[1], "8");
}

} // namespace

} // namespace test_ZahlenImTippWerkzeuge_e2e_cases
