#pragma once
// What the main window's actions do: one function per action, named by its
// row of actions::Table(). They run on the window and reach its own work
// (the window is their friend); each lives beside that work in the
// window's frmMain_<concern>.cpp.
#include "app/Actions.h"

namespace actions {

struct Handlers {
    // Datei
    static void Neu(frmMain& f, const Row& r);
    static void Oeffnen(frmMain& f, const Row& r);
    static void Loeschen(frmMain& f, const Row& r);
    static void SpeichernUnter(frmMain& f, const Row& r);
    static void Schliessen(frmMain& f, const Row& r);
    static void Druckersetup(frmMain& f, const Row& r);
    static void ProtokollDrucken(frmMain& f, const Row& r);
    static void TippreihenlisteDrucken(frmMain& f, const Row& r);
    static void ImportTippliste(frmMain& f, const Row& r);
    static void ImportSystem(frmMain& f, const Row& r);
    static void ExportTippliste(frmMain& f, const Row& r);
    static void ExportZiehungen(frmMain& f, const Row& r);
    // an entry of the recent files: the list its item holds
    static void Recent(frmMain& f, const Row& r);
    // the menu item ends without the question closing the window asks
    static void Beenden(frmMain& f, const Row& r);
    static void FensterSchliessen(frmMain& f, const Row& r);
    // Bearbeiten
    static void AnsichtAktualisieren(frmMain& f, const Row& r);
    static void Zahlenauswahl(frmMain& f, const Row& r);
    static void TipplistenVerbinden(frmMain& f, const Row& r);
    static void MehrfachreihenLoeschen(frmMain& f, const Row& r);
    // the tip and group editors work on a closed list
    static void EditorOhneListe(frmMain& f, const Row& r);
    static void BasistippExtrahieren(frmMain& f, const Row& r);
    static void TipplisteReparieren(frmMain& f, const Row& r);
    static void Eigensystem(frmMain& f, const Row& r);
    static void Gleichverteilung(frmMain& f, const Row& r);
    // the row's tool window, named by its item's caption
    static void OpenWindow(frmMain& f, const Row& r);
    // Zusatzfilter
    static void Reset(frmMain& f, const Row& r);
    // single titles of the bar
    static void Protokoll(frmMain& f, const Row& r);
    static void Tippreihen(frmMain& f, const Row& r);
    static void Spielschein(frmMain& f, const Row& r);
    static void Ziehungen(frmMain& f, const Row& r);
    static void ConvertZhgFile(frmMain& f, const Row& r);
    // Extras
    static void Deutsch(frmMain& f, const Row& r);
    static void Englisch(frmMain& f, const Row& r);
    static void Franzoesisch(frmMain& f, const Row& r);
    static void SymboleKlein(frmMain& f, const Row& r);
    static void SymboleMittel(frmMain& f, const Row& r);
    static void SymboleGross(frmMain& f, const Row& r);
    // the tool bar's own ticks for the icon sizes
    static void BarSymboleKlein(frmMain& f, const Row& r);
    static void BarSymboleMittel(frmMain& f, const Row& r);
    static void BarSymboleGross(frmMain& f, const Row& r);
    static void Schaltertext(frmMain& f, const Row& r);
    static void Optionen(frmMain& f, const Row& r);
    // ?
    static void Hilfe(frmMain& f, const Row& r);
    static void Info(frmMain& f, const Row& r);
    static void Update(frmMain& f, const Row& r);
    // the grid's context menu and the makro button
    static void Mischen(frmMain& f, const Row& r);
    static void Sortieren(frmMain& f, const Row& r);
    static void GewinnzahlenHervorheben(frmMain& f, const Row& r);
    static void MakroLaden(frmMain& f, const Row& r);
};

} // namespace actions
