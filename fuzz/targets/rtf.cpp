// The rich-text documents shown in the information windows.
#include "FuzzFile.h"
#include "platform/RtfReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::RtfLines(platform::ReadRtf(fuzz::View(data, size)));
    return 0;
}
