/*
 * Links the program's windows to the help text: a window's object name leads through kSections to
 * a heading, and HeadingAnchor turns a heading into the form links use. ReadManual supplies the
 * text itself and does not check that the table's headings occur in it. A heading changed in the
 * help therefore has to be changed in the table too.
 */
#include "app/HelpManual.h"
#include "core/FileErrorBox.h"
#include "core/Lesegrenzen.h"

#include "platform/Paths.h"
#include "platform/TextFile.h"

#include <cerrno>
#include <cstring>
#include <iterator>

namespace helpfiles {

namespace {

// by the windows' object names; the headings are the menu items that open them
constexpr WindowSection kSections[] = {
    {"frmMain", "Das Hauptfenster"},
    // the main window's draws view
    {"DrawsPanel", "Ziehungen"},
    {"Systemauswahl", "Zahlenauswahl"},
    {"formLottoGarantie", "Garantieberechnung"},
    {"frmMakro", "Filter-Makro-Editor"},
    {"Tippextraktor", "Tippextraktor"},
    {"frmSpieleVerbinden", "Tipplisten verbinden"},
    {"FormSternEditor", "Eurozahlen-Editor"},
    {"formTippeditor", "Tipp-/System-Editor"},
    {"FormGruppen", "Gruppenspiel"},
    {"FormScheinNrVergabe", "Spielscheinnummern-Editor"},
    {"frmGleichverteilung", "Gleichverteilung der Wahlzahlen"},
    {"FormImpExp", "Import und Export"},
    {"FormTipplisteDruckvorschau", "Drucken"},
    {"F01", "F01 bis F15"}, {"F02", "F01 bis F15"}, {"F03", "F01 bis F15"}, {"F04", "F01 bis F15"},
    {"F05", "F01 bis F15"}, {"F06", "F01 bis F15"}, {"F07", "F01 bis F15"}, {"F08", "F01 bis F15"},
    {"F09", "F01 bis F15"}, {"F10", "F01 bis F15"}, {"F11", "F01 bis F15"}, {"F12", "F01 bis F15"},
    {"F13", "F01 bis F15"}, {"F14", "F01 bis F15"}, {"F15", "F01 bis F15"},
    {"F30", "F30 - erfolgte Ziehungen"},
    {"ZF01", "ZF01 bis ZF08"}, {"ZF02", "ZF01 bis ZF08"}, {"ZF03", "ZF01 bis ZF08"}, {"ZF04", "ZF01 bis ZF08"},
    {"ZF05", "ZF01 bis ZF08"}, {"ZF06", "ZF01 bis ZF08"}, {"ZF07", "ZF01 bis ZF08"}, {"ZF08", "ZF01 bis ZF08"},
    {"frmINFO", "MAKRO vs. FILTER"},
    {"Analyse", "Zahlen und Sterne"},
    {"TopFlop", "Renner und Penner"},
    {"frmFilterFlags", "Filterflags der Zahlenreihen"},
    {"Ziehungsverlauf", "Ziehungsverlauf"},
    {"frmInfoGrid", "Ziehungsverlauf"},
    {"ZahlenFinder", "Zahlenfinder"},
    {"FormWMQ", "Wochen, Monate, Quartale"},
    {"ZahlenImTipp", "Wahlzahl-Häufigkeit im Tipp"},
    {"ZahlenImTippVergleichen", "Wahlzahlen vergleichen"},
    {"TippAnalyser", "Tipp analysieren"},
    {"FormVORGABETIPP", "Vorgabe-Tipp erzeugen"},
    {"PrintPreviewQX", "Spielschein"},
    {"TippsVergleichen", "Tipplisten vergleichen"},
    {"FormDIALOG", "Tipplisten vergleichen"},
    {"TippsVergleichen2", "Tippreihen vergleichen"},
    {"FormGEWINNE", "Gewinne"},
    {"Trefferbilanz", "Trefferbilanz"},
    {"FormResourceWriter", "Optionen"},
};
} // namespace

std::string SectionOf(std::string_view window)
{
    // The name must match exactly, including case; the first match wins. Several windows may share
    // one heading, as F01 to F15 do.
    for (const WindowSection& s : kSections)
        if (window == s.window)
            return s.heading;
    return {};
}

const WindowSection* WindowSectionsBegin()
{
    // Begin and end form a half-open range over the static table, so the pointers stay valid for
    // the whole run.
    return std::begin(kSections);
}

const WindowSection* WindowSectionsEnd()
{
    return std::end(kSections);
}

Manual ReadManual(const std::string& path)
{
    Manual m;
    int err = 0;
    std::string why;
    auto text = platform::ReadTextFile(path, lesegrenzen::kHilfe, &err, &why);
    // On success error stays empty, so a caller can tell a failed read from an empty help text by
    // error alone. On failure err and why, handed to the read above, go into the message together
    // with the same size limit.
    if (text) {
        m.text = std::move(*text);
        return m;
    }
    // one sentence with its reason: missing, too large, no regular file or
    // closed to the program
    m.error = FileErrorBox::Unreadable("Die Hilfe", path, err, lesegrenzen::kHilfe, why);
    return m;
}

std::string HeadingAnchor(std::string_view heading)
{
    std::string anchor;
    // Taken as unsigned so that the bytes of a UTF-8 umlaut compare as 0x80 or more and are kept;
    // as a signed char they would be negative and drop out.
    for (unsigned char c : heading) {
        // Each blank gives its own hyphen and runs are not merged: "F30 - erfolgte Ziehungen"
        // becomes "f30---erfolgte-ziehungen", while the dot in "MAKRO vs. FILTER" vanishes, giving
        // "makro-vs-filter".
        if (c == ' ')
            anchor += '-';
        else if (c >= 0x80 || c == '-' || c == '_' || platform::IsAsciiAlpha(static_cast<char>(c)) || (c >= '0' && c <= '9'))
            anchor += static_cast<char>(platform::AsciiLower(static_cast<char>(c)));
    }
    return anchor;
}

} // namespace helpfiles
