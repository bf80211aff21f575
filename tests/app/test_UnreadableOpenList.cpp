// What lies at the open list's name once it was opened (the list removed,
// a folder, a pipe or a file larger than any list put there meanwhile) is
// named in one box by the windows that read the list, with what it is: the
// real windows, built as their menu items build them, each from its first
// click that reads the list. Nothing is written beside it, and a pipe holds
// nothing up.
#include "ProgramWindows.h"
#include "TabWalk.h"

#include "OpenList.h"
#include "core/Lesegrenzen.h"
#include "platform/TextFile.h"

#include <QAbstractButton>
#include <QApplication>

#include <filesystem>
#include <map>
#include <sys/stat.h>

namespace test_UnreadableOpenList_cases {
namespace {

namespace fs = std::filesystem;

class UnreadableOpenList : public testenv::ProgramWindowsTest {
protected:
    std::vector<std::string> boxes()
    {
        std::vector<std::string> out;
        for (const std::string& line : platform::SplitLines(testenv::ReadFile(tmp("modal.log"))))
            if (line.rfind("msgbox\t", 0) == 0)
                out.push_back(line);
        return out;
    }
    // every name in the folder with its size: what a run may have written
    static std::map<std::string, uintmax_t> listing(const std::string& folder)
    {
        std::map<std::string, uintmax_t> out;
        for (const auto& e : fs::directory_iterator(folder)) {
            std::error_code ec;
            const uintmax_t size = e.is_regular_file(ec) ? e.file_size(ec) : 0;
            out[e.path().filename().string()] = size;
        }
        return out;
    }
};

enum class Art { Fehlt, Ordner, Pipe, Gross };

TEST_F(UnreadableOpenList, EachWindowNamesWhatLiesThereInOneBox)
{
    namespace fe = filters::entries;
    struct Fenster {
        const char* was;
        const actions::Window* entry;
        std::vector<std::string> clicks;   // from the window's opening to the step that reads the list
        bool activated = false;            // reads the list when it becomes active
    };
    const Fenster fenster[] = {
        {"hit balance", &analysis::entries::Trefferbilanz, {"cmdButton(3)"}},
        {"winnings", &analysis::entries::FormGEWINNE, {"cmdButton(3)"}},
        {"ZF07 counting", &fe::ZF07, {"cmdButton(5)"}},
        {"ZF08 analysis", &fe::ZF08, {"cmdButton(5)"}},
        {"Euro-number editor", &generators::entries::FormSternEditor, {"chkSTAR(2)", "chkSTAR(6)", "cmdButton(1)"}},
        {"slip numbers", &tiplist::entries::FormScheinNrVergabe, {}, true},
    };
    struct Liegt {
        Art art;
        const char* was;
        const char* worte;   // what the box says of it
    };
    const Liegt liegt[] = {
        {Art::Fehlt, "nothing", "Datei nicht gefunden"},
        {Art::Ordner, "a folder", "Ordner"},
        {Art::Pipe, "a pipe", "sondern eine Pipe"},
        {Art::Gross, "a file larger than any list", "größer, als"},
    };
    const std::string folder = home() + "/Tipps";
    const std::string list = folder + "/Woche.qxt", companion = folder + "/Woche.ini";
    for (const Fenster& f : fenster)
        for (const Liegt& l : liegt) {
            SCOPED_TRACE(std::string(f.was) + ", " + l.was);
            fs::remove_all(folder);
            fs::create_directories(folder);
            testenv::WriteFile(companion, "[DATEI ]\r\nName =Woche.qxt\r\n");
            switch (l.art) {
            case Art::Fehlt:
                break;
            case Art::Ordner:
                fs::create_directories(list + "/drin");
                break;
            case Art::Pipe:
                ASSERT_EQ(::mkfifo(list.c_str(), 0644), 0);
                break;
            case Art::Gross:
                testenv::WriteFile(list, "x");
                fs::resize_file(list, lesegrenzen::kTippliste.bytes + 24);   // sparse
                break;
            }
            // each case as the window opens first: no choice kept from the last
            fs::remove(gControlsIni);
            const auto vorher = listing(folder);
            testenv::NameOpenList(list, companion);
            fs::remove(tmp("modal.log"));
            {
                std::unique_ptr<ui::Form> w = testenv::WindowsByEntry().at(f.entry)();
                w->EnsureLoaded();
                w->show();
                testenv::tabWalkSettle();
                if (f.activated)
                    w->Form_Activate();
                for (const std::string& name : f.clicks) {
                    auto* b = w->findChild<QAbstractButton*>(QString::fromStdString(name));
                    ASSERT_NE(b, nullptr) << name;
                    if (!b->isEnabled() || !b->isVisible())
                        break;   // a window that refused the list already
                    b->click();
                    testenv::tabWalkSettle();
                }
                w->close();
            }
            const std::vector<std::string> b = boxes();
            EXPECT_EQ(b.size(), 1u) << platform::JoinCrLf(b);
            if (b.size() != 1)
                continue;
            EXPECT_NE(b[0].find(list), std::string::npos) << b[0];
            EXPECT_EQ(b[0].find(list), b[0].rfind(list)) << "the file named once: " << b[0];
            EXPECT_NE(b[0].find(l.worte), std::string::npos) << b[0];
            EXPECT_EQ(listing(folder), vorher) << "nothing written beside it";
            testenv::NameOpenList({}, {});
        }
    fs::remove_all(folder);
}

} // namespace
} // namespace test_UnreadableOpenList_cases
