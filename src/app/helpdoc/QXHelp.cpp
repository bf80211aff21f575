// Build-time tool: prints the help text into the program's help document
// (Hilfe/QXHelp.pdf) through the printer layer, so the document says what the
// help window shows. Usage: tirvo_helpdoc <help.md> <output.pdf>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

#include "HelpText.h"

#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <help.md> <output.pdf>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], argv[1]);
        return 1;
    }
    const QString text = QString::fromUtf8(source.readAll());
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[2]));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
    printer.setDocName("TIRVO2022 - Hilfe");
    printer.setCreator("TIRVO2022");

    QTextDocument doc;
    doc.setDefaultFont(QFont("Sans Serif", 10));
    helpfiles::Render(doc, text);
    doc.print(&printer);
    return printer.printerState() == QPrinter::Error ? 1 : 0;
}
