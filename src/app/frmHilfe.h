#pragma once
// The help window: the German help, shown inside the program at once and
// opened at the section of the window F1 was pressed in; the help document
// (PDF, printed from the same text) is offered from it: the desktop's viewer
// looked up beside the window and started without waiting for it.
#include "platform/ui/Form.h"

#include <memory>
#include <string>
#include <string_view>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;
namespace platform::shell {
class ProgramLookup;
}

class frmHilfe : public ui::Form {
public:
    // the help text and the document below the program folder; `section` is
    // the heading it opens at (none: the beginning)
    frmHilfe(const std::string& text, const std::string& document, const std::string& section = {},
             QWidget* parent = nullptr);
    ~frmHilfe() override;

    // Scrolls the heading whose anchor that is to the top; false when the
    // help has no such heading.
    bool GoTo(const std::string& anchor);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void openDocument();
    void watchViewer();
    void followLink(const QUrl& link);
    void noViewer(const std::string& why);

    std::string text_;
    std::string document_;
    std::string section_;
    QTextBrowser* txtHilfe = nullptr;
    QPushButton* cmdPdf = nullptr;
    QPushButton* cmdSchliessen = nullptr;
    QLabel* lblHinweis = nullptr;
    QTimer* viewerWatch_ = nullptr;
    // the desktop's PDF viewer looked up while the window answers
    std::unique_ptr<platform::shell::ProgramLookup> lookup_;
};

// The menu's "Hilfe": the help at the section of that window (none: the
// beginning), or of its part `view` (an object name) shown now.
void ShowHilfe(const QWidget* from = nullptr, std::string_view view = {});
// F1 in any window of the program opens the help at that window's section.
void InstallHelpKey();
