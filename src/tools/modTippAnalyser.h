#pragma once
// How often each combination index occurs in a tip list: the count per IdNr,
// the listing of the indexes whose count lies in a range, its sort orders,
// and the listing saved as a tip list or printed.
#include "platform/RunProgress.h"

#include "core/Records.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::printer {
class Device;
}

namespace modTippAnalyser {

inline constexpr int32_t kMaxIdNr = 2118760;

struct Zaehlung {
    std::vector<uint32_t> anzahl;  // index 1..kMaxIdNr; empty before the first count
    int64_t zeilen = 0;            // whole rows of the list
    int64_t uebergangen = 0;       // rows whose IdNr lies outside 1..kMaxIdNr
    uint32_t maximum = 0;
    bool Gezaehlt() const { return !anzahl.empty(); }
};

// One pass over the list in blocks; a partial last record is ignored.
// `progress` (optional) gets the rows counted and in all after each block. False
// (out then left empty) with a reason when the list cannot be read, without
// one when `progress` answered false.
bool Zaehle(const std::string& liste, Zaehlung& out, std::string* error = nullptr, const RunProgress& progress = {});

// Decimal digits of a count (1 for 0).
int Stellen(uint32_t n);

// The range text "lower-upper": each bound the leading number of the text
// before the first and after the last "-", rounded half to even; a text
// without "-" gives 0-0.
struct Bereich {
    int64_t von = 0, bis = 0;
};
Bereich LeseBereich(std::string_view text);
// "1-" and the largest count, as the range field shows it after a count.
std::string StartBereich(const Zaehlung& z);

struct Eintrag {
    int32_t idNr;
    uint32_t anzahl;
};

// The listed combinations: every IdNr whose count lies in the range,
// sorted by count descending (equal counts IdNr ascending).
class Listung {
public:
    enum class Spalte { IdNr, Anzahl };
    // `progress` (optional) gets the indexes looked at and in all at each
    // step; false when it answered false, the listing then as it was.
    bool Fuelle(const Zaehlung& z, Bereich b, const RunProgress& progress = {});
    // Sorts by a column; equal keys keep their order.
    void Sortiere(Spalte spalte, bool absteigend);
    const std::vector<Eintrag>& Eintraege() const { return e_; }
    size_t Size() const { return e_.size(); }

private:
    std::vector<Eintrag> e_;
    bool idAufsteigend_ = true;  // the order of equal counts
};

// The cells of a grid row: IdNr with 7 digits, the numbers two-digit, the
// count zero-padded to `stellen` digits.
std::string IdNrText(int32_t idNr);
std::string ZahlenText(int32_t idNr);
std::string AnzahlText(uint32_t anzahl, int stellen);

// Writes the entries as a new tip list in their order: IdNr and numbers,
// everything else 0, slip number "0" and six blanks. Through a work file
// renamed over the target. False with a reason.
bool Speichere(const std::string& pfad, const std::vector<Eintrag>& eintraege, std::string* error = nullptr);

// The printout: 63 rows a page under the head "<title>" + 20 blanks +
// "S. p/n". The count field is as wide as the largest count (at least 3).
// An empty listing prints nothing. False when the device failed.
inline constexpr int kZeilenProSeite = 63;
int Seiten(size_t zeilen);
std::string DruckZeile(const Eintrag& e, int stellen, int breite);
bool Drucke(platform::printer::Device& device, const std::string& titel, const std::vector<Eintrag>& eintraege,
            int stellen);

} // namespace modTippAnalyser
