#pragma once
// Read-only rich-text box: shows a rich-text (RTF) file with its bold,
// italic and underlined runs.
#include "platform/ui/Scriptable.h"

#include <QTextBrowser>
#include <string>

namespace ui {

class RichTextBox : public QTextBrowser, public Scriptable {
public:
    explicit RichTextBox(QWidget* parent = nullptr);
    // False (the box unchanged) when the file cannot be read.
    // The file's text within the bound of its kind.
    bool LoadFile(const std::string& path, const platform::ReadBound& bound);
    void SetRtf(const std::string& rtf);

    // test scripts: dump gives the paragraphs, one line each
    std::optional<QStringList> ScriptDump() override;
};

} // namespace ui
