// Downloaded and converted result files: the official Eurojackpot and
// EuroMillions files, a fetched draws text and an old locale's text.
#include "FuzzFile.h"
#include "draws/modACCOUNT.h"
#include "draws/modCovertZhgFile.h"
#include "draws/modHTTP_Download.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::Folder();
    const std::string text(fuzz::View(data, size));
    const auto lines = modCovertZhgFile::Zeilen(text);
    // one converter an input, chosen by its length: each writes its output
    // file anew, which costs more than the reading
    if (size % 2 == 0)
        modCovertZhgFile::ConvertEurojackpotZhg(lines);
    else
        modCovertZhgFile::ConvertEuroMillionsZhg(lines);
    modHTTP_Download::IstZiehungsText(text);
    // a fetched text against the local one it would replace
    modHTTP_Download::Rueckschritt(text.substr(size / 2), text, 13);
    std::string out;
    if (modACCOUNT::BrauchtKonvertierung(text))
        modACCOUNT::KonvertiereText(text, out);
    return 0;
}
