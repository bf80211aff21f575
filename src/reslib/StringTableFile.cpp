/*
 * Turns string tables into a compact binary form and back, and compiles them from the text of a
 * resource script. EncodeStringTable and DecodeStringTable mirror one another through put32 and
 * get32, so a change of layout has to be made in both. CompileStringTable runs the script's lines
 * through a small state machine, and stringLine takes the entries apart. Bad input yields no table
 * and, if the caller passed a string for it, a German reason.
 */
#include "reslib/StringTableFile.h"

#include <cstring>
#include <string_view>
#include <vector>

namespace reslib {

namespace {

constexpr char kMagic[8] = {'T', 'I', 'R', 'V', 'O', 'S', 'T', 'R'};

void put32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Needs pos at or below in.size(), or the unsigned difference would wrap; DecodeStringTable keeps
// to that by moving pos only past bytes already checked. On failure pos stays where it was.
bool get32(const std::string& in, size_t& pos, uint32_t& v)
{
    if (in.size() - pos < 4)
        return false;
    v = 0;
    // Going through unsigned char keeps bytes from 0x80 up from being sign-extended into the
    // higher bits.
    for (int i = 0; i < 4; ++i)
        v |= static_cast<uint32_t>(static_cast<unsigned char>(in[pos + i])) << (8 * i);
    pos += 4;
    return true;
}

bool failed(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

// The views point into text, which must outlive them. A final newline yields one more, empty line.
std::vector<std::string_view> lines(const std::string& text)
{
    std::vector<std::string_view> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string_view l(text.data() + start, end - start);
        if (!l.empty() && l.back() == '\r')
            l.remove_suffix(1);
        out.push_back(l);
        if (end == text.size())
            break;
        start = end + 1;
    }
    return out;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// `id "value"`; false when the line is not of that form.
bool stringLine(std::string_view l, int32_t& id, std::string& value)
{
    size_t i = 0;
    int64_t n = 0;
    // Stopping once n passes INT32_MAX keeps it far inside int64_t: 2147483648 ends the loop after
    // its tenth digit and is refused below.
    while (i < l.size() && l[i] >= '0' && l[i] <= '9' && n <= INT32_MAX)
        n = n * 10 + (l[i++] - '0');
    if (i == 0 || i > 10 || n > INT32_MAX)
        return false;
    id = static_cast<int32_t>(n);
    size_t j = i;
    while (j < l.size() && (l[j] == ' ' || l[j] == '\t' || l[j] == ','))
        ++j;
    if (j == i || j >= l.size() || l[j] != '"')
        return false;
    value.clear();
    for (++j; j < l.size(); ++j) {
        // A doubled quote stands for one: "a""b" is read as a"b.
        if (l[j] == '"') {
            if (j + 1 < l.size() && l[j + 1] == '"') {
                value += '"';
                ++j;
                continue;
            }
            std::string_view rest = trimmed(l.substr(j + 1));
            return rest.empty() || rest.substr(0, 2) == "//";
        }
        value += l[j];
    }
    return false;   // no closing quote
}

} // namespace

// The map hands out entries in ascending id order, so equal tables give equal bytes. A single
// entry with the text AB takes 8 + 4 + 4 + 4 + 2 = 22 bytes.
std::string EncodeStringTable(const StringTable& table)
{
    std::string out(kMagic, sizeof kMagic);
    put32(out, static_cast<uint32_t>(table.size()));
    for (const auto& [id, text] : table) {
        put32(out, static_cast<uint32_t>(id));
        put32(out, static_cast<uint32_t>(text.size()));
        out += text;
    }
    return out;
}

std::optional<StringTable> DecodeStringTable(const std::string& bytes, std::string* error)
{
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        failed(error, "keine Stringtabelle");
        return std::nullopt;
    }
    size_t pos = sizeof kMagic;
    uint32_t count = 0;
    if (!get32(bytes, pos, count)) {
        failed(error, "Stringtabelle unvollständig");
        return std::nullopt;
    }
    StringTable table;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t id = 0, len = 0;
        // The length is compared with the bytes left, not added to pos, so a huge len cannot
        // overflow the check. A count larger than the entries present ends here too.
        if (!get32(bytes, pos, id) || !get32(bytes, pos, len) || bytes.size() - pos < len) {
            failed(error, "Stringtabelle unvollständig");
            return std::nullopt;
        }
        table[static_cast<int32_t>(id)] = bytes.substr(pos, len);
        pos += len;
    }
    if (pos != bytes.size()) {
        failed(error, "Stringtabelle mit überzähligen Bytes");
        return std::nullopt;
    }
    return table;
}

// A path without .so just gets the ending added: QX_A.so and QX_A both give QX_A.str.
std::string StringTablePathFor(const std::string& modulePath)
{
    std::string p = modulePath;
    if (p.size() >= 3 && p.compare(p.size() - 3, 3, ".so") == 0)
        p.resize(p.size() - 3);
    return p + ".str";
}

std::optional<StringTable> CompileStringTable(const std::string& script, std::string* error)
{
    enum { Before, Header, Inside, Done } state = Before;
    StringTable table;
    int number = 0;
    for (std::string_view raw : lines(script)) {
        ++number;
        std::string_view l = trimmed(raw);
        if (l.empty() || l.substr(0, 2) == "//")
            continue;
        // The number in the reason counts from 1 and includes the blank and comment lines that
        // were skipped.
        auto fail = [&](const std::string& why) {
            failed(error, "Zeile " + std::to_string(number) + ": " + why);
            return std::nullopt;
        };
        switch (state) {
        case Before:
            // A prefix test, so options may follow the keyword; lines before it are passed over.
            if (l.substr(0, 11) == "STRINGTABLE")
                state = Header;
            break;
        case Header:
            if (l != "BEGIN")
                return fail("BEGIN erwartet");
            state = Inside;
            break;
        case Inside: {
            if (l == "END") {
                state = Done;
                break;
            }
            int32_t id = 0;
            std::string value;
            if (!stringLine(l, id, value))
                return fail("keine Zeile der Form id \"Text\"");
            if (!table.emplace(id, std::move(value)).second)
                return fail("id " + std::to_string(id) + " doppelt");
            break;
        }
        case Done:
            break;   // icons and bitmaps: nothing asks for them
        }
    }
    if (state != Done) {
        failed(error, state == Before ? "keine STRINGTABLE" : "END fehlt");
        return std::nullopt;
    }
    return table;
}

} // namespace reslib
