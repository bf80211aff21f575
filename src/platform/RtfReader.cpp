/*
 * Turns RTF source into paragraphs of formatted runs in a single forward pass. ReadRtf keeps the
 * current formatting in a State that an opening brace saves and a closing brace restores, so
 * formatting set in a group ends with it. Text goes through one helper that drops it inside
 * skipped destinations and otherwise joins it to the last run or starts a new one. RtfLines
 * flattens the finished paragraphs to plain strings.
 */
#include "platform/RtfReader.h"
#include "platform/Paths.h"

#include "platform/TextFile.h"

#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

// Copied on each opening brace, so a nested group inherits everything, including skip; no control
// word clears skip, only the closing brace that brings back the outer state.
struct State {
    bool bold = false, italic = false, underline = false;
    bool skip = false;   // inside a destination that holds no text
    int ucSkip = 1;      // characters after \uN that stand in for it
};

bool IsDestination(const std::string& word)
{
    // Whole words are compared, so "footer" does not cover "footerl" and each variant needs its
    // own entry. Of a field only the instruction (fldinst) is listed, so its shown result is still
    // read as text.
    static const char* const kSkip[] = {"fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header",
                                        "footer", "headerl", "headerr", "footerl", "footerr", "listtable",
                                        "listoverridetable", "rsidtbl", "generator", "xmlnstbl", "themedata",
                                        "datastore", "latentstyles", "filetbl", "revtbl", "fldinst"};
    for (const char* s : kSkip)
        if (word == s)
            return true;
    return false;
}

} // namespace

RtfDocument ReadRtf(std::string_view rtf)
{
    RtfDocument doc;
    doc.ok = rtf.substr(0, 5) == "{\\rtf";
    if (!doc.ok)
        return doc;
    std::vector<State> stack;
    State st;
    RtfParagraph para;
    int pendingSkip = 0;   // stand-in characters of \uN still to drop
    auto add = [&](const std::string& text) {
        if (st.skip || text.empty())
            return;
        // Equal formatting extends the last run, so text cut up by escapes or source line breaks
        // stays one run.
        if (!para.empty() && para.back().bold == st.bold && para.back().italic == st.italic
            && para.back().underline == st.underline)
            para.back().text += text;
        else
            para.push_back({text, st.bold, st.italic, st.underline});
    };
    auto endPara = [&] {
        if (!st.skip)
            doc.paragraphs.push_back(std::move(para));
        para.clear();
    };
    size_t i = 0;
    while (i < rtf.size()) {
        const char c = rtf[i];
        if (c == '{') {
            stack.push_back(st);
            ++i;
            continue;
        }
        if (c == '}') {
            // A surplus closing brace leaves the state as it is.
            if (!stack.empty()) {
                st = stack.back();
                stack.pop_back();
            }
            ++i;
            continue;
        }
        // Raw line breaks only wrap the source; paragraphs end at \par, \line or an escaped break.
        if (c == '\r' || c == '\n') {
            ++i;
            continue;
        }
        if (c != '\\') {
            if (pendingSkip > 0) {
                --pendingSkip;
                ++i;
                continue;
            }
            size_t j = i;
            while (j < rtf.size() && rtf[j] != '\\' && rtf[j] != '{' && rtf[j] != '}' && rtf[j] != '\r'
                   && rtf[j] != '\n')
                ++j;
            add(ToUtf8(rtf.substr(i, j - i)));
            i = j;
            continue;
        }
        // a control symbol or word
        ++i;
        if (i >= rtf.size())
            break;
        const char s = rtf[i];
        if (s == '\'' && i + 2 < rtf.size()) {
            const std::string hex(rtf.substr(i + 1, 2));
            const char byte = static_cast<char>(std::strtol(hex.c_str(), nullptr, 16));
            i += 3;
            if (pendingSkip > 0) {
                --pendingSkip;
                continue;
            }
            add(Cp1252ToUtf8(std::string(1, byte)));
            continue;
        }
        if (!IsAsciiAlpha(s)) {
            ++i;
            if (s == '\\' || s == '{' || s == '}')
                add(std::string(1, s));
            else if (s == '~')
                add("\u00a0");
            else if (s == '\n' || s == '\r')
                endPara();
            if (s == '*')
                st.skip = true;   // an optional destination the reader does not know
            continue;
        }
        size_t j = i;
        while (j < rtf.size() && IsAsciiAlpha(rtf[j]))
            ++j;
        const std::string word(rtf.substr(i, j - i));
        bool hasArg = false;
        long arg = 0;
        size_t k = j;
        if (k < rtf.size() && (rtf[k] == '-' || std::isdigit(static_cast<unsigned char>(rtf[k])))) {
            size_t e = k + 1;
            while (e < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[e])))
                ++e;
            arg = std::strtol(std::string(rtf.substr(k, e - k)).c_str(), nullptr, 10);
            hasArg = true;
            k = e;
        }
        // Exactly one space belongs to the control word as its end; a second one is text.
        if (k < rtf.size() && rtf[k] == ' ')
            ++k;
        i = k;
        if (IsDestination(word)) {
            st.skip = true;
        } else if (word == "par" || word == "line") {
            endPara();
        } else if (word == "tab") {
            add("\t");
        } else if (word == "b") {
            st.bold = !hasArg || arg != 0;
        } else if (word == "i") {
            st.italic = !hasArg || arg != 0;
        } else if (word == "ul") {
            st.underline = !hasArg || arg != 0;
        } else if (word == "ulnone") {
            st.underline = false;
        } else if (word == "plain") {
            st.bold = st.italic = st.underline = false;
        } else if (word == "uc" && hasArg) {
            st.ucSkip = static_cast<int>(arg);
        } else if (word == "u" && hasArg) {
            std::string t;
            // The number is a signed 16-bit value: -3913 stands for 65536 - 3913 = 61623 (U+F0B7).
            AppendUtf8(t, static_cast<unsigned>(arg < 0 ? arg + 65536 : arg));
            add(t);
            pendingSkip = st.ucSkip;
        } else if (word == "emdash") {
            add("\u2014");
        } else if (word == "endash") {
            add("\u2013");
        } else if (word == "bullet") {
            add("\u2022");
        } else if (word == "lquote") {
            add("\u2018");
        } else if (word == "rquote") {
            add("\u2019");
        } else if (word == "ldblquote") {
            add("\u201c");
        } else if (word == "rdblquote") {
            add("\u201d");
        }
    }
    // Text after the last \par still makes a paragraph; an empty rest adds none.
    if (!para.empty())
        doc.paragraphs.push_back(std::move(para));
    return doc;
}

std::vector<std::string> RtfLines(const RtfDocument& doc)
{
    std::vector<std::string> out;
    for (const auto& p : doc.paragraphs) {
        std::string line;
        for (const auto& r : p)
            line += r.text;
        // An empty paragraph gives an empty string, so line n is paragraph n.
        out.push_back(std::move(line));
    }
    return out;
}

} // namespace platform
