/*
 * Holds the contents of the twelve built-in resource libraries and hands them out by name.
 * FindTable looks the name up in LibraryNames, and its position there tells build which table to
 * make: a language, the pictures or a slip layout. Tables are made on first request and then
 * shared, while their pictures stay functions that draw when called. The order of the names, the
 * cases in build and the rows of kSlipLayouts therefore have to change together.
 */
#include "reslib/Artwork.h"
#include "platform/Paths.h"
#include "reslib/ResourceTable.h"

#include <cctype>
#include <memory>
#include <mutex>

namespace reslib {

namespace {

using artwork::Flag;
using artwork::StarColour;

struct TextRow {
    int32_t id;
    const char* text[3]; // German, English, French
};
// The included list is made of TEXT rows, which the macro turns into array elements; a null text
// marks a language without that entry.
constexpr TextRow kTexts[] = {
#define TEXT(id, de, en, fr) {id, {de, en, fr}},
#include "reslib/LanguageTexts.inc"
#undef TEXT
};

// The three language libraries: texts of one column, the logo and the flag.
ResourceTable languageTable(int column, Flag flag)
{
    ResourceTable t;
    // Rows with a null text are left out, so the id is missing from the table instead of being
    // empty.
    for (const auto& row : kTexts)
        if (row.text[column])
            t.strings.emplace(row.id, row.text[column]);
    t.bitmaps.emplace(11000, artwork::Logo);
    t.icons.emplace(10000, [flag] { return artwork::FlagIcon(flag); });
    return t;
}

ResourceTable pictureTable()
{
    ResourceTable t;
    t.strings.emplace(1000, "TEXT");
    t.bitmaps.emplace(9000, artwork::ProgramLogo);
    // The loop variable is captured by value because the drawing runs long after the loop has
    // ended. Balls get the ids 9001 to 9050, number fields 10001 to 10006.
    for (int n = 1; n <= 50; ++n)
        t.bitmaps.emplace(9000 + n, [n] { return artwork::Ball(n); });
    for (int k = 1; k <= 6; ++k)
        t.bitmaps.emplace(10000 + k, [k] { return artwork::NumberField(k); });
    t.icons.emplace(8000, [] { return platform::DrawProgramIcon(32); });
    for (int d = 0; d <= 9; ++d) {
        t.icons.emplace(8500 + d, [d] { return artwork::Star(StarColour::Yellow, d); });
        t.icons.emplace(8600 + d, [d] { return artwork::Star(StarColour::Green, d); });
    }
    return t;
}

// One slip layout: how its number cells are placed and where its tip fields
// and Euro-number cells lie (all "x;y" in twips).
struct SlipLayout {
    const char* tableauSize;     // 1000
    bool tableauDown;            // 1001-1050 numbered down the columns
    int tableauPerLine;          // cells per column (down) or per row (across)
    int previewCount;            // 1101 ...
    bool previewDown;
    int previewPerLine;
    int previewStep;
    const char* tipFieldSize;    // 1201
    std::vector<const char*> tipFields; // 1202 ...
    std::vector<const char*> euroCells; // 1301 ...
};

// k counts from 1. With down, perLine 9, origin 60 and step 540, cell 12 has q = 11 / 9 = 1 and r
// = 2, so column 1, row 2 and the text "600;1140".
std::string cell(int k, bool down, int perLine, int origin, int step)
{
    int q = (k - 1) / perLine, r = (k - 1) % perLine;
    int column = down ? q : r, row = down ? r : q;
    return std::to_string(origin + step * column) + ";" + std::to_string(origin + step * row);
}

ResourceTable slipTable(const SlipLayout& l)
{
    ResourceTable t;
    t.strings.emplace(1000, l.tableauSize);
    // Fifty entries whatever the layout, since a reader of 1001 to 1050 gets nothing at all if one
    // is absent.
    for (int k = 1; k <= 50; ++k)
        t.strings.emplace(1000 + k, cell(k, l.tableauDown, l.tableauPerLine, 60, 540));
    for (int k = 1; k <= l.previewCount; ++k)
        t.strings.emplace(1100 + k, cell(k, l.previewDown, l.previewPerLine, 30, l.previewStep));
    t.strings.emplace(1201, l.tipFieldSize);
    // Ids follow the list without gaps: five fields take 1202 to 1206, twelve take 1202 to 1213.
    for (size_t i = 0; i < l.tipFields.size(); ++i)
        t.strings.emplace(1202 + static_cast<int32_t>(i), l.tipFields[i]);
    for (size_t i = 0; i < l.euroCells.size(); ++i)
        t.strings.emplace(1301 + static_cast<int32_t>(i), l.euroCells[i]);
    t.bitmaps.emplace(9900, artwork::Logo);
    t.icons.emplace(9800, [] { return artwork::FlagIcon(Flag::German); });
    return t;
}

// Must stand before kSlipLayouts, which copies it during initialisation in order of definition.
const std::vector<const char*> kFiveFields = {"380;120", "2680;120", "4980;120", "7280;120", "9580;120"};

// Row i belongs to library index i + 4, so the order here decides which name gets which layout.
const SlipLayout kSlipLayouts[8] = {
    {"3360;4980", true, 9, 54, true, 9, 315, "2865;1920", kFiveFields, {}},
    {"2820;5520", true, 10, 50, true, 10, 315, "3180;1605",
     {"642;120", "2889;120", "5136;120", "7383;120", "9630;120"}, {}},
    {"2820;5520", false, 5, 50, false, 5, 285, "4050;1455",
     {"120;120", "1695;120", "3270;120", "120;4290", "1695;4290", "3270;4290", "0;0", "0;0", "0;0", "0;0", "0;0", "0;0"},
     {"60;3165", "600;3165", "1170;3165", "60;3450", "1170;3450", "60;3735", "600;3735", "1170;3735"}},
    {"3360;4980", false, 6, 50, false, 6, 315, "2865;1920", kFiveFields, {}},
    {"3900;4440", false, 7, 50, false, 7, 315, "2550;2235",
     {"117;120", "2469;120", "4821;120", "7173;120", "9525;120"}, {}},
    // the last field is written with a colon; readers take it as "120;11877"
    {"4440;3900", true, 7, 50, true, 7, 315, "2235;2550",
     {"120;117", "120;2469", "120;4821", "120;7173", "120;9525", "120:11877"}, {}},
    // the size says eight by seven cells, the cells are five columns of ten
    {"4440;3900", true, 10, 50, true, 7, 285, "2025;2310",
     {"55;960", "230;960", "405;960", "580;960", "755;960", "930;960",
      "55;5200", "230;5200", "405;5200", "580;5200", "755;5200", "930;5200"}, {}},
    {"5460;2760", false, 10, 50, false, 10, 285, "1780;2880",
     {"120;120", "3120;120", "120;2020", "3120;2020", "120;3920", "3120;3920",
      "120;5820", "3120;5820", "120;7720", "3120;7720", "120;9620", "3120;9620"},
     {"90;1485", "435;1485", "780;1485", "1125;1485", "1470;1485", "1815;1485", "2160;1485", "2505;1485"}},
};

} // namespace

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (platform::AsciiLower(a[i]) != platform::AsciiLower(b[i]))
            return false;
    return true;
}

namespace {

// index is a position in LibraryNames and must be below 12; 4 to 11 select the slip layouts 0 to
// 7.
ResourceTable build(size_t index)
{
    switch (index) {
    case 0: return languageTable(1, Flag::UnitedStates); // RZenglish
    case 1: return languageTable(0, Flag::German);       // RZgerman
    case 2: return languageTable(2, Flag::French);       // RZfrance
    case 3: return pictureTable();                       // RZBMP
    default: return slipTable(kSlipLayouts[index - 4]);  // PLACOR1 .. 8
    }
}

} // namespace

// The order is the key to build and to the slots in FindTable, whose array has to grow with this
// list.
const std::vector<std::string>& LibraryNames()
{
    static const std::vector<std::string> names = {"RZenglish", "RZgerman", "RZfrance", "RZBMP",
                                                   "PLACOR1", "PLACOR2", "PLACOR3", "PLACOR4",
                                                   "PLACOR5", "PLACOR6", "PLACOR7", "PLACOR8"};
    return names;
}

// The names are constant and compared without the lock; it guards the slots, so two threads cannot
// build the same table. The pointer stays owned here and remains valid until the program or module
// ends. If build throws, the slot stays empty and the next call tries again.
const ResourceTable* FindTable(std::string_view library)
{
    static std::unique_ptr<ResourceTable> tables[12];
    static std::mutex lock;
    const auto& names = LibraryNames();
    for (size_t i = 0; i < names.size(); ++i)
        if (SameName(names[i], library)) {
            std::lock_guard<std::mutex> guard(lock);
            if (!tables[i])
                tables[i] = std::make_unique<ResourceTable>(build(i));
            return tables[i].get();
        }
    return nullptr;
}

} // namespace reslib
