#include "filters/Entries.h"

namespace filters::entries {

Window frmMakro = nullptr;
Window frmINFO = nullptr;
Window frmFilterFlags = nullptr;
Window F01 = nullptr;
Window F02 = nullptr;
Window F03 = nullptr;
Window F04 = nullptr;
Window F05 = nullptr;
Window F06 = nullptr;
Window F07 = nullptr;
Window F08 = nullptr;
Window F09 = nullptr;
Window F10 = nullptr;
Window F11 = nullptr;
Window F12 = nullptr;
Window F13 = nullptr;
Window F14 = nullptr;
Window F15 = nullptr;
Window F30 = nullptr;
Window ZF01 = nullptr;
Window ZF02 = nullptr;
Window ZF03 = nullptr;
Window ZF04 = nullptr;
Window ZF05 = nullptr;
Window ZF06 = nullptr;
Window ZF07 = nullptr;
Window ZF08 = nullptr;

} // namespace filters::entries
