// Build-time tool: writes the program's help document (Hilfe/QXHelp.pdf) as a
// PDF through the printer layer. Usage: tirvo_helpdoc <output.pdf>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QTextDocument>

#include "HelpFiles.h"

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

<h2>Erste Schritte</h2>
<p>Die Men&uuml;leiste ist beim Start ausgeblendet: <b>Esc</b> zeigt sie (und blendet sie wieder aus).
Die Symbolleiste darunter bietet die meisten Befehle der Men&uuml;s unter denselben Namen. Jedes Men&uuml;
und jedes Fenster beschreibt das Handbuch <b>@MANUAL@</b> im Programmordner (neben dieser Hilfe, auf
Englisch) unter seinem Namen als &Uuml;berschrift (etwa
&bdquo;Zahlenauswahl&ldquo;, &bdquo;Eurozahlen-Editor&ldquo;, &bdquo;Spielscheinnummern-Editor&ldquo;,
&bdquo;Spielschein&ldquo;).</p>
<ol>
<li><b>Spielschein w&auml;hlen.</b> Beim ersten Start erzeugt das Programm seine gro&szlig;en Dateien
(eine Meldung sagt es: OK klicken). Danach fragen die Optionen nach dem Spielschein: w&auml;hlen Sie Ihr
Land unter &bdquo;Spielschein-Land&ldquo; und klicken Sie auf &bdquo;Speichern&ldquo;. Das Programm erzeugt
nun die Filterwerte f&uuml;r diesen Spielschein (die Statusleiste z&auml;hlt bis &bdquo;FERTIG, alle 2.118.760
Filterflags wurden erzeugt.&ldquo;) und startet damit neu. Vorher fragt es &bdquo;M&ouml;chten Sie die
Gr&ouml;&szlig;e und Position des Fensters speichern?&ldquo;: &bdquo;Ja&ldquo; beh&auml;lt das Fenster f&uuml;r
jeden sp&auml;teren Start dort, wo es steht, &bdquo;Nein&ldquo; l&auml;sst es den Bildschirm f&uuml;llen
(mit &bdquo;Bitte zuk&uuml;nftig nicht erneut nachfragen&ldquo; kommt die Frage nicht wieder). Der Spielschein bestimmt die Lotterie: &bdquo;&Ouml;sterreich&ldquo; und &bdquo;Schweiz -
SWISSLOS&ldquo; spielen EuroMillions, alle anderen Eurojackpot. Mit dem Spielschein kommen seine
Tippfelder; die Druckpositionen (in 1/100 mm) brauchen Sie erst zum Bedrucken echter Spielscheine.
Sp&auml;ter: Extras &rarr; &bdquo;Optionen&ldquo;.</li>
<li><b>Ziehungen holen.</b> Alle Auswertungen, Filter und Gewinne brauchen die Ziehungen. Sie stehen in
einer Textdatei direkt im Programmordner: <b>QXZQ2.TXT</b> (Eurojackpot) oder <b>RZZQ.TXT</b>
(EuroMillions), eine Zeile je Ziehung, die &auml;lteste zuerst, Felder durch &bdquo;;&ldquo; getrennt:
Ziehungsnummer; Datum (TT.MM.JJJJ); die f&uuml;nf Zahlen und die zwei Eurozahlen in Ziehungsfolge; dann
f&uuml;r jede Gewinnklasse (5+2, 5+1, 5+0, 4+2, 4+1, 3+2, 4+0, 2+2, 3+1, 3+0, 1+2, 2+1, 2+0) die Zahl der
Gewinner und die Quote in Euro (1.234.567,80), zum Beispiel<br>
<tt>1;09.10.2020;01;11;17;23;29;01;08;1;85.313.095,92;...</tt><br>
Legen Sie eine solche Datei in den Programmordner und &ouml;ffnen Sie die Ziehungsansicht (Men&uuml;
&bdquo;Ziehungen&ldquo;). Ohne Datei zeigt die Ansicht eine leere Zeile f&uuml;r die erste Ziehung,
mit dem heutigen Datum: tippen Sie die Zahlen ein, oder dr&uuml;cken Sie <b>F8</b> (oder Strg allein),
f&uuml;gen Sie die Ergebnisseite der Lotterie mit Strg+V ein und klicken Sie auf &bdquo;Einf&uuml;gen&ldquo;
(&bdquo;Abbrechen&ldquo; oder Esc schlie&szlig;t das Feld). &bdquo;Ziehung hinzuf&uuml;gen&ldquo; speichert
die getippte Zeile und legt die n&auml;chste an; &bdquo;Schlie&szlig;en&ldquo; speichert eine vollst&auml;ndige
Zeile und schlie&szlig;t die Ansicht. &bdquo;DOWNLOAD&ldquo; l&auml;dt beide Dateien von der Adresse, die in
<b>INI/TIRVO2022.ini</b> unter <b>[TRANSFER]</b> <b>DownloadAdresse</b> steht.</li>
<li><b>Eine neue Tippliste.</b> Datei &rarr; &bdquo;Neu&ldquo; (Strg+N) schl&auml;gt einen Namen vor (etwa
<b>Tipps_2026-12-15_1323.qxt</b>) und &ouml;ffnet die
Zahlenauswahl: Zahlen anklicken (ein Rechtsklick macht bis zu vier davon zu Bankzahlen). Ab f&uuml;nf
Zahlen stehen das Vollsystem und die passenden Systeme bereit; &bdquo;Erzeugen&ldquo; schreibt die Reihen
in die Liste, &bdquo;Zufallstipps&ldquo; zuf&auml;llige Reihen.<br>
Die Zahlenauswahl schreibt nur die f&uuml;nf Zahlen: Eurozahlen 00 und Spielscheinnummer 0000000 lassen
sich nicht spielen. Geben Sie den Reihen beides, bevor Sie auswerten oder drucken:
Bearbeiten &rarr; &bdquo;Eurozahlen-Editor&ldquo; (oder Rechtsklick auf den Kopf &euro;1 oder &euro;2):
die gespielten Eurozahlen ankreuzen (zwei gehen in jede Reihe, &bdquo;direkt&ldquo;; bei mehr
&bdquo;zuf&auml;llig&ldquo; oder &bdquo;fortlaufend&ldquo;), &bdquo;Einsetzen&ldquo;, &bdquo;Schlie&szlig;en&ldquo;.
Bearbeiten &rarr; &bdquo;Spielscheinnummern-Editor&ldquo; (oder Linksklick auf den Kopf ScheinNr):
&bdquo;Nummern per Zufall&ldquo; und &bdquo;Speichern&ldquo;.
Eine K&uuml;rzung (Schritt 4) gibt den Scheinen neue Spielscheinnummern: eigene Nummern danach eintragen.</li>
<li><b>Ein Filter.</b> Filter &rarr; &bdquo;F01 - gro&szlig;e/kleine Zahlen&ldquo; bis &bdquo;F15 - ID-Endziffer&ldquo; zeigen je Filterwert, wie oft er in
den Ziehungen vorkam und wie oft er zu erwarten ist. Das Filter-Makro legt fest, welche Werte bleiben:
in der Symbolleiste der Pfeil neben &bdquo;Makro&ldquo;, dann &bdquo;Makro-Editor&ldquo; (oder bei gezeigter Men&uuml;leiste, Esc: Filter &rarr; &bdquo;Filter-Makro Editor&ldquo;), Filter ankreuzen und Werte w&auml;hlen (oder &bdquo;Makro
berechnen&ldquo;), &bdquo;Speichern&ldquo; als <b>MAIN.mak</b>. Ein Klick auf den Kopf einer Filterspalte
wendet den Filter an (ein zweiter nimmt ihn zur&uuml;ck), &bdquo;Makro&ldquo; in der Symbolleiste alle
Filter des Makros. Rechts stehen die Reihen nach der Zahl bestandener Filter: die Zahlen ankreuzen, deren
Reihen bleiben sollen, dann &bdquo;Tippliste k&uuml;rzen&ldquo;. Die Liste wird vorher gesichert; derselbe
Knopf hei&szlig;t danach &bdquo;RESET&ldquo; und holt die letzte Sicherung zur&uuml;ck, solange sie besteht: die
n&auml;chste K&uuml;rzung oder ein Zusatzfilter legt eine neue an, am Programmende wird sie gel&ouml;scht.
Die behaltenen Reihen behalten Zahlen und Eurozahlen, kommen aber auf andere Scheine: jeder Schein der
gek&uuml;rzten Liste erh&auml;lt sofort eine neue Spielscheinnummer (RESET holt die alten zur&uuml;ck).</li>
<li><b>Eine Auswertung.</b> Gewinne &rarr; &bdquo;Gewinne&ldquo;: Ziehungen von&ndash;bis w&auml;hlen und
&bdquo;Gewinne&ldquo; klicken; jede Reihe mit ihren Gewinnen je Klasse und die Summen, &bdquo;Drucken&ldquo;
schreibt einen HTML-Bericht. &bdquo;Trefferbilanz&ldquo; stellt Treffer und Gewinne den Eins&auml;tzen
gegen&uuml;ber.</li>
<li><b>Spielscheine drucken.</b> Men&uuml; &bdquo;Spielschein&ldquo; zeigt die Scheine der Liste, jedes
Tippfeld mit seinen f&uuml;nf Zahlen und zwei Eurozahlen, dar&uuml;ber die Spielscheinnummer;
&bdquo;Drucken&ldquo; druckt einen Bereich &uuml;ber den Druckerdialog,
&bdquo;PDF&ldquo; schreibt alle so, wie die Vorschau sie zeigt, in eine PDF-Datei (auch ohne Druckpositionen).
Auf echten Scheinen sitzen die Kreuze dort, wo die Druckpositionen der Optionen sie
hinsetzen: vorher einen &bdquo;Probedruck&ldquo; machen.</li>
</ol>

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
<li><b>DLL</b>: die Sprach- und Bildbibliotheken; <b>Hilfe</b>: dieses Dokument und das Handbuch.</li>
<li><b>PROGRAMMSTART.LOG</b>: das Protokoll des letzten Starts; <b>LADEFEHLER.LOG</b>: das
Ergebnis der Pr&uuml;fung der Laufzeitbibliotheken (Qt 6, libcurl) bei jedem Start.</li>
</ul>
<p>Werte, die unter Windows in der Registrierung standen (Datenordner, zuletzt
ge&ouml;ffnete Dateien), liegen in <b>~/.config/TIRVO2022/registry.ini</b> oder in der Datei,
die <b>TIRVO_REGISTRY</b> nennt.</p>

<h2>Die Men&uuml;s</h2>
<p>Die Men&uuml;leiste wird mit <b>Esc</b> ein- und ausgeblendet; die Symbolleiste bietet die
meisten ihrer Befehle unter denselben Namen (welche, sagt das Handbuch unter &bdquo;The main window&ldquo;).</p>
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
RESET, das die letzte Sicherung zur&uuml;ckholt.</li>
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
    doc.setHtml(QString::fromUtf8(kHelpHtml).replace("@MANUAL@", helpfiles::kManual));
    doc.print(&printer);
    return printer.printerState() == QPrinter::Error ? 1 : 0;
}
