#pragma once
// The slip and printer options, shown modal and owned by the main window.
class QWidget;

void ShowFormResourceWriter(QWidget* owner);
