#include "app/frmHilfe.h"

#include "app/HelpManual.h"
#include "app/helpdoc/HelpFiles.h"
#include "platform/Paths.h"
#include "platform/shell.h"
#include "platform/ui/ToolHost.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

frmHilfe::frmHilfe(const std::string& manual, const std::string& document, QWidget* parent)
    : ui::Form(parent), document_(document)
{
    setObjectName("frmHilfe");
    setWindowTitle("Hilfe");
    auto* top = new QVBoxLayout(this);
    txtHilfe = new QTextBrowser;
    txtHilfe->setObjectName("txtHilfe");
    // links lead inside the manual; nothing from the file starts a program
    txtHilfe->setOpenLinks(false);
    top->addWidget(txtHilfe, 1);
    lblHinweis = new QLabel;
    lblHinweis->setObjectName("lblHinweis");
    lblHinweis->setWordWrap(true);
    lblHinweis->hide();
    top->addWidget(lblHinweis);
    auto* buttons = new QHBoxLayout;
    cmdPdf = new QPushButton("Hilfe als PDF öffnen");
    cmdPdf->setObjectName("cmdPdf");
    cmdSchliessen = new QPushButton("Schließen");
    cmdSchliessen->setObjectName("cmdSchliessen");
    buttons->addWidget(cmdPdf);
    buttons->addStretch(1);
    buttons->addWidget(cmdSchliessen);
    top->addLayout(buttons);
    resize(900, 700);

    const helpfiles::Manual m = helpfiles::ReadManual(manual);
    if (m.error.empty())
        txtHilfe->setMarkdown(QString::fromStdString(m.text));
    else
        txtHilfe->setPlainText(QString::fromStdString(m.error + "\n\nDie Hilfe als PDF: " + document));
    std::error_code ec;
    cmdPdf->setEnabled(std::filesystem::is_regular_file(document, ec));

    viewerWatch_ = new QTimer(this);
    viewerWatch_->setInterval(100);
    connect(viewerWatch_, &QTimer::timeout, this, [this] { watchViewer(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { openDocument(); });
    connect(cmdSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(txtHilfe, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
}

void frmHilfe::openDocument()
{
    if (viewerWatch_->isActive())
        return;
    lblHinweis->setText("Der PDF-Betrachter wird gestartet …");
    lblHinweis->show();
    viewer_ = platform::shell::OpenWatched(document_);
    viewerWatch_->start();
    watchViewer();
}

// xdg-open ends at once when it hands the file on, after a while when no
// program takes it; the window keeps answering meanwhile
void frmHilfe::watchViewer()
{
    int code = 0;
    if (!platform::shell::Ended(viewer_, &code))
        return;
    viewerWatch_->stop();
    if (code == 0) {
        lblHinweis->clear();
        lblHinweis->hide();
    }
    else
        lblHinweis->setText(QString::fromStdString("Kein Programm zeigt PDF-Dateien an. Die Hilfe als PDF liegt hier: " +
                                                   document_));
}

void frmHilfe::followLink(const QUrl& link)
{
    const std::string anchor = link.fragment().toStdString();
    if (anchor.empty() || !link.path().isEmpty())
        return;
    for (QTextBlock b = txtHilfe->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() > 0 && helpfiles::HeadingAnchor(b.text().toStdString()) == anchor) {
            QTextCursor at(b);
            txtHilfe->setTextCursor(at);
            txtHilfe->ensureCursorVisible();
            return;
        }
    }
}

void ShowHilfe()
{
    frmHilfe form(platform::ProgPath(helpfiles::kManual), platform::ProgPath(helpfiles::kDocument));
    ui::ToolHost::showModal(form);
}
