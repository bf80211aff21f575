/*
 * Converts RTF to simple HTML, run by run, and shows it in a text browser. LoadFile reads the
 * bytes and passes them to SetRtf, which shows the input as plain text when the reader cannot
 * parse it.
 */
#include "platform/ui/RichTextBox.h"

#include "platform/RtfReader.h"
#include "platform/TextFile.h"

namespace ui {

RichTextBox::RichTextBox(QWidget* parent) : QTextBrowser(parent)
{
    setReadOnly(true);
    setOpenLinks(false);
}

bool RichTextBox::LoadFile(const std::string& path, const platform::ReadBound& bound)
{
    auto bytes = platform::ReadBounded(path, bound);
    if (!bytes)
        return false;
    SetRtf(*bytes);
    return true;
}

void RichTextBox::SetRtf(const std::string& rtf)
{
    const platform::RtfDocument doc = platform::ReadRtf(rtf);
    if (!doc.ok) {
        setPlainText(QString::fromStdString(platform::ToUtf8Lines(rtf)));
        return;
    }
    QString html = "<html><body>";
    for (const auto& p : doc.paragraphs) {
        html += "<p style=\"margin:0\">";
        for (const auto& r : p) {
            // Escaped before tabs are replaced, or the ampersands of the inserted spaces would be
            // escaped too.
            QString t = QString::fromStdString(r.text).toHtmlEscaped().replace('\t', "&nbsp;&nbsp;&nbsp;&nbsp;");
            if (r.bold)
                t = "<b>" + t + "</b>";
            if (r.italic)
                t = "<i>" + t + "</i>";
            if (r.underline)
                t = "<u>" + t + "</u>";
            html += t;
        }
        // A paragraph without runs gets a space that does not collapse, so the blank line keeps
        // its height.
        if (p.empty())
            html += "&nbsp;";
        html += "</p>";
    }
    setHtml(html + "</body></html>");
}

std::optional<QStringList> RichTextBox::ScriptDump()
{
    return toPlainText().split('\n');
}

} // namespace ui
