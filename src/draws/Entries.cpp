/*
 * Sets the draw-data entry pointers to the addresses of their routines, constants known before any
 * code runs, so no caller finds one null.
 */
#include "draws/Entries.h"

#include "draws/FormCovertZhgFile.h"
#include "draws/modACCOUNT.h"
#include "draws/modACCOUNT_Transfer.h"
#include "draws/modHTTP_Download.h"

namespace draws::entries {

Window FormCovertZhgFile = &ShowFormCovertZhgFile;
DownloadRoutine DownloadDrawData = &modHTTP_Download::DownloadDrawData;
UploadRoutine UploadZiehungen = &modACCOUNT::UploadZiehungen;
ConvertRoutine ConvertZiehungenLocale = &modACCOUNT::ConvertZiehungenLocale;

} // namespace draws::entries
