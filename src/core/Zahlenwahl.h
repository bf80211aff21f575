#pragma once
// The number choice: the system numbers and the bank numbers as the two texts
// the companion file keeps ("07 03 12", "09 44"). The numbers by position and
// their counts follow from the texts; nothing stores them apart.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Zahlenwahl {
public:
    Zahlenwahl() = default;
    // Both texts trimmed. The numbers are the parts with a value 1..50 in
    // text order: at most four bank numbers and fifty numbers in all.
    Zahlenwahl(std::string_view systemzahlen, std::string_view bankzahlen);
    // The texts of two-digit numbers parted by single blanks ("03 07 12").
    static Zahlenwahl AusZahlen(const std::vector<int>& systemzahlen, const std::vector<int>& bankzahlen = {});

    const std::string& Systemzahlen() const { return systemText_; }
    const std::string& Bankzahlen() const { return bankText_; }
    int AnzSystem() const { return static_cast<int>(system_.size()); }
    int AnzBank() const { return static_cast<int>(bank_.size()); }
    int AnzGesamt() const { return AnzSystem() + AnzBank(); }
    // Position 1..AnzGesamt(): the system numbers, then the bank numbers; 0
    // outside.
    int Zahl(int position) const;
    // Every position in order (system numbers, then bank numbers).
    std::vector<int> Zahlen() const;
    // The bank numbers in text order.
    const std::vector<uint8_t>& Bank() const { return bank_; }

private:
    std::string systemText_, bankText_;
    std::vector<uint8_t> system_, bank_;
};

// The program's number choice: the one the last list or window made. Windows
// read it here and set it whole; a window that works with a choice while the
// user goes on keeps its own copy.
const Zahlenwahl& AktuelleZahlenwahl();
void SetzeZahlenwahl(Zahlenwahl wahl);
