#pragma once
// The draw-period lists of the tool windows: one entry per draw of the draw
// record file, named by the weekday initial and the week text ("F.52/2021 ").
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QObject;
class QWidget;

namespace modComboLoader {

// The entries of the draw record file, in record order. On the way the week
// text of the draws dated 31.12.2021 and 31.12.2024 is put right in the file
// ("52/2021", "01/2025") where it differs. Empty for a missing file.
std::vector<std::string> ZiehungsEintraege(const std::string& ziehungsDatei);

// Fills the window's cmbVON and cmbBIS from gZiehungsDatei and steps its
// progress bar "sevProgressBar1" (when it has one). cmbBIS shows the last
// entry, cmbVON the first (selectFirst) or the last.
void FillZiehungCombos(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS, bool selectFirst);

// A period field: typed into, never adding what is typed, without completion,
// 26 draws visible. Keys are taken where the keyboard sends them, at the combo
// box itself (it hands them on to its line edit): digits, backspace and the
// weekday letters D, F, d and f pass in both games, whatever
// dayLettersAlways says; any other typed key, Enter included, and any pasted
// or dropped text holding such a character shows the "Info zur Eingabe der
// Ziehung" message and is dropped. After every key release and every text taken by a
// paste, `typed` gets the field (the windows complete a short code there).
// The field keeps only texts of its list as a control value, and its tool
// tip says how to read a draw code (ZiehungsCodeTipp).
void PrepareZiehungField(QComboBox* field, bool dayLettersAlways, std::function<void(QComboBox*)> typed);

// How a period field's entries read ("D.25/2022": day, week, year) and how
// one is typed.
std::string ZiehungsCodeTipp();

// Whether a prepared period field takes D, F, d and f in both games.
void SetZiehungTagBuchstaben(QComboBox* field, bool always);

// Checks the chosen period (in record numbers, as ZiehungsZeitraum::Lies
// reads it). A text that is in no entry counts as the first draw (cmbVON)
// or the last (cmbBIS). An empty period paints both fields red
// with white text and gives them their balloon tips; a valid one paints them
// white with black text (the tips stay). Panel 1 of the window's StatusBar1
// shows "<count> Zhg.". True when the period holds at least one draw.
bool CheckZiehungBereich(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS);

// 1-based position of the entry a period field shows: the chosen entry when
// its text is the field's, else the first (or last) entry of that text; 0
// when no entry has it.
int ChosenEntry(const QComboBox* field, bool last);

// Selects the whole text of a field, so typing replaces it.
void SelectAllText(QWidget* control);

// German weekday name of a date text ("Freitag"); empty when it is no date.
std::string GetWochentag(std::string_view datum);

// Calendar week of "dd.mm.yyyy" for reports: weeks start on Sunday and week 1
// holds 1 January. "ww", or "ww/yyyy" unless weekOnly.
std::string GetKalenderwoche(std::string_view datum, bool weekOnly);

} // namespace modComboLoader
