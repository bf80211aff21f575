#pragma once
// The help text as the help window shows it and the help document prints it:
// one Markdown text, read into a text document one way for both.
#include <QString>
#include <QTextDocument>

namespace helpfiles {

inline void Render(QTextDocument& doc, const QString& markdown)
{
    doc.setMarkdown(markdown, QTextDocument::MarkdownDialectGitHub);
}

} // namespace helpfiles
