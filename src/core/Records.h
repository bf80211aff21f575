#pragma once
// The fixed record layouts of the program's files. The structs are packed to
// their disk size; the host is little-endian like the files, so a record is
// read and written as its bytes.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

static_assert(std::endian::native == std::endian::little, "record files are little-endian");

#pragma pack(push, 1)

// One row of a tip list or base file.
struct TippSatz {
    int32_t IdNr = 0;
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    int32_t FilterFlags = 0;
    uint8_t FilterTreffer = 0;
    uint8_t Markiert = 0;
    uint8_t Eurozahlen[2] = {0, 0};
    char ScheinNr[7] = {0, 0, 0, 0, 0, 0, 0};

    // Fixed-width text: shorter is padded with blanks, longer is cut.
    void SetScheinNr(std::string_view s)
    {
        for (int i = 0; i < 7; ++i)
            ScheinNr[i] = i < static_cast<int>(s.size()) ? s[static_cast<size_t>(i)] : ' ';
    }
    std::string ScheinNrText() const { return std::string(ScheinNr, 7); }
    // Numeric value of the leading digits (after leading blanks); < 1 means
    // the row has no slip number yet.
    long ScheinNrValue() const
    {
        long v = 0;
        int i = 0;
        while (i < 7 && ScheinNr[i] == ' ')
            ++i;
        for (; i < 7 && ScheinNr[i] >= '0' && ScheinNr[i] <= '9'; ++i)
            v = v * 10 + (ScheinNr[i] - '0');
        return v;
    }
};
static_assert(sizeof(TippSatz) == 24);

// The 17-byte row of older tip lists: TippSatz without the slip number.
struct TippSatzAlt {
    int32_t IdNr = 0;
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    int32_t FilterFlags = 0;
    uint8_t FilterTreffer = 0;
    uint8_t Markiert = 0;
    uint8_t Eurozahlen[2] = {0, 0};
};
static_assert(sizeof(TippSatzAlt) == 17);

// One draw of the draw record file.
struct ZiehungSatz {
    char Datum[10] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    char Woche[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    uint8_t Zahlen[5] = {0, 0, 0, 0, 0};
    uint8_t Eurozahlen[2] = {0, 0};
    int32_t Gewinner[13] = {};
    double Quote[13] = {};

    void SetDatum(std::string_view s) { setFixed(Datum, 10, s); }
    void SetWoche(std::string_view s) { setFixed(Woche, 8, s); }
    std::string DatumText() const { return std::string(Datum, 10); }
    std::string WocheText() const { return std::string(Woche, 8); }

private:
    static void setFixed(char* dst, int n, std::string_view s)
    {
        for (int i = 0; i < n; ++i)
            dst[i] = i < static_cast<int>(s.size()) ? s[static_cast<size_t>(i)] : ' ';
    }
};
static_assert(sizeof(ZiehungSatz) == 181);

// One combination's filter values in FILTER.DAT: byte n (from 1) = Fn.
struct FilterSatz {
    uint8_t Wert[30] = {};
};
static_assert(sizeof(FilterSatz) == 30);

#pragma pack(pop)
