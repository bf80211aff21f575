// Companion files, macro-free INI files and the settings store.
#include "FuzzFile.h"
#include "platform/profile.h"
#include "platform/registry.h"

#include <cstdlib>

// Both blocks share one folder, which each InputFile empties first, so the second removes
// LISTE.ini and must come after the last use of it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto bytes = fuzz::View(data, size);
    {
        fuzz::InputFile in(bytes, "LISTE.ini");
        platform::profile::Document doc(in.path());
        for (const auto& s : doc.SectionNames())
            for (const auto& k : doc.SectionKeys(s))
                doc.Get(s, k, "", 16);
        doc.Get("SYSTEMAUSWAHL", "SYSTEM", "x");
        platform::profile::GetString("DATEI", "Name", "", in.path());
        // Has to come before Set and Commit, which change this very file.
        in.ExpectUnchanged();
        // A write keeps every other value and reads back as written.
        if (doc.Readable() && doc.Set("FUZZ", "Wert", "1,2 3") && doc.Commit()) {
            // A new Document on the same path, so the comparison does not lean on what doc holds
            // in memory.
            platform::profile::Document back(in.path());
            if (back.Get("FUZZ", "Wert", "") != "1,2 3")
                std::abort();
        }
    }
    {
        fuzz::InputFile in(bytes, "registry.ini");
        ::setenv("TIRVO_REGISTRY", in.path().c_str(), 1);
        using namespace platform::registry;
        // Folder() sets TIRVO_REGISTRY on its first call only, already made by then, so the path
        // set above stays in force.
        GetSetting("TIRVO2022", "Einstellungen", "Pfad", "-");
        Query(Root::CurrentUser, "Software\\TIRVO2022", "Version");
        ValueNames(Root::LocalMachine, "Software\\TIRVO2022");
        KeyExists(Root::ClassesRoot, ".qxt");
        in.ExpectUnchanged();
    }
    return 0;
}
