/*
 * Reads a text's combination index from gIdNrTabelleLong, handing the shared idnr code a callback
 * that converts one part at a time.
 */
#include "core/modGetID2.h"

#include "core/IdNrTable.h"
#include "core/VbRuntime.h"

#include <cmath>

namespace modGetID2 {

using modGetID::IdNrError;

namespace {

int16_t toInteger16(std::string_view part)
{
    double r = std::nearbyint(vb::Val(part)); // halves to the even number
    // Tested before the cast, since 32767.5 rounds to 32768, which int16_t cannot hold.
    if (r < INT16_MIN || r > INT16_MAX)
        throw IdNrError(IdNrError::Overflow, "Überlauf");
    return static_cast<int16_t>(r);
}

} // namespace

void BuildIdNrTabelle(int16_t k, int16_t n)
{
    idnr::Build(gIdNrTabelleLong, k, n);
}

int32_t GetIdNr(std::string_view text)
{
    auto parts = idnr::SplitBlanks(text);
    return idnr::CalcCount(gIdNrTabelleLong, parts.size(), [&](size_t i) { return toInteger16(parts[i]); });
}

} // namespace modGetID2
