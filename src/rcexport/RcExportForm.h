#pragma once
// The options' entry to the resource script export.
class QWidget;

namespace rcexport {

// Takes the options' slip type and position boxes, runs the export and
// shows its status text in panel 1 of the form's StatusBar1.
void SaveFromForm(QWidget* form);

} // namespace rcexport
