#pragma once
// A read-only, scrollable view of a text file of any size: the lines are
// indexed once and only the visible ones are read and drawn.
#include "platform/LineIndex.h"
#include "platform/ui/Scriptable.h"

#include <QAbstractScrollArea>
#include <QFont>
#include <string>

namespace ui {

class TextFileView : public QAbstractScrollArea, public Scriptable {
public:
    explicit TextFileView(QWidget* parent = nullptr);
    // Shows the file; false with a reason when it cannot be read (the view
    // then keeps what it showed).
    bool Load(const std::string& path, std::string* error = nullptr);
    void Clear();
    const platform::LineIndex& Lines() const { return lines_; }
    const std::string& Path() const { return path_; }
    void SetFont(const QFont& font);
    // The first line shown.
    int TopLine() const;
    void ScrollToLine(int line);

    // test scripts: dump writes the file's lines
    std::optional<QStringList> ScriptDump() override;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void updateScrollBars();
    int lineHeight() const;
    platform::LineIndex lines_;
    std::string path_;
};

} // namespace ui
