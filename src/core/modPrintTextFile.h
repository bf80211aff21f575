#pragma once
// The printout of a protocol text file: landscape, Courier New 10 pt, a head
// of five lines repeated on every page and at most 40 body lines a page.
// The head's second line ends in "Seite p/N", right-aligned to the end of
// its fifth line, which is printed bold.
#include <cstddef>
#include <string>
#include <vector>

namespace modPrintTextFile {

inline constexpr int kHeadLines = 5;
inline constexpr int kBodyPerPage = 40;

struct HeadedText {
    std::vector<std::string> head;  // kHeadLines lines
    std::vector<std::string> body;
    int bodyPerPage = kBodyPerPage;
};

// The lines of a text (CR LF or LF): the first five form the head, all
// further lines the body. A text ending in a line break has an empty last
// line. False when it has fewer than five lines.
bool SplitHeadedText(const std::string& text, HeadedText& out);

// Pages of the printout: body lines / bodyPerPage rounded up, at least 1.
int PageCount(size_t bodyLines, int bodyPerPage = kBodyPerPage);

// "Seite p/N"
std::string PageText(int page, int pages);

// The head's second line for page p of N; false when it and the page text
// do not fit within the length of the fifth line.
bool PageLine(const HeadedText& t, int page, int pages, std::string& out);

// Prints on the current printer, each line `leftMm` from the left edge and
// every page's first line `topMm` from the top. Checks every page's head
// before the job starts, so a text that does not fit prints nothing. False
// with a reason.
bool PrintHeadedText(const HeadedText& t, int leftMm, int topMm, std::string* error = nullptr);

// The whole command: the printer dialog (cancelled: nothing printed), the
// file read, the printout. A file that is missing, empty, blanks only or
// cannot be printed fails: the window shows kDruckFehler titled
// kDruckFehlerTitel.
enum class Ausdruck { Gedruckt, Abgebrochen, Fehler };
Ausdruck PrintTextFile(const std::string& path, int leftMm, int topMm);

inline constexpr const char* kDruckFehler =
    "Beim Erstellen des Druckauftrages ist ein Fehler aufgetreten.\r\nDer Ausdruck konnte nicht erstellt werden!";
inline constexpr const char* kDruckFehlerTitel = "Fehler in der Druckprozedur";

} // namespace modPrintTextFile
