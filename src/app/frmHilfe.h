#pragma once
// The help window: the German help, shown inside the program at once and
// opened at the section of the window F1 was pressed in; the help document
// (PDF, printed from the same text) is offered from it and handed to the
// desktop without waiting.
#include "platform/ui/Form.h"

#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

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
    void noViewer();

    std::string text_;
    std::string document_;
    std::string section_;
    QTextBrowser* txtHilfe = nullptr;
    QPushButton* cmdPdf = nullptr;
    QPushButton* cmdSchliessen = nullptr;
    QLabel* lblHinweis = nullptr;
    QTimer* viewerWatch_ = nullptr;
    int asking_ = 0;  // the question whether the desktop has a PDF viewer
    int viewer_ = 0;  // the desktop's open request under way
};

// The menu's "Hilfe": the help at the section of that window (none: the
// beginning).
void ShowHilfe(const QWidget* from = nullptr);
// F1 in any window of the program opens the help at that window's section.
void InstallHelpKey();
