#pragma once
// End-to-end runs on a list in the tip folder: the list and its companion
// file, a script file for the run, and the lines of a dumped file.
#include "E2E.h"
#include "platform/TextFile.h"

#include <filesystem>
#include <string>
#include <vector>

namespace testenv {

class ListE2E : public ProgramE2E {
protected:
    void SetUp() override
    {
        ProgramE2E::SetUp();
        usePreparedProgramFolder();
        folder = home() + "/QX5aus50_2aus12";
        std::filesystem::create_directories(folder);
        list = folder + "/Reihen.qxt";
        ini = folder + "/Reihen.ini";
    }
    std::string script(const std::vector<std::string>& lines)
    {
        const std::string path = tmp("script.txt");
        WriteFile(path, platform::JoinCrLf(lines));
        return "TIRVO_TEST_SCRIPT=" + path;
    }
    std::vector<std::string> lines(const std::string& file) { return platform::SplitLines(ReadFile(file)); }

    std::string folder, list, ini;
};

} // namespace testenv
