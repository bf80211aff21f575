#include "app/frmHilfe.h"
#include "platform/FileAt.h"

#include "app/HelpManual.h"
#include "app/helpdoc/HelpFiles.h"
#include "app/helpdoc/HelpText.h"
#include "core/modSevMsgbox.h"
#include "platform/Paths.h"
#include "platform/shell.h"
#include "platform/ui/ToolHost.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include <filesystem>

frmHilfe::frmHilfe(const std::string& text, const std::string& document, const std::string& section, QWidget* parent)
    : ui::Form(parent), text_(text), document_(document), section_(section)
{
    setObjectName("frmHilfe");
    setWindowTitle("Hilfe");
    auto* top = new QVBoxLayout(this);
    txtHilfe = new QTextBrowser;
    txtHilfe->setObjectName("txtHilfe");
    // links lead inside the help; nothing from the file starts a program
    txtHilfe->setOpenLinks(false);
    top->addWidget(txtHilfe, 1);
    lblHinweis = new QLabel;
    lblHinweis->setObjectName("lblHinweis");
    lblHinweis->setWordWrap(true);
    lblHinweis->setTextInteractionFlags(Qt::TextSelectableByMouse);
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

    const helpfiles::Manual m = helpfiles::ReadManual(text);
    if (m.error.empty()) {
        helpfiles::Render(*txtHilfe->document(), QString::fromStdString(m.text));
        txtHilfe->moveCursor(QTextCursor::Start);
    } else {
        txtHilfe->setPlainText(QString::fromStdString(m.error + "\n\nDie Hilfe als PDF: " + document));
        // the window's text alone would leave a user who looked for help
        // with no word why: one box with the reason
        modSevMsgbox::ShowMsgBox(m.error, modSevMsgbox::vbExclamation, "Hilfe");
    }
    if (!section_.empty() && GoTo(helpfiles::HeadingAnchor(section_)))
        setWindowTitle(QString::fromStdString("Hilfe - " + section_));
    else
        section_.clear();
    cmdPdf->setEnabled(platform::WhatLiesAt(document).kind == platform::FileKind::Regular);

    viewerWatch_ = new QTimer(this);
    viewerWatch_->setInterval(20);
    connect(viewerWatch_, &QTimer::timeout, this, [this] { watchViewer(); });
    connect(cmdPdf, &QPushButton::clicked, this, [this] { openDocument(); });
    connect(cmdSchliessen, &QPushButton::clicked, this, [this] { close(); });
    connect(txtHilfe, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { followLink(link); });
}

// a lookup still under way ends in a few milliseconds; a viewer started runs
// on alone
frmHilfe::~frmHilfe() = default;

void frmHilfe::showEvent(QShowEvent* e)
{
    ui::Form::showEvent(e);
    if (section_.empty())
        return;
    // once the window has its width the heading's place is final
    GoTo(helpfiles::HeadingAnchor(section_));
    QTimer::singleShot(0, this, [this] { GoTo(helpfiles::HeadingAnchor(section_)); });
}

bool frmHilfe::GoTo(const std::string& anchor)
{
    for (QTextBlock b = txtHilfe->document()->begin(); b.isValid(); b = b.next()) {
        if (b.blockFormat().headingLevel() == 0 || helpfiles::HeadingAnchor(b.text().toStdString()) != anchor)
            continue;
        txtHilfe->setTextCursor(QTextCursor(b));
        const QRectF at = txtHilfe->document()->documentLayout()->blockBoundingRect(b);
        txtHilfe->verticalScrollBar()->setValue(static_cast<int>(at.top()));
        return true;
    }
    return false;
}

// The desktop's viewer is looked up beside the window (xdg-mime may search
// for seconds, xdg-open waits for the viewer to close) and started on its
// own; the note says what became of it, true while it runs and after.
void frmHilfe::openDocument()
{
    if (lookup_)
        return;
    lblHinweis->setText("Der PDF-Betrachter wird gestartet …");
    lblHinweis->show();
    lookup_ = std::make_unique<platform::shell::ProgramLookup>("application/pdf");
    viewerWatch_->start();
    watchViewer();
}

void frmHilfe::watchViewer()
{
    if (!lookup_ || !lookup_->Ready())
        return;
    viewerWatch_->stop();
    const std::optional<platform::shell::Program> viewer = lookup_->Take();
    lookup_.reset();
    if (!viewer) {
        noViewer("Kein Programm zeigt PDF-Dateien an.");
        return;
    }
    const std::string name = viewer->name.empty() ? std::string() : "„" + viewer->name + "“";
    if (!platform::shell::OpenWith(*viewer, document_)) {
        noViewer((name.empty() ? "Der PDF-Betrachter" : name) + " ließ sich nicht starten.");
        return;
    }
    lblHinweis->setText(
        QString::fromStdString("Die Hilfe als PDF wurde an " + (name.empty() ? "den PDF-Betrachter" : name) + " übergeben."));
}

void frmHilfe::noViewer(const std::string& why)
{
    lblHinweis->setText(QString::fromStdString(why + " Die Hilfe als PDF liegt hier: " + document_));
    lblHinweis->show();
}

// A link to a heading scrolls there; a link to a file or an address opens
// nothing: the window says where it lies.
void frmHilfe::followLink(const QUrl& link)
{
    if (link.path().isEmpty() && link.scheme().isEmpty()) {
        GoTo(link.fragment().toStdString());
        return;
    }
    std::string where = link.toString().toStdString();
    if (link.scheme().isEmpty() || link.isLocalFile()) {
        const std::string path = link.isLocalFile() ? link.toLocalFile().toStdString() : link.path().toStdString();
        where = path.starts_with('/') ? path
                                      : (std::filesystem::path(text_).parent_path() / path).lexically_normal().string();
        lblHinweis->setText(QString::fromStdString("Diese Datei liegt hier: " + where));
    } else
        lblHinweis->setText(QString::fromStdString("Diese Seite liegt hier: " + where));
    lblHinweis->show();
}

void ShowHilfe(const QWidget* from, std::string_view view)
{
    std::string section = helpfiles::SectionOf(view);
    for (const QWidget* w = from ? from->window() : nullptr; w && section.empty();
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        section = helpfiles::SectionOf(w->objectName().toStdString());
    frmHilfe form(platform::ProgPath(helpfiles::kText), platform::ProgPath(helpfiles::kDocument), section);
    ui::ToolHost::showModal(form);
}

namespace {

// Sees every key of the program before its windows: F1 opens the help at the
// window it was pressed in. The main window keeps its own F1 (its menu item,
// which is off while a run holds the window).
class HelpKey : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress || static_cast<QKeyEvent*>(e)->key() != Qt::Key_F1 ||
            (static_cast<QKeyEvent*>(e)->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w->window()->objectName() == "frmMain")
            return false;
        QWidget* window = w->window();
        if (dynamic_cast<frmHilfe*>(window))
            return true;
        // a run holding the window goes on undisturbed
        if (auto* form = qobject_cast<ui::Form*>(window); form && form->IsBusy())
            return true;
        ShowHilfe(window);
        return true;
    }
};

} // namespace

void InstallHelpKey()
{
    static QPointer<HelpKey> installed;
    if (installed || !qApp)
        return;
    installed = new HelpKey(qApp);
    qApp->installEventFilter(installed);
}
