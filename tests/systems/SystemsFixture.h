#pragma once
// A program folder with a log of the modals shown, and small system files.
#include "TestEnv.h"
#include "TipRows.h"

#include "core/Globals.h"
#include "platform/Modal.h"
#include "platform/profile.h"

#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace testenv {

class SystemsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ::setenv("TIRVO_TEST_LOG", tmp("modal.log").c_str(), 1);
        gVersion = "22.1.0";
        gTipplistenOrdner = home() + "/tipps/";
    }
    void TearDown() override
    {
        ::unsetenv("TIRVO_TEST_LOG");
        ProgramFolderTest::TearDown();
    }
    std::vector<std::string> log() const { return LogLines(tmp("modal.log")); }
    // A system file of the given lines, each ended by CR LF.
    std::string system(const std::string& rel, const std::vector<std::string>& lines)
    {
        std::string text;
        for (const auto& l : lines)
            text += l + "\r\n";
        const std::string path = home() + "/Systeme/" + rel;
        WriteFile(path, text);
        return path;
    }
    static std::set<int> numbers(const TippSatz& t) { return {t.Zahlen, t.Zahlen + 5}; }
    static std::vector<int> sorted(const TippSatz& t) { return {t.Zahlen, t.Zahlen + 5}; }
};

} // namespace testenv
