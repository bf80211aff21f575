// Every menu item clicked with no list open answers the user: it is off, it
// shows a window or a box, or it changes what the main window shows. An
// item that needs a list and silently does nothing is a dead end.
#include "E2E.h"

#include "app/Actions.h"
#include "app/MenuController.h"

#include <gtest/gtest.h>

#include <QImage>

#include <ostream>

namespace actions {
// a case names its item, not the row's address
inline void PrintTo(const Row* row, std::ostream* os)
{
    *os << MenuController::ItemName(*row).toStdString();
}
} // namespace actions

namespace test_NoListMenus_e2e_cases {
namespace {

using namespace testenv;
using actions::Act;
using actions::Place;
using actions::Row;

// The items a user can reach in the menus without a list: the grid's
// context menu needs the grid, a hidden item or a kept place is not there.
std::vector<const Row*> ReachableItems()
{
    std::vector<const Row*> rows;
    for (const Row& r : actions::Table())
        if (r.act != Act::None && r.menu != Place::None && r.menu != Place::Kontext && !r.hidden &&
            r.rule != actions::Rule::Never && r.run)
            rows.push_back(&r);
    return rows;
}

// Items that answer by a change no picture of the main window shows, with the reason.
struct Quiet {
    Act act;
    const char* why;
};
constexpr Quiet kQuiet[] = {
    {Act::Deutsch, "the program speaks German already: its tick stays"},
    {Act::SymboleGross, "the tool bar's size at the start: nothing to change"},
};

class NoListMenusE2E : public ProgramE2E, public ::testing::WithParamInterface<const Row*> {};

// the modals the test log names; a line is "kind<TAB>title<TAB>text"
bool ShowsAModal(const std::string& log)
{
    for (const std::string& line : platform::SplitLines(log)) {
        const std::string kind = line.substr(0, line.find('\t'));
        for (const char* k : {"msgbox", "msgbox-check", "input", "open", "save", "folder", "color", "printer", "window"})
            if (kind == k)
                return true;
        // the manual handed to the desktop's viewer
        if (kind == "shell")
            return true;
        // a tool window left open when the script ended
        if (kind == "script-failed" && line.find("the script ended with the window") != std::string::npos)
            return true;
    }
    return false;
}

bool IsOff(const std::string& log)
{
    return log.find("script-failed") != std::string::npos && log.find("\tdisabled") != std::string::npos;
}

TEST_P(NoListMenusE2E, AnItemClickedWithoutAListAnswersTheUser)
{
    const Row& row = *GetParam();
    usePreparedProgramFolder();
    const std::string item = MenuController::ItemName(row).toStdString();
    const std::string before = tmp("before.png"), after = tmp("after.png");
    WriteFile(tmp("script.txt"), platform::JoinCrLf({"key frmMain Escape", "shot frmMain " + before, "click " + item,
                                                      "shot frmMain " + after}));
    const Result r = start({}, {}, {"TIRVO_TEST_SCRIPT=" + tmp("script.txt"), "TIRVO_SHELL_LOG=" + tmp("shell.txt")});
    const std::string said = item + "\nexit " + std::to_string(r.exitCode) + "\n" + r.log;

    if (ShowsAModal(r.log) || IsOff(r.log))
        return;
    if (row.act == Act::Beenden) {
        EXPECT_EQ(r.exitCode, 0) << said;
        EXPECT_FALSE(std::filesystem::exists(after)) << "the main window stayed after " << said;
        return;
    }
    ASSERT_EQ(r.exitCode, 0) << said;
    for (const Quiet& q : kQuiet)
        if (q.act == row.act)
            return;
    const QImage was(QString::fromStdString(before)), is(QString::fromStdString(after));
    ASSERT_FALSE(was.isNull()) << said;
    ASSERT_FALSE(is.isNull()) << said;
    EXPECT_NE(was, is) << "no window, no box and no change on the screen after " << said;
}

std::string RowName(const ::testing::TestParamInfo<const Row*>& info)
{
    std::string n = MenuController::ItemName(*info.param).toStdString();
    std::string out;
    for (char c : n)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
            out += c;
        else if (c == '(')
            out += '_';
        else if (static_cast<unsigned char>(c) >= 0x80 && out.back() != 'x')
            out += 'x';
    return out;
}

// ctest names each case by its item ("…TheUser/mnuEdit_13")
INSTANTIATE_TEST_SUITE_P(Items, NoListMenusE2E, ::testing::ValuesIn(ReachableItems()), RowName);

} // namespace
} // namespace test_NoListMenus_e2e_cases
