#include "rcexport/RcLibrary.h"

#include "core/Lesegrenzen.h"
#include "platform/WorkFile.h"
#include "rcexport/RcScript.h"
#include "reslib/StringTableFile.h"
#include "platform/OpenToRead.h"

#include <fstream>
#include <iterator>
#include <memory>

namespace rcexport {

bool CommitLibraryFiles(const std::vector<LibraryFile>& files, std::string& error)
{
    std::vector<std::unique_ptr<platform::WorkFile>> work;
    std::vector<platform::WorkFile*> batch;
    for (const LibraryFile& f : files) {
        work.push_back(std::make_unique<platform::WorkFile>(f.path));
        batch.push_back(work.back().get());
        if (!batch.back()->Ok() || !batch.back()->Write(f.bytes.data(), f.bytes.size())) {
            error = batch.back()->Error();
            return false;
        }
    }
    return platform::CommitAll(batch, &error);
}

std::optional<std::string> ReadLibraryBytes(const std::string& path, std::string& error)
{
    std::string why;
    auto bytes = platform::ReadBounded(path, lesegrenzen::kBibliothek, nullptr, &why);
    if (!bytes)
        error = path + " nicht lesbar" + (why.empty() ? std::string() : ": " + why);
    return bytes;
}

bool ShipSlipLibrary(const std::string& dllFolder, const std::string& slipType, const std::string& code,
                     const std::string& module, std::string& error)
{
    const std::string libraryName = "QX_" + code;
    // the date stands only in a comment, which the table does not keep
    auto table = reslib::CompileStringTable(BuildScript(slipType, libraryName, "01.01.2000", {}), &error);
    if (!table)
        return false;
    // display ids only: the printer ids of a script without typed positions
    // are empty (or a bare ";"), and the options' defaults would blank what
    // the user typed with them
    std::erase_if(*table, [](const auto& entry) { return entry.first < 1000 || entry.first >= 4000; });
    const std::string modulePath = dllFolder + "/" + libraryName + ".so";
    std::vector<LibraryFile> files;
    // the table before the module: a module never meets a table of an older layout
    for (LibraryFile f : {LibraryFile{reslib::StringTablePathFor(modulePath), reslib::EncodeStringTable(*table)},
                          LibraryFile{modulePath, module}}) {
        std::string ignored;
        // unchanged files keep their time, so start-up does not copy them anew
        if (ReadLibraryBytes(f.path, ignored) != f.bytes)
            files.push_back(std::move(f));
    }
    return files.empty() || CommitLibraryFiles(files, error);
}

} // namespace rcexport
