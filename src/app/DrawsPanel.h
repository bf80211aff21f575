#pragma once
// The buttons of the draws panel under the draws view, by what they do; the
// number is the index of frmMain::cmdButton (objectName "cmdButton(N)").
enum class DrawsButton { Hinzufuegen = 0, Loeschen = 1, Schliessen = 2, Download = 3 };
