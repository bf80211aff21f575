/*
 * Turns a sheet into text rows with regular expressions instead of an XML parser, so it suits
 * simply built sheets. ReadXlsxSheet collects the shared strings first, because cells refer to
 * them by position, and then places each cell by its reference. A member that cannot be unpacked
 * reads as an empty string, so a missing sheet gives no rows rather than an error.
 */
#pragma once
// Reads the first sheet of a workbook back: unpacks it with `unzip -p` and
// takes the cells of xl/worksheets/sheet1.xml (inline or shared strings) as
// rows of texts, empty cells filled in.
#include <cstdio>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace testenv {

inline std::string UnzipMember(const std::string& zip, const std::string& member)
{
    const std::string cmd = "unzip -p '" + zip + "' '" + member + "' 2>/dev/null";
    std::string out;
    if (FILE* p = ::popen(cmd.c_str(), "r")) {
        char buf[65536];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, p)) > 0)
            out.append(buf, n);
        ::pclose(p);
    }
    return out;
}

inline std::string XmlText(std::string s)
{
    // The ampersand comes last: decoded first, &amp;lt; would become &lt; and then <, instead of
    // staying &lt;.
    static const std::pair<const char*, const char*> kEntities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    for (const auto& [from, to] : kEntities)
        for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += std::string(to).size())
            s.replace(at, std::string(from).size(), to);
    return s;
}

using SheetRows = std::vector<std::vector<std::string>>;

inline SheetRows ReadXlsxSheet(const std::string& path)
{
    std::vector<std::string> shared;
    const std::string sst = UnzipMember(path, "xl/sharedStrings.xml");
    static const std::regex si("<si>\\s*<t[^>]*>([^<]*)</t>\\s*</si>");
    for (auto it = std::sregex_iterator(sst.begin(), sst.end(), si); it != std::sregex_iterator(); ++it)
        shared.push_back(XmlText((*it)[1]));

    const std::string xml = UnzipMember(path, "xl/worksheets/sheet1.xml");
    static const std::regex cell("<c r=\"([A-Z]+)([0-9]+)\"([^>]*?)(?:/>|>(.*?)</c>)");
    static const std::regex inl("<t[^>]*>([^<]*)</t>");
    static const std::regex val("<v>([^<]*)</v>");
    SheetRows rows;
    for (auto it = std::sregex_iterator(xml.begin(), xml.end(), cell); it != std::sregex_iterator(); ++it) {
        const std::string letters = (*it)[1];
        size_t col = 0;
        // Column letters are base 26 digits from A = 1, so AB gives 1 * 26 + 2 = 28.
        for (char ch : letters)
            col = col * 26 + static_cast<size_t>(ch - 'A' + 1);
        const size_t row = std::stoul((*it)[2]);
        const std::string attrs = (*it)[3], body = (*it)[4];
        std::string text;
        std::smatch m;
        // With t="s" the value is a zero-based index into shared, already decoded there; at()
        // throws when it is out of range. Other cells give their inline text, or else their plain
        // value.
        if (attrs.find("t=\"s\"") != std::string::npos && std::regex_search(body, m, val))
            text = shared.at(std::stoul(m[1]));
        else if (std::regex_search(body, m, inl) || std::regex_search(body, m, val))
            text = XmlText(m[1]);
        if (rows.size() < row)
            rows.resize(row);
        // Each row grows only to its own last cell, so rows can differ in length and a skipped row
        // stays empty.
        if (rows[row - 1].size() < col)
            rows[row - 1].resize(col);
        rows[row - 1][col - 1] = text;
    }
    return rows;
}

} // namespace testenv
