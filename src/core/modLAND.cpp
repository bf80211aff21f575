/*
 * Answers questions about a slip type from one fixed table of regions and countries. Find is the
 * single lookup by name, and the functions after it apply it to gSpielscheinTyp or to a name
 * passed in. For an unknown name they fall back in different ways: no code, an unchanged layout,
 * the default list. FillLandCombo instead picks rows by position, so it depends on the order of
 * the table.
 */
#include "core/modLAND.h"

#include "core/Globals.h"

namespace modLAND {

namespace {
constexpr const char* kDefault = "1;2;3;4;5;8;ABO";
}

const std::vector<Land>& Tabelle()
{
    // The row order matters: 0..15 are the German states, 16..31 the other countries of the list,
    // 32 and 33 the EuroMillions rows. A row put in before index 34 shifts the slices of
    // FillLandCombo, which does not offer the last five rows. Being static and const, the table is
    // built once and pointers into it stay valid.
    static const std::vector<Land> t = {
        {"Baden-Württemberg", "BWB", 8, kDefault, false, true},
        {"Bayern", "BAY", 3, "2;3;4;5;ABO", false, true},
        {"Berlin", "BER", 8, "1;2;3;4;5;8;10;ABO", false, true},
        {"Brandenburg", "BBG", 3, kDefault, false, true},
        {"Bremen", "BRE", 8, "1;2;3;4;5;ABO", false, true},
        {"Hamburg", "HAM", 3, kDefault, false, true},
        {"Hessen", "HES", 8, kDefault, false, true},
        {"Mecklenburg-Vorpommern", "MVP", 3, "1;2;3;4;5;ABO", false, true},
        {"Niedersachsen", "NDS", 3, "1;2;3;4;5;8", false, true},
        {"Nordrhein-Westfalen", "NRW", 3, "1;2;3;4;5;ABO", false, true},
        {"Rheinland-Pfalz", "RLP", 8, kDefault, false, true},
        {"Saarland", "SRL", 8, kDefault, false, true},
        {"Sachsen", "SXN", 8, "2;3;4;5;ABO", false, true},
        {"Sachsen-Anhalt", "SAH", 8, kDefault, false, true},
        {"Schleswig-Holstein", "SHS", 3, kDefault, false, true},
        {"Thüringen", "THU", 8, kDefault, false, true},
        {"Dänemark", "DEN", 3, kDefault, false, true},
        {"Estland", "EST", 3, kDefault, false, true},
        {"Finnland", "FIN", 3, kDefault, false, true},
        {"Island", "ISL", 3, kDefault, false, true},
        {"Italien", "ITA", 3, kDefault, false, true},
        {"Kroatien", "CRO", 3, kDefault, false, true},
        {"Lettland", "LVA", 3, kDefault, false, true},
        {"Litauen", "LTU", 3, kDefault, false, true},
        {"Niederlande", "NED", 3, kDefault, false, true},
        {"Norwegen", "NOR", 3, kDefault, false, true},
        {"Schweden", "SWE", 3, kDefault, false, true},
        {"Slowakei", "SXK", 3, kDefault, false, true},
        {"Slowenien", "SVN", 3, kDefault, false, true},
        {"Spanien", "ESP", 3, kDefault, false, true},
        {"Tschechien", "CZE", 3, kDefault, false, true},
        {"Ungarn", "HUN", 3, kDefault, false, true},
        {"Österreich", "AUT", 3, "1;2;3;4;5;6;7;8;9;10", true, true},
        {"Schweiz - SWISSLOS", "SW1", 3, "1;2;4;6;8;10", true, true},
        {"Belgien", "BEL", 3, kDefault, false, false},
        {"England", "ENG", 3, kDefault, false, false},
        {"Frankreich", "FRA", 3, kDefault, false, false},
        {"Schweiz - Loterie Romande", "SW2", 3, kDefault, false, false},
        {"Deutschland", "GER", 3, kDefault, false, false},
    };
    return t;
}

const Land* Find(std::string_view slipType)
{
    // Names are compared exactly, so the text must match the table's spelling, with case, blanks
    // and umlauts.
    for (const Land& l : Tabelle())
        if (slipType == l.name)
            return &l;
    return nullptr;
}

bool IsEuroMillions(std::string_view slipType)
{
    const Land* l = Find(slipType);
    return l && l->euroMillions;
}

void FillLandCombo(std::vector<std::string>& combo, bool mitLaendern, bool mitEuroMillions)
{
    combo.clear();
    const auto& t = Tabelle();
    for (size_t i = 0; i < 16; ++i)
        combo.push_back(t[i].name);
    if (mitLaendern) {
        combo.push_back("-");
        for (size_t i = 16; i < 32; ++i)
            combo.push_back(t[i].name);
    }
    if (mitEuroMillions) {
        // This heading and the "-" above are entries without a table row, so Find returns nullptr
        // for them.
        combo.push_back("******* EUROMILLIONS *******");
        combo.push_back(t[32].name);
        combo.push_back(t[33].name);
    }
}

std::string GetLandKuerzel()
{
    if (const Land* l = Find(gSpielscheinTyp))
        return l->code;
    return {};
}

void SetSlipLayoutType()
{
    // An unknown type leaves gTippfeldLayout at its previous value.
    if (const Land* l = Find(gSpielscheinTyp))
        gTippfeldLayout = static_cast<int16_t>(l->layout);
}

std::string GetLaufzeiten()
{
    const Land* l = Find(gSpielscheinTyp);
    return l ? l->laufzeiten : kDefault;
}

} // namespace modLAND
