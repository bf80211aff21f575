#pragma once
// The help window: the manual, shown inside the program at once; the help
// document (PDF) is offered from it and handed to the desktop without waiting.
#include "platform/ui/Form.h"

#include <string>

class QLabel;
class QPushButton;
class QTextBrowser;
class QTimer;

class frmHilfe : public ui::Form {
public:
    // the manual and the document below the program folder
    frmHilfe(const std::string& manual, const std::string& document, QWidget* parent = nullptr);

private:
    void openDocument();
    void watchViewer();
    void followLink(const QUrl& link);

    std::string document_;
    QTextBrowser* txtHilfe = nullptr;
    QPushButton* cmdPdf = nullptr;
    QPushButton* cmdSchliessen = nullptr;
    QLabel* lblHinweis = nullptr;
    QTimer* viewerWatch_ = nullptr;
    int viewer_ = 0;  // the desktop's open request under way
};

// F1 and the menu's "Hilfe"
void ShowHilfe();
