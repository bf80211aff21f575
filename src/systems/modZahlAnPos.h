#pragma once
// Rankings of the 50 main numbers over the draw history: by how often they
// were drawn and by how long they have been absent. The whole-history
// rankings go to the main INI file (the sort menu of the number choice reads
// them) and their counts to the weight table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ZiehungSatz;

namespace modZahlAnPos {

// The draw records of gZiehungsDatei, oldest first; nullopt when the file
// cannot be read or a record holds a main number outside 1..50.
std::optional<std::vector<ZiehungSatz>> LeseZiehungen(const std::string& pfad);

// The numbers with a positive count, the highest count first and equal
// counts from the highest number down, as "40;12;07;02".
std::string RankingText(const std::array<int32_t, 51>& count);

// Frequency ranking of the records first..last (both included, cut to the
// records the file holds); empty when the range holds none or the file
// cannot be used.
std::string FrequencyRanking(int32_t firstRecord, int32_t lastRecord);

// Frequency over all records: column 3 of gGewichtung and
// [ZIEHUNGSHÄUFIGKEIT_RANKING] "EuroJackpot". False (nothing stored) when
// the draw file cannot be used.
bool WriteFrequencyRanking();

// Absence counted from the newest draw (1 for its numbers, N for a number
// never drawn): column 2 of gGewichtung and [AUSBLEIBER_RANKING]
// "EuroJackpot", then the frequency ranking. A file that cannot be used
// leaves the INI file and both columns as they were.
bool WriteAusbleiberRanking();

// The main numbers of the records von..bis in stored order, each once at
// its first place; ok false when a record cannot be read (the numbers
// found before stay).
struct ZiehungsAuswahl {
    std::vector<int> zahlen;
    bool ok = true;
};
ZiehungsAuswahl ZiehungsZahlen(int32_t von, int32_t bis);

// The counts behind the two rankings (index 1..50).
std::array<int32_t, 51> Haeufigkeit(const std::vector<ZiehungSatz>& draws, size_t first, size_t last);
std::array<int32_t, 51> Ausbleiber(const std::vector<ZiehungSatz>& draws);

} // namespace modZahlAnPos
