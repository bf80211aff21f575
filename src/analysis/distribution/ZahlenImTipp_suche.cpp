// The search panel of "Wahlzahl-Häufigkeit in der Tippliste": groups of rare
// or frequent numbers, the search of the list or its base tip, the extract
// named, joined to the list or cut from it. The work is modWZSuche's.
#include "analysis/distribution/ZahlenImTipp.h"
#include "platform/FileAt.h"
#include "platform/ui/QtText.h"

#include "analysis/distribution/modWZSuche.h"
#include "core/FileErrorBox.h"
#include "core/Globals.h"
#include "core/SaveOnName.h"
#include "core/TipListStream.h"
#include "core/TipListSides.h"
#include "platform/MoveFile.h"
#include "tiplist/Document.h"
#include "tiplist/Entries.h"
#include "tiplist/SaveList.h"
#include "core/ModTools_progress.h"
#include "core/VbRuntime.h"
#include "core/modSevMsgbox.h"
#include "platform/ui/KeyFilter.h"
#include "platform/Twips.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/MenuButton.h"
#include "platform/ui/Menus.h"
#include "platform/ui/ProgressBar.h"
#include "platform/ui/TwipsRect.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>

#include <filesystem>
#include <sys/stat.h>

namespace analysis {

namespace {
using ui::u;

namespace ms = modSevMsgbox;
using ui::TwipsRect;

QLabel* beschriftung(QWidget* parent, const char* name, const char* text, const QRect& r)
{
    auto* l = new QLabel(u(text), parent);
    l->setObjectName(name);
    l->setGeometry(r);
    return l;
}

// tipTitel is dereferenced, so it must not be null. An empty title means a field without a balloon
// tip, and tipText is then ignored.
QLineEdit* feld(QWidget* parent, const QString& name, const QString& text, const QRect& r, const char* tipTitel,
                const char* tipText)
{
    auto* t = new QLineEdit(text, parent);
    t->setObjectName(name);
    t->setGeometry(r);
    if (*tipTitel)
        ui::SetBalloonTip(t, u(tipTitel), u(tipText), 1);
    return t;
}

QToolButton* feldKnopf(QWidget* parent, const QString& name, const QRect& r)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText("...");
    b->setGeometry(r);
    return b;
}

// Strips every trailing slash or backslash, so "lists//" becomes "lists". A folder that consists
// of separators alone comes back empty.
std::string ordnerOhneTrenner()
{
    std::string o = gTipplistenOrdner;
    while (!o.empty() && (o.back() == '/' || o.back() == '\\'))
        o.pop_back();
    return o;
}

} // namespace

// Builds the panel hidden, with all its controls as Qt children of picSeek, so they are destroyed
// with it and the member pointers own nothing. Positions are in twips relative to the panel. It
// has to run before any other method here, since they use these controls without a null test.
void ZahlenImTipp::baueSuchePanel()
{
    auto* panel = new QFrame(this);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setAutoFillBackground(true);
    picSeek = panel;
    picSeek->setObjectName("picSeek");
    picSeek->resize(Twips::ToPixels(8400), Twips::ToPixels(3300));
    picSeek->hide();
    picSeek->installEventFilter(this);
    // Without tracking, Qt reports moves only while a button is down. MoveControl needs the moves
    // before the press as well, to know where the panel was gripped.
    picSeek->setMouseTracking(true);

    beschriftung(picSeek, "Label1", "Tippreihen nach WZ-Gruppen durchsuchen und speichern", TwipsRect(120, 60, 8100, 240));

    beschriftung(picSeek, "lblWZMax", " Wahlzahlen-Grenze", TwipsRect(120, 360, 1500, 240));
    txtWZMax = feld(picSeek, "txtWZMax", "", TwipsRect(120, 600, 1500, 315), "Wahlzahl-Grenze",
                    "Maximale Häftigkeit angeben und WZ oben oder WZ unten klicken.");
    beschriftung(picSeek, "lblTREFFER", " Treffer", TwipsRect(120, 1000, 1500, 240));
    txtTREFFER = feld(picSeek, "txtTREFFER", "5", TwipsRect(120, 1240, 600, 315), "Treffer",
                      "gültiger Eingabe-Bereich 1 bis 5");
    txtTREFFER->setMaxLength(1);
    // The validator stops other characters but not an empty field, which counts as unfinished
    // input. WZSuche reads the text as it stands, so an empty field reaches vb::Val.
    txtTREFFER->setValidator(new QRegularExpressionValidator(QRegularExpression("[1-5]"), txtTREFFER));
    lblErgebnis = beschriftung(picSeek, "lblErgebnis", "gefunden: ", TwipsRect(120, 1880, 1500, 240));

    const char* captions[2] = {" WZ unten", " WZ oben"};
    for (int i = 0; i < 2; ++i) {
        // The second row sits 640 twips lower: labels at 360 and 1000, fields at 600 and 1240.
        // That lines both rows up with the limit and hit fields in the left column.
        const int top = 360 + i * 640;
        lblWZ[static_cast<size_t>(i)] =
            beschriftung(picSeek, i == 0 ? "lblWZ(0)" : "lblWZ(1)", captions[i], TwipsRect(1740, top, 6000, 240));
        txtWZ[static_cast<size_t>(i)] = feld(picSeek, ui::ElementName("txtWZ", i), "", TwipsRect(1740, top + 240, 6120, 315),
                                             "Nach diesen Wahlzahlen wird gesucht.",
                                             "Wahlzahlen durch Leerzeichen getrennt eingeben.");
        QToolButton* k = feldKnopf(picSeek, ui::ElementName("txtWZButton", i), TwipsRect(7900, top + 240, 360, 315));
        connect(k, &QToolButton::clicked, this, [this, i] { BildeGruppe(i); });
        k->installEventFilter(this);   // any mouse button builds the group
    }
    beschriftung(picSeek, "lblTabu", " Tabu-WZ", TwipsRect(1740, 1640, 6000, 240));
    txtTabu = feld(picSeek, "txtTabu", "", TwipsRect(1740, 1880, 6120, 315), "Tabu-WZ",
                   "Wahlzahlen die im Suchergebnis nicht enthalten sein dürfen.");
    QToolButton* tabu = feldKnopf(picSeek, "txtTabuButton", TwipsRect(7900, 1880, 360, 315));
    connect(tabu, &QToolButton::clicked, this, [this] { TabuKnopf(1); });
    // The left button arrives through clicked as 1, any other button through eventFilter as 2.
    // TabuKnopf passes the difference on.
    tabu->installEventFilter(this);
    for (QLineEdit* t : {txtWZ[0], txtWZ[1], txtTabu})
        t->installEventFilter(this);
    // A count belongs to the group it was searched with, so it is wiped as soon as a group or the
    // limit changes. This also fires when BildeGruppe changes the fields from code.
    for (QLineEdit* t : {txtWZ[0], txtWZ[1], txtWZMax})
        connect(t, &QLineEdit::textChanged, this, [this] { lblErgebnis->setText("gefunden:"); });

    sevProgressBar2 = new ui::ProgressBar(picSeek);
    sevProgressBar2->setObjectName("sevProgressBar2");
    sevProgressBar2->setTextVisible(false);
    sevProgressBar2->setGeometry(TwipsRect(120, 2300, 8100, 120));
    sevProgressBar2->hide();
    // The bar's value doubles as its visibility: WZSuche sets 1 to show it and 0 to hide it again,
    // with no separate show or hide call.
    connect(sevProgressBar2, &QProgressBar::valueChanged, sevProgressBar2,
            [bar = sevProgressBar2](int v) { bar->setVisible(v > 0); });

    auto* basis = new ui::MenuButton(picSeek);
    basis->setObjectName(ui::ElementName("cmdButton", ui::col(ZahlenImTippButton::BasistippSuche)));
    basis->setText("&Basistipp-Suche");
    basis->AddItem("Original-Basistipp");
    basis->AddItem("Anderer Basistipp");
    basis->setEnabled(false);
    // Menu items count from 1 in the order of the AddItem calls above, so a new entry placed
    // before these would shift both cases.
    connect(basis, &ui::MenuButton::MenuClick, this, [this](int item, const QString&) {
        if (item == 1)
            WZSuche(OriginalBasistippPfad, WZGruppe);
        else if (item == 2)
            AndererBasistippWaehlen();
    });
    // resize leaves entries already present alone and fills new ones with null, so a slot that no
    // code has filled yet must not be dereferenced.
    cmdButton.resize(static_cast<size_t>(ZahlenImTippButton::Count), nullptr);
    ui::at(cmdButton, ZahlenImTippButton::BasistippSuche) = basis;
    struct K {
        ZahlenImTippButton index;
        const char* text;
    };
    // The table's order is the order on screen from left to right. The null text marks the place
    // of the menu button made above, which is only positioned in the loop.
    const K knoepfe[] = {
        {ZahlenImTippButton::TippSuche, "&Tipp-Suche"}, {ZahlenImTippButton::BasistippSuche, nullptr},
        {ZahlenImTippButton::Speichern, "&Speichern"},  {ZahlenImTippButton::Verbinden, "&Verbinden"},
        {ZahlenImTippButton::Kuerzen, "&Kürzen"},       {ZahlenImTippButton::SucheSchliessen, "Schli&eßen"}};
    // With 60 twips between buttons the left edges come to 120, 1430, 3090, 4400, 5710 and 7020.
    // The last button ends at 8270, inside the panel's 8400; another button would need a wider
    // panel.
    int left = 120;
    for (const K& k : knoepfe) {
        QPushButton* b = k.text ? new QPushButton(u(k.text), picSeek) : basis;
        const int w = k.text ? 1250 : 1600;
        b->setGeometry(TwipsRect(left, 2550, w, 435));
        // In a dialog an auto-default button would be pressed by Enter, so finishing an entry in
        // one of the fields could start an action.
        b->setAutoDefault(false);
        left += w + 60;
        // The menu button already has its name, its slot and its own MenuClick handler. Going on
        // here would also send its plain clicks to ButtonClick.
        if (!k.text)
            continue;
        b->setObjectName(ui::ElementName("cmdButton", ui::col(k.index)));
        ui::at(cmdButton, k.index) = b;
        const int i = ui::col(k.index);
        connect(b, &QPushButton::clicked, this, [this, i] { ButtonClick(i); });
    }
    ui::SetBalloonTip(ui::at(cmdButton, ZahlenImTippButton::Verbinden), "Verbinden",
                      u("die gefundenen Tippreihen werden dem angezeigten Tipp hinzugefügt."), 1);
    ui::at(cmdButton, ZahlenImTippButton::Verbinden)->setEnabled(false);
}

// One filter serves the panel, the three small buttons and the three number fields. True swallows
// the event, false lets the control go on with it, and whatever is not handled here goes to the
// base class.
bool ZahlenImTipp::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == picSeek && e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        MoveControl(picSeek, m->buttons(), m->position().toPoint());
        return false;
    }
    // While the panel is dragged the grip point stays fixed, so it is taken afresh when the button
    // is let go.
    if (watched == picSeek && e->type() == QEvent::MouseButtonRelease) {
        ziehPunkt_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        return false;
    }
    // Left releases are passed over because the buttons' clicked signal covers them; handling them
    // here too would run the action twice. The buttons are kept in no member, so they are
    // recognised by object name.
    if (e->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(e)->button() != Qt::LeftButton) {
        const QString n = watched->objectName();
        if (n == "txtTabuButton") {
            TabuKnopf(2);
            return true;
        }
        for (int i = 0; i < 2; ++i)
            if (n == ui::ElementName("txtWZButton", i)) {
                BildeGruppe(i);
                return true;
            }
    }
    // A key the filter rejects is swallowed before the line edit sees it. The cast holds because
    // watched has just been matched against the three line edits.
    if (e->type() == QEvent::KeyPress &&
        (watched == txtWZ[0] || watched == txtWZ[1] || watched == txtTabu) &&
        ui::DropFilteredKey(static_cast<QWidget*>(watched), e, 0, 9, 32))
        return true;
    return distribution::VerteilungsFenster::eventFilter(watched, e);
}

// pos is relative to the control itself. Gripped at (10,10) with the pointer now at (25,14), the
// control moves by (15,4), which puts the pointer back at (10,10) inside it. That is why
// ziehPunkt_ is not updated during the drag; doing so would make the panel jump.
void ZahlenImTipp::MoveControl(QWidget* control, Qt::MouseButtons buttons, const QPoint& pos)
{
    if (!(buttons & Qt::LeftButton)) {
        ziehPunkt_ = pos;
        return;
    }
    control->move(control->pos() + (pos - ziehPunkt_));
    control->raise();
}

// Both fields are emptied first, so at most one group is filled afterwards, and WZGruppe remembers
// which one for the base-tip search. Without a distribution the builder gets a null pointer
// instead of counts. Index 0 is the lower group, 1 the upper.
void ZahlenImTipp::BildeGruppe(int index)
{
    txtWZ[0]->clear();
    txtWZ[1]->clear();
    const auto g = modWZSuche::BildeGruppe(verteilung ? &verteilung->z.anzahl : nullptr,
                                           txtWZMax->text().toStdString(), index);
    txtWZ[static_cast<size_t>(index)]->setText(QString::fromStdString(g.text));
    lblWZ[static_cast<size_t>(index)]->setText(QString::fromStdString(modWZSuche::GruppenCaption(index, g.anzahl)));
    WZGruppe = index;
}

// The result replaces the whole field. The current text and both groups go in as input, so their
// contents at the moment of the click decide.
void ZahlenImTipp::TabuKnopf(int knopf)
{
    txtTabu->setText(QString::fromStdString(modWZSuche::TabuNachKnopf(
        knopf, txtTabu->text().toStdString(), txtWZ[0]->text().toStdString(), txtWZ[1]->text().toStdString())));
}

// The result is false only when the search itself ran and failed. An empty source, an open target
// list, a refused overwrite or a failed move to the trash return true, so a caller must not read
// true as "an extract exists". Group 1 searches with the upper field, any other value with the
// lower one.
bool ZahlenImTipp::WZSuche(const std::string& quelle, int gruppe, bool meldeFehler)
{
    if (vb::Trim(quelle).empty()) {
        ms::ShowMsgBox("Der Name vom Original-Basistipp konnte nicht ermittelt werden.\r\n"
                       "Bitte wählen Sie Anderer-Basistipp um die Suche zu starten.\r\nDie Suche wird abgebrochen.",
                       ms::vbOKOnly | ms::vbCritical, "Fehlender Dateiname");
        return true;
    }
    // the extract keeps its visible name, written through the save door: the
    // open list is never its target, a file there that this window did not
    // write is replaced only when the user says so (into the trash)
    const char* titel = "Tippreihen suchen";
    const std::string ziel = SaveOnName::Named(ordnerOhneTrenner(), "WZV.qxt", SaveOnName::kListe);
    const tiplist::Document& offen = tiplist::Document::Instance();
    if (offen.HasList() && (TipListSides::SameName(ziel, offen.Path()) || offen.IsOpenList(ziel))) {
        ms::ShowMsgBox("Die Tippliste\r\n" + ziel + "\r\nist die geöffnete Tippliste und wird nicht durch den Auszug "
                       "ersetzt.\r\nSchließen Sie sie im Hauptfenster oder geben Sie ihr einen anderen Namen.",
                       ms::vbOKOnly | ms::vbCritical, titel);
        return true;
    }
    SaveOnName::Target t = SaveOnName::Decide(ziel, SaveOnName::kListe);
    // The file counts as the window's own only if an earlier search here left a stamp, it is the
    // single file found under exactly this name, and its stamp is unchanged. If anything has
    // written to it since, MayWrite decides again.
    const bool unserer = auszugVonHier_ && t.existing.size() == 1 && t.existing.front() == ziel &&
                         auszugVonHier_ == platform::StampOf(ziel);
    if (!unserer && !tiplist::entries::MayWrite(t, SaveOnName::kListe, titel))
        return true;
    if (unserer)
        t.existing.clear();   // the window's own extract of the last search
    // The list of existing files has to be final before this object is made, hence the clearing
    // just above.
    SaveOnName::Replacing replacing(t);
    if (tiplist::entries::TrashFailed(replacing, titel))
        return true;
    // Set only after every refusal has been passed, so a search that was turned down leaves the
    // path of the previous extract in place.
    AuszugPfad = ziel;
    std::error_code ec;
    lblErgebnis->setText("gefunden: 0");
    sevProgressBar2->setRange(0, 1);
    sevProgressBar2->setValue(1);
    const auto k = modWZSuche::LiesKriterien(txtWZ[static_cast<size_t>(gruppe == 1 ? 1 : 0)]->text().toStdString(),
                                             txtTabu->text().toStdString(),
                                             static_cast<int>(vb::Val(txtTREFFER->text().toStdString())));
    const auto e = modWZSuche::Suche(quelle, AuszugPfad, k);
    // Old files are given up and the new stamp is taken only after a successful search. After a
    // failure the former stamp stays, so a file that differs from it is no longer replaced without
    // asking.
    if (e.ok) {
        // the replaced list's companion went into the trash with it: it
        // describes none of the extract's rows
        for (const std::string& f : t.existing)
            if (int err = 0; f == t.companion)
                replacing.RemoveOld(f, &err);
        replacing.Done();
        auszugVonHier_ = platform::StampOf(AuszugPfad);
    }
    lblErgebnis->setText(QString::fromStdString("gefunden: " + ModTools::FormatAnzahl(e.gefunden)));
    // From here on closing the panel asks first, until AuszugBenennen has given the extract a
    // name.
    AuszugGespeichert = false;
    sevProgressBar2->setValue(0);
    if (!e.ok && meldeFehler)
        ms::ShowMsgBox("Die Suche konnte nicht ausgeführt werden.\r\n" + e.fehler, ms::vbOKOnly | ms::vbExclamation,
                       "Fehler bei der Suche");
    return e.ok;
}

// Moves the extract to the name the user enters; no second copy remains. An empty or blank answer
// changes nothing. Up to the final success AuszugPfad keeps pointing at the file's old place,
// which the failure message relies on.
void ZahlenImTipp::AuszugBenennen()
{
    const char* title = "Auszug benennen";
    const std::string antwort = ms::InputBox("Wie soll der neue Tipp heißen?", title, "");
    if (vb::Trim(antwort).empty())
        return;
    const auto nichtUmbenannt = [this](const std::string& warum) {
        ms::ShowMsgBox("Der Auszug konnte nicht umbenannt werden!\r\n" + warum +
                           "Der Auszug wurde wie folgt gespeichert:\r\n" + AuszugPfad,
                       ms::vbOKOnly | ms::vbExclamation, "Fehler beim Speichern");
    };
    // No target comes back when the answer gives no usable name. The extract is checked as well,
    // since it may have been removed after the search.
    const auto ziel = modWZSuche::AuszugZiel(ordnerOhneTrenner(), antwort);
    if (!ziel || platform::WhatLiesAt(AuszugPfad).kind != platform::FileKind::Regular)
        return nichtUmbenannt({});
    // a list there, in any case, is replaced only when asked and allowed
    const SaveOnName::Target t = SaveOnName::Decide(*ziel, SaveOnName::kListe);
    if (!tiplist::entries::MayWrite(t, SaveOnName::kListe, title))
        return;
    int err = 0;
    // The move runs inside SaveListRows, which supplies the path to write to. err is captured
    // outside so that the error number is still at hand for the message.
    const auto r = tiplist::SaveListRows(t, [&](const std::string& liste, std::string* error) {
        return platform::MoveMadeFile(AuszugPfad, liste, error, &err);
    });
    if (!r.ok)
        return nichtUmbenannt(FileErrorBox::Describe(r.file, err, r.error) + "\r\n");
    AuszugPfad = t.path;
    AuszugGespeichert = true;
    // The list now belongs to the user. Without the reset, a list named like the search's default
    // target could pass for the window's own extract and be replaced unasked.
    auszugVonHier_.reset();
}

// The joined rows go to a new list with a [V] mark, and TipplistePfad switches to it only on
// success. A further join or cut therefore builds on this result, while a failure leaves the shown
// list as it was.
void ZahlenImTipp::TippsVerbinden()
{
    const auto ziel = modWZSuche::NeuerName(TipplistePfad, 'V');
    if (!ziel) {
        ms::ShowMsgBox("Es ist kein freier Name mit [V1] bis [V0] mehr vorhanden.\r\n"
                       "Die Tippreihen konnten nicht verbunden werden!",
                       ms::vbOKOnly | ms::vbExclamation, "Fehler beim Verbinden");
        return;
    }
    const auto e = modWZSuche::Verbinden(TipplistePfad, AuszugPfad, *ziel);
    // An extract without rows gets its own message; the remaining failures share the one below.
    if (e.status == modWZSuche::VerbindenErgebnis::AuszugLeer) {
        ms::ShowMsgBox("Die gefundenen Tippreihen konnten nicht mit dem angezeigten Tipp verbunden werden.",
                       ms::vbOKOnly | ms::vbCritical, "Fehler beim Verbinden");
        return;
    }
    if (e.status != modWZSuche::VerbindenErgebnis::Ok) {
        ms::ShowMsgBox("Die Tippreihen konnten nicht verbunden werden!", ms::vbOKOnly | ms::vbExclamation,
                       "Fehler beim Verbinden");
        return;
    }
    TipplistePfad = *ziel;
    ms::ShowMsgBox(modWZSuche::VerbundenText(e.m, e.n, *ziel), ms::vbOKOnly | ms::vbInformation, "Tipps verbinden");
}

void ZahlenImTipp::TippreihenKuerzen()
{
    const auto ziel = modWZSuche::NeuerName(TipplistePfad, 'K');
    // Without a free name Kuerzen is not called and e is only a default result, so the test below
    // looks at ziel before it looks at the status.
    const auto e = ziel ? modWZSuche::Kuerzen(TipplistePfad, AuszugPfad, *ziel) : modWZSuche::KuerzenErgebnis{};
    if (!ziel || e.status != modWZSuche::KuerzenErgebnis::Ok) {
        ms::ShowMsgBox(std::string(ziel ? "" : "Es ist kein freier Name mit [K1] bis [K0] mehr vorhanden.\r\n") +
                           "Die Tippreihen konnten nicht gekürzt werden!",
                       ms::vbOKOnly | ms::vbExclamation, "Fehler beim Kürzen");
        return;
    }
    TipplistePfad = *ziel;
    ms::ShowMsgBox(modWZSuche::GekuerztText(e.n, e.k, *ziel), ms::vbOKOnly | ms::vbInformation, "Tippreihen kürzen");
}

// Yes keeps the panel open, so that the user can name the extract with the save button; nothing is
// written here. No hides the panel and leaves the extract file where it is.
void ZahlenImTipp::SuchePanelSchliessen()
{
    if (!AuszugGespeichert &&
        ms::ShowMsgBox("Der Auszug wurde noch nicht gespeichert!\r\nMöchten Sie den Auszugvor dem Schließen speichern?",
                       ms::vbYesNo | ms::vbQuestion, "Zahlen im Tipp") == ms::vbYes)
        return;
    picSeek->hide();
}

} // namespace analysis
