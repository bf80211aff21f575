// Build-time tool: writes the program's help document (Hilfe/QXHelp.pdf) as a
// PDF through the printer layer. Usage: tirvo_helpdoc <output.pdf>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

#include <cstdio>

namespace {

const char* const kHelpHtml = R"(
<h1>TIRVO2022 &ndash; Hilfe</h1>
<p>TIRVO2022 ist ein Werkzeug f&uuml;r Spieler von Eurojackpot und EuroMillions. Es f&uuml;hrt
die Ziehungen mit Gewinnquoten, erstellt Tipplisten aus den 2.118.760 m&ouml;glichen Reihen
(5 aus 50, jeweils mit zwei Eurozahlen und einer Spielscheinnummer), k&uuml;rzt sie mit
Filtern und Zusatzfiltern, erzeugt Tipps aus Systemen und wertet Ziehungen und Tipplisten
aus. Welche Lotterie gilt, richtet sich nach dem gew&auml;hlten Spielschein: die Spielscheine
&bdquo;&Ouml;sterreich&ldquo; und &bdquo;Schweiz - SWISSLOS&ldquo; spielen EuroMillions, alle anderen Eurojackpot.</p>

<h2>Wo die Dateien liegen</h2>
<p>Alle Daten liegen im Programmordner: im Ordner, den die Umgebungsvariable
<b>TIRVO_HOME</b> nennt, sonst in <b>~/.local/share/TIRVO2022</b>
(bzw. <b>$XDG_DATA_HOME/TIRVO2022</b>). Darin:</p>
<ul>
<li><b>INI</b>: die Einstellungen (<b>TIRVO2022.ini</b>) und die Spaltenbreiten und
Steuerelementwerte der Fenster (<b>Controls.ini</b>).</li>
<li><b>DAT</b>: die Grunddatei aller Reihen (<b>5aus50.da0</b> und ihre Arbeitskopie
<b>5aus50.dat</b>, die beim ersten Start erzeugt werden), die Ziehungsdatei und
<b>FILTER.DAT</b> mit den Filterwerten jeder Reihe.</li>
<li><b>QXZQ2.TXT</b> (Eurojackpot) und <b>RZZQ.TXT</b> (EuroMillions): die Ziehungen mit
Gewinnzahlen, Gewinnern und Quoten als Text.</li>
<li><b>Makro</b>: die Filter-Makros (<b>*.mak</b>, Vorgabe <b>MAIN.mak</b>).</li>
<li><b>Systeme</b>: die eigenen, Garantie-, Profi- und Diagonalsysteme, je Bankzahl in
einem Ordner <b>Bank0</b> bis <b>Bank4</b>. Mitgelieferte Systempakete werden beim Start
ohne Befehlszeile dort entpackt; das Protokoll steht in <b>EXPANDER.LOG</b>.</li>
<li>Ein Ordner je Spielschein mit dem Unterordner der Lotterie (zum Beispiel
<b>Bayern/QX5aus50_2aus12</b>): die Tipplisten (<b>*.qxt</b>) mit ihren Begleitdateien
(<b>*.ini</b>).</li>
<li><b>DLL</b>: die Sprach- und Bildbibliotheken; <b>Hilfe</b>: dieses Dokument.</li>
<li><b>PROGRAMMSTART.LOG</b>: das Protokoll des letzten Starts; <b>LADEFEHLER.LOG</b>: das
Ergebnis der Pr&uuml;fung der Laufzeitbibliotheken (Qt 6, libcurl) bei jedem Start.</li>
</ul>
<p>Werte, die unter Windows in der Registrierung standen (Datenordner, zuletzt
ge&ouml;ffnete Dateien), liegen in <b>~/.config/TIRVO2022/registry.ini</b> oder in der Datei,
die <b>TIRVO_REGISTRY</b> nennt.</p>

<h2>Die Men&uuml;s</h2>
<p>Die Men&uuml;leiste wird mit <b>Esc</b> ein- und ausgeblendet; die Symbolleiste bietet
dieselben Befehle.</p>
<ul>
<li><b>Datei</b>: Tippliste neu anlegen, &ouml;ffnen, l&ouml;schen, speichern und schlie&szlig;en,
Druckersetup, Drucken von Protokoll und Tippreihenliste, Import und Export von Tipplisten,
Systemen und Ziehungszahlen, die zuletzt ge&ouml;ffneten Tipplisten, Beenden.</li>
<li><b>Bearbeiten</b>: Ansicht aktualisieren, Zahlenauswahl, Garantieberechnung,
Filter-Makro-Editor, Tipp- und Systemeditor, Mehrfachreihen l&ouml;schen und weitere
Werkzeuge f&uuml;r die ge&ouml;ffnete Tippliste.</li>
<li><b>Filter</b>: die Filterdialoge F01 bis F15 und F30. Ein Klick auf den Kopf einer
Filterspalte der Tippliste wendet den Filter nach dem aktuellen Makro an oder nimmt ihn
zur&uuml;ck; in der Liste der Filtertreffer w&auml;hlt man die Reihen, die bleiben sollen, und
k&uuml;rzt die Tippliste darauf.</li>
<li><b>Zusatzfilter</b>: ZF01 bis ZF08, die nicht passende Reihen sofort l&ouml;schen, und
RESET, das die letzte K&uuml;rzung zur&uuml;cknimmt.</li>
<li><b>Analyse</b>: Auswertungen der Ziehungen und der Tipplisten.</li>
<li><b>Protokoll</b>, <b>Tippreihen</b>: zwischen dem Protokoll und den Reihen der
ge&ouml;ffneten Tippliste wechseln.</li>
<li><b>Spielschein</b>: die Tipps auf Spielscheine drucken.</li>
<li><b>Gewinne</b>: Tipplisten und Tippreihen mit Ziehungen vergleichen, Gewinne und
Trefferbilanz.</li>
<li><b>Ziehungen</b>: die Ziehungen mit Quoten anzeigen, eingeben und speichern.</li>
<li><b>Extras</b>: Sprache, Gr&ouml;&szlig;e der Symbolleiste und die Optionen f&uuml;r Spielschein
und Drucker.</li>
<li><b>?</b>: diese Hilfe, die Programminformation und das Update.</li>
</ul>

<h2>Update</h2>
<p>&bdquo;Update&ldquo; startet das mitinstallierte Programm <b>update.exe</b>. Fehlt es, kann
es von der Adresse geladen werden, die in der Einstellungsdatei unter <b>[TRANSFER]</b>
<b>UpdateAdresse</b> steht.</p>
)";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output.pdf>\n", argv[0]);
        return 2;
    }
    QGuiApplication app(argc, argv);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromLocal8Bit(argv[1]));
    printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                      QPageLayout::Millimeter));
    printer.setDocName("TIRVO2022 - Hilfe");
    printer.setCreator("TIRVO2022");

    QTextDocument doc;
    doc.setDefaultFont(QFont("Sans Serif", 10));
    doc.setHtml(QString::fromUtf8(kHelpHtml));
    doc.print(&printer);
    return printer.printerState() == QPrinter::Error ? 1 : 0;
}
