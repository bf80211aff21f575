/*
 * Keeps a choice of system and bank numbers as text and derives the numbers from it once, on
 * construction. Numbers given as a list are first written as text and take the same path, so both
 * ways obey the same limits. One shared choice is held here, read by reference and replaced whole.
 */
#include "core/Zahlenwahl.h"

#include "core/VbRuntime.h"

namespace {

Zahlenwahl gZahlenwahlAktuell;

void LiesZahlen(std::string_view text, std::vector<uint8_t>& out, size_t max, size_t frei)
{
    for (std::string_view p : vb::Split(vb::Trim(text), ' ')) {
        if (p.empty())
            continue;
        const double v = vb::Val(p);
        // The range is tested before the fraction is cut: 7.9 counts as 7, but 50.5 is dropped,
        // and 0.5 becomes 0 and is dropped too. Numbers that occur twice are kept twice.
        const int n = v > 0 && v <= 50 ? static_cast<int>(v) : 0;
        if (n > 0 && out.size() < max && frei > 0) {
            out.push_back(static_cast<uint8_t>(n));
            --frei;
        }
    }
}

} // namespace

Zahlenwahl::Zahlenwahl(std::string_view systemzahlen, std::string_view bankzahlen)
    : systemText_(vb::Trim(systemzahlen)), bankText_(vb::Trim(bankzahlen))
{
    // The system numbers must be read first, as the bank gets only the room they leave: with 48 of
    // them at most 2 bank numbers fit.
    LiesZahlen(systemText_, system_, 50, 50);
    LiesZahlen(bankText_, bank_, 4, 50 - system_.size());
}

Zahlenwahl Zahlenwahl::AusZahlen(const std::vector<int>& systemzahlen, const std::vector<int>& bankzahlen)
{
    auto text = [](const std::vector<int>& zahlen) {
        std::string s;
        for (int n : zahlen)
            s += (s.empty() ? "" : " ") + std::string(n < 10 ? "0" : "") + std::to_string(n);
        return s;
    };
    // The constructor reads the numbers back, so one outside 1..50 stays in the text but gets no
    // position.
    return Zahlenwahl(text(systemzahlen), text(bankzahlen));
}

int Zahlenwahl::Zahl(int position) const
{
    if (position < 1 || position > AnzGesamt())
        return 0;
    const size_t i = static_cast<size_t>(position - 1);
    return i < system_.size() ? system_[i] : bank_[i - system_.size()];
}

std::vector<int> Zahlenwahl::Zahlen() const
{
    std::vector<int> out(system_.begin(), system_.end());
    out.insert(out.end(), bank_.begin(), bank_.end());
    return out;
}

const Zahlenwahl& AktuelleZahlenwahl()
{
    // The reference is to the shared object itself, so a later SetzeZahlenwahl changes what its
    // holder sees.
    return gZahlenwahlAktuell;
}

void SetzeZahlenwahl(Zahlenwahl wahl)
{
    gZahlenwahlAktuell = std::move(wahl);
}
