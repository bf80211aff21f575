#pragma once
// What a file derived from another was made from, kept beside it in a small
// side record (`<stem>.quelle`): the source's name, length and checksum, and
// the derived file's own length and checksum as written. A derived file is
// used only while both still match; names and file times decide nothing, so
// a copy, a restore with its old time or an edit of the source is noticed.
#include "platform/OpenToRead.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quellkennung {

// FNV-1a over `bytes`, continued from `h` (the sum stored in side records
// and result files; small inputs).
inline constexpr uint64_t kAnfang = 14695981039346656037ull;
uint64_t Pruefsumme(std::string_view bytes, uint64_t h = kAnfang);

// A checksum of a large stream fed in pieces, at memory speed (xxHash's
// XXH3, 64 bits): any split of the same bytes gives the same sum.
class Summe {
public:
    Summe();
    ~Summe();
    Summe(const Summe&) = delete;
    Summe& operator=(const Summe&) = delete;
    void Add(const void* data, size_t n);
    void Add(std::string_view bytes) { Add(bytes.data(), bytes.size()); }
    uint64_t Wert() const;

private:
    void* state_;
};

// A file's length and XXH3 (Summe), read in pieces of a megabyte so that a
// list of every row costs no memory of its size; laenge -1 when nothing lies
// at the name. nullopt with the reason in `err` when it cannot be read
// (larger than `hoechstens`, a folder, a pipe).
struct Dateisumme {
    int64_t laenge = -1;
    uint64_t summe = 0;
    bool operator==(const Dateisumme&) const = default;
};
std::optional<Dateisumme> SummeDerDatei(const std::string& pfad, const platform::ReadBound& hoechstens, int* err = nullptr);

struct Kennung {
    std::string quelle;        // the source's file name (what it was made from)
    int64_t quelleLaenge = 0;
    uint64_t quelleSumme = 0;
    std::string lesart;        // how the source was read (the number notation); empty when it does not matter
    int64_t dateiLaenge = 0;   // the derived file as written
    uint64_t dateiSumme = 0;
    bool operator==(const Kennung&) const = default;
};

// The source part of a record from bytes.
Kennung VonQuelle(std::string quelle, std::string_view bytes, std::string lesart = {});
// Adds the derived file's own bytes.
void MitDatei(Kennung& k, std::string_view bytes);

// "<folder>/<stem>.quelle" beside the derived file.
std::string SeitenPfad(const std::string& abgeleitet);
// The record beside `abgeleitet`; none when it is missing or unreadable.
// `grund` (when given) names a record that is there but cannot be read (a
// folder, a pipe, too large for a record, no permission) and why; it stays
// empty otherwise.
std::optional<Kennung> Lies(const std::string& abgeleitet, std::string* grund = nullptr);
// Written through a work file; false with a reason.
bool Schreibe(const std::string& abgeleitet, const Kennung& k, std::string* error = nullptr);
// Removes the record (the derived file no longer answers to it).
void Entferne(const std::string& abgeleitet);

} // namespace quellkennung
