#pragma once
// Runs of the real program through the steps that write files beside the
// user's (a start, group play, joining, a filter pass with shortening and
// RESET, ZF01, the number distribution's search, the macro editor's and the
// F01 dialog's saves, a typed draw, the extractor's cascade, the number
// choice's direct transfer), each a start of its own over one prepared
// folder, with the test driver's file log: every name the program made or
// replaced there.
#include "E2E.h"
#include "TipRows.h"

#include "platform/TextFile.h"

#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace testenv {

struct WriterRun {
    const char* was;
    std::vector<std::string> args, answers, script;
};

class WriterRunsE2E : public ProgramE2E {
protected:
    std::string tips() { return tipFolder(); }
    std::string list() { return tips() + "/Woche.qxt"; }

    // The same folder for every pass: draws, a 13-row list with its
    // companion, two small lists to join.
    void prepareFolder()
    {
        usePreparedProgramFolder();
        writeDrawsText();
        WriteFile(mainIni(), "[SPIELSCHEIN]\r\nTYP=Bayern\r\n[FRMMAIN]\r\nDontAscSave=1\r\n[MAINWINDOW]\r\n"
                             "DontAscShorten=1\r\n");
        std::filesystem::create_directories(tips());
        std::vector<TippSatz> rows;
        for (int i = 0; i < 13; ++i)
            rows.push_back(Row({1 + i, 14 + i, 27 + i % 10, 38 + i % 5, 44 + i % 7}, 1 + i % 12, 1 + (i + 3) % 12,
                               "100000" + std::to_string(i % 10)));
        WriteRows(list(), rows);
        WriteFile(tips() + "/Woche.ini",
                  platform::JoinCrLf({"[DATEI]", "Name=" + list(), "[ZAHLENAUSWAHL]", "Systemzahlen=", "Bankzahlen=",
                                      "SZ=0", "BZ=0", "[VERWENDET]",
                                      "FILTER=0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
                                      "[SYSTEMAUSWAHL]", "PATH=unbekannt"}));
        WriteRows(tips() + "/A.qxt", {Row({1, 2, 3, 4, 5}, 1, 2, "0000001")});
        WriteRows(tips() + "/B.qxt", {Row({6, 7, 8, 9, 10}, 3, 4, "0000002")});
        std::vector<TippSatz> basis;
        for (int r = 0; r < 40; ++r)
            basis.push_back(Row({1 + r % 5, 6 + r / 5, 20 + r % 7, 30 + r % 3, 40 + r % 9}, 1 + r % 12, 12,
                                std::to_string(1000000 + r)));
        WriteRows(basis_(), basis);
    }
    std::string basis_() { return tips() + "/Basis.qxt"; }

    // The real draws of the reference file as the draws text, made-up
    // winners and quotas; the start builds the record files from it.
    void writeDrawsText()
    {
        const auto csv = platform::SplitLines(ReadFile(std::string(TIRVO_FIXTURES_DIR) +
                                                       "/draws/eurojackpot-draws-2020-2022.csv"));
        std::string text;
        for (size_t i = 1; i < csv.size(); ++i) {
            if (csv[i].empty())
                continue;
            std::vector<std::string> felder;
            std::stringstream zeile(csv[i]);
            for (std::string f; std::getline(zeile, f, ';');)
                felder.push_back(f);
            if (felder.size() < 8)
                continue;
            std::string line = std::to_string(i) + ";" + felder[0];
            for (size_t f = 1; f < 8; ++f)
                line += ";" + std::string(felder[f].size() < 2 ? "0" : "") + felder[f];
            for (int k = 0; k < 12; ++k)
                line += ";" + std::to_string(k + 1) + ";" + std::to_string(10 + k) + ",50";
            text += line + ";;\r\n";
        }
        WriteFile(home() + "/QXZQ2.TXT", text);
    }

    // The names typed into save dialogs and input boxes: the user's own saves.
    std::vector<WriterRun> runs()
    {
        const std::string l = list();
        return {
            {"a start", {}, {}, {}},
            {"group play", {}, {"cancel", "msgbox OK", "save " + tips() + "/Gruppe.qxt"},
             {"click Coolbar1/btnEdit:Gruppenspiel", "type Grid1 1 6 1 2 3 4 5 6", "type Grid1 1 4 5",
              "click cmdButton(4)", "click cmdButton(3)", "click cmdButton(0)"}},
            {"joining two lists", {}, {"input Verbund", "msgbox OK"},
             {"key frmMain Escape", "click mnuEdit(5)", "select File1 0", "select File1 1", "click cmdListbinding", "click cmdBeenden"}},
            {"a filter pass, shortening and RESET", {l}, {},
             {"header Grid1 4", "cell Grid1 1 4", "click cmdShorten", "click cmdShorten"}},
            {"ZF01", {l}, {},
             {"key frmMain Escape", "click mnuZusatzfilter(2)", "set txtVal(0) 2", "set txtVal(1) 3", "click cmdButton(2)",
              "click cmdButton(0)"}},
            {"the number distribution's search", {l}, {"input Selten", "msgbox OK", "msgbox OK"},
             {"key frmMain Escape", "click mnuAnalyse(6)", "click cmdButton(9)", "set txtWZMax 2", "click txtWZButton(0)",
              "set txtTREFFER 2", "click cmdButton(8)", "click cmdButton(7)", "click cmdButton(11)",
              "click cmdButton(12)", "click cmdButton(6)", "click cmdButton(0)"}},
            {"the macro editor's save", {}, {"save " + home() + "/Makro/Eigen.mak"},
             {"key frmMain Escape", "click mnuFilter_Item(0)", "set FrameOptionen(0) 1", "set chkF01(2) 1", "set chkF01(3) 1",
              "click cmdButton(1)", "click cmdButton(0)"}},
            {"the F01 dialog's save", {l}, {},
             {"key frmMain Escape", "click mnuFilter_Item(1)", "set chkOption(2) 1", "click cmdButton(1)", "click cmdButton(0)"}},
            {"a typed draw", {l}, {}, {"click Coolbar1/btnWeels", "type ZQGrid 1 3 02"}},
            {"the extractor's cascade", {l}, {"open " + basis_(), "msgbox Yes"},
             {"key frmMain Escape", "click mnuEdit(4)", "click cmdButton(4)", "set sevFrame2 0", "set sevFrame1 1", "set sevText1(0) 3",
              "set sevText1(1) 2", "click cmdButton(3)", "click cmdButton(0)"}},
            {"the number choice's direct transfer", {l}, {},
             {"key frmMain Escape", "click mnuEdit(1)", "click btnZahl(23)", "click btnZahl(5)", "click btnZahl(41)", "click btnZahl(17)",
              "click btnZahl(9)", "click cmdButton(8)", "click cmdButton(0)"}},
        };
    }

    // Names the user typed in a run's answers (saves and input boxes), as
    // paths under the program folder or names in the tip folder.
    static bool typedByTheUser(const WriterRun& run, const std::string& rel, const std::string& home,
                               const std::string& tips)
    {
        const std::string full = home + "/" + rel;
        for (const std::string& a : run.answers) {
            if (a.rfind("save ", 0) == 0 && full == a.substr(5))
                return true;
            if (a.rfind("input ", 0) == 0) {
                const std::string stem = tips + "/" + a.substr(6);
                if (full.rfind(stem + ".", 0) == 0 && full.find('/', stem.size()) == std::string::npos)
                    return true;
            }
        }
        return false;
    }

    struct RunResult {
        Result result;
        std::vector<std::string> written;   // relative to the program folder, in log order
    };
    RunResult runLogged(const WriterRun& run)
    {
        const std::string fileLog = tmp("filelog.txt");
        std::filesystem::remove(fileLog);
        std::vector<std::string> env = {"TIRVO_TEST_FILELOG=" + fileLog};
        if (run.script.empty()) {
            env.push_back("TIRVO_TEST_CLOSE_AFTER_START=1");
        } else {
            WriteFile(tmp("script.txt"), platform::JoinCrLf(run.script));
            env.push_back("TIRVO_TEST_SCRIPT=" + tmp("script.txt"));
        }
        RunResult r;
        r.result = start(run.args, run.answers, env);
        for (const std::string& line : platform::SplitLines(ReadFile(fileLog)))
            if (!line.empty())
                r.written.push_back(line);
        return r;
    }

    // Every regular file under the program folder, relative to it.
    std::set<std::string> filesNow()
    {
        std::set<std::string> out;
        std::error_code ec;
        for (auto it = std::filesystem::recursive_directory_iterator(home(), ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->is_regular_file(ec))
                out.insert(std::filesystem::relative(it->path(), home()).generic_string());
        return out;
    }
};

} // namespace testenv
