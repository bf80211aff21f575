/*
 * Ties the filter numbers used by the main window to captions and to the functions that open the
 * windows. Each entry is a plain function pointer, filled with a function's address or with a
 * captureless lambda that fixes the filter number for a shared dialog. FilterDialog hands out the
 * address of an entry, not its value, so a caller sees what the pointer holds when it looks.
 */
#include "filters/Entries.h"

#include "filters/dialogs/F30.h"
#include "filters/dialogs/frmBereichsDialog.h"
#include "filters/dialogs/frmFilterDialog.h"
#include "filters/frmFilterFlags.h"
#include "filters/frmINFO.h"
#include "filters/frmMakro.h"
#include "filters/zusatz/ZF01.h"
#include "filters/zusatz/ZF02.h"
#include "filters/zusatz/ZF03.h"
#include "filters/zusatz/ZF04.h"
#include "filters/zusatz/ZF05.h"
#include "filters/zusatz/ZF06.h"
#include "filters/zusatz/ZF07.h"
#include "filters/zusatz/ZF08.h"

namespace filters::entries {

// The table is static, so the pointer returned stays valid for the whole run. A number outside the
// table gives an empty string and not null, so callers can use the result unchecked.
const char* MenuCaption(int n)
{
    // The macro editor takes slot 0, which makes the index equal to the filter number: n = 7 gives
    // "F07 - Zahlensummen".
    static const char* const c[] = {"Filter-Makro Editor",
                                    "F01 - große/kleine Zahlen",
                                    "F02 - gerade/ungerade Zahlen",
                                    "F03 - hoch/tief Endziffern",
                                    "F04 - gerade/ungerade Endziffern",
                                    "F05 - Anzahl Dekaden",
                                    "F06 - Identische Abstände",
                                    "F07 - Zahlensummen",
                                    "F08 - IdentifikationsNr. (IdNr.)",
                                    "F09 - Endziffernpaare",
                                    "F10 - Zahlengitter",
                                    "F11 - Mehrlinge horizontal",
                                    "F12 - Mehrlinge vertikal",
                                    "F13 - Bandbreite",
                                    "F14 - Primzahlen",
                                    "F15 - ID-Endziffer"};
    // The bound 15 is the last index of the table above and has to move with it when a caption is
    // added.
    return n >= 0 && n <= 15 ? c[n] : "";
}

Window frmMakro = filters::ShowMakroEditor;
Window frmINFO = filters::ShowMakroInfo;
Window frmFilterFlags = filters::ShowFilterFlags;
Window F01 = [] { filterdialogs::ShowFilterDialog(1); };
Window F02 = [] { filterdialogs::ShowFilterDialog(2); };
Window F03 = [] { filterdialogs::ShowFilterDialog(3); };
Window F04 = [] { filterdialogs::ShowFilterDialog(4); };
Window F05 = [] { filterdialogs::ShowFilterDialog(5); };
Window F06 = [] { filterdialogs::ShowFilterDialog(6); };
// F07 and F13 open the range dialog; the other filters from F01 to F15 share ShowFilterDialog and
// differ only in the number passed.
Window F07 = [] { filterdialogs::ShowBereichsDialog(7); };
Window F08 = [] { filterdialogs::ShowFilterDialog(8); };
Window F09 = [] { filterdialogs::ShowFilterDialog(9); };
Window F10 = [] { filterdialogs::ShowFilterDialog(10); };
Window F11 = [] { filterdialogs::ShowFilterDialog(11); };
Window F12 = [] { filterdialogs::ShowFilterDialog(12); };
Window F13 = [] { filterdialogs::ShowBereichsDialog(13); };
Window F14 = [] { filterdialogs::ShowFilterDialog(14); };
Window F15 = [] { filterdialogs::ShowFilterDialog(15); };
Window F30 = [] { filterdialogs::ShowF30(); };
Window ZF01 = [] { zusatzfilter::ShowZF01(); };
Window ZF02 = [] { zusatzfilter::ShowZF02(); };
Window ZF03 = [] { zusatzfilter::ShowZF03(); };
Window ZF04 = [] { zusatzfilter::ShowZF04(); };
Window ZF05 = [] { zusatzfilter::ShowZF05(); };
Window ZF06 = [] { zusatzfilter::ShowZF06(); };
Window ZF07 = [] { zusatzfilter::ShowZF07(); };
Window ZF08 = [] { zusatzfilter::ShowZF08(); };

Window* FilterDialog(int n)
{
    // F30 and the ZF entries are not in this table, so they are reached only by name.
    static Window* const f[] = {&F01, &F02, &F03, &F04, &F05, &F06, &F07, &F08,
                                &F09, &F10, &F11, &F12, &F13, &F14, &F15};
    // The table starts at F01, hence the shift by one: n = 1 reads f[0], n = 15 reads f[14].
    return n >= 1 && n <= 15 ? f[n - 1] : nullptr;
}

} // namespace filters::entries
