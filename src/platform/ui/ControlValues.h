#pragma once
// What a tool window's input controls held when it last closed, kept in
// Controls.ini: one section per window, one key per control (its objectName,
// "Name(Index)" for a member of a control array).
//
//   text box (QLineEdit, editable combo box)  the text
//   scroll bar, check box, frame, slider       the value as decimal text
//   option button                              "True" / "False"
//
// Other controls (labels, buttons, grids, lists) are neither written nor read.
// An editable combo box with the property kNurListentext set keeps only a text
// that is one of its list's entries: another text is not written, and a stored
// one is not set.
#include <QString>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace modSaveRestore {

inline constexpr char kNurListentext[] = "nurListentext";

// Writes the stored controls of form into section of iniPath (all keys in
// one rewrite). A control whose value is empty (a cleared text box) is
// skipped, so it keeps its older stored value. False when the file could not
// be written.
bool SaveControlValues(QWidget* form, const std::string& section, const std::string& iniPath);

// Sets the stored controls of form from section; a missing or empty value,
// or one the control cannot take, leaves the control as it is. Values are set
// as the program would, not as clicks.
void RestoreControlValues(QWidget* form, const std::string& section, const std::string& iniPath);

// With tooltips switched off (toolTipsAnzeigen 0) every control of form
// loses its tooltip text and title; with -1 nothing changes.
void ClearToolTips(QWidget* form, int16_t toolTipsAnzeigen);

// "True"/"Wahr"/-1 (or another non-zero number) and "False"/"Falsch"/0, in
// any case; nothing for other texts.
std::optional<bool> ParseBoolean(const QString& text);

} // namespace modSaveRestore
