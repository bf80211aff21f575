#pragma once
// The main window's controls as a user finds them: by their objectNames
// (the window keeps them behind its parts). A control that is not there
// fails the test instead of crashing it.
#include "platform/ui/Coolbar.h"
#include "platform/ui/Grid.h"
#include "platform/ui/StatusBar.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QString>
#include <QWidget>

#include <stdexcept>
#include <vector>

namespace mainwin {

template <typename T>
T* Control(const QObject& in, const QString& name)
{
    if (T* c = in.findChild<T*>(name))
        return c;
    throw std::runtime_error("no control " + name.toStdString() + " in " + in.objectName().toStdString());
}

inline ui::Coolbar* Coolbar1(const QObject& w) { return Control<ui::Coolbar>(w, "Coolbar1"); }
inline ui::StatusBar* StatusBar1(const QObject& w) { return Control<ui::StatusBar>(w, "StatusBar1"); }
inline ui::Grid* Grid1(const QObject& w) { return Control<ui::Grid>(w, "Grid1"); }
inline QListWidget* lstTippwahl(const QObject& w) { return Control<QListWidget>(w, "lstTippwahl"); }
inline QPushButton* cmdShorten(const QObject& w) { return Control<QPushButton>(w, "cmdShorten"); }
inline QPlainTextEdit* txtLog(const QObject& w) { return Control<QPlainTextEdit>(w, "txtLog"); }
inline QLabel* Image1(const QObject& w) { return Control<QLabel>(w, "Image1"); }
inline QLabel* lblLotterie(const QObject& w) { return Control<QLabel>(w, "lblLotterie"); }

inline ui::Grid* ZQGrid(const QObject& w) { return Control<ui::Grid>(w, "ZQGrid"); }
inline QWidget* picButton(const QObject& w) { return Control<QWidget>(w, "picButton"); }
// the draws panel's buttons, found in their panel (tool windows have buttons
// of the same names)
inline QPushButton* cmdButton(const QObject& w, int i)
{
    return Control<QPushButton>(*picButton(w), QString("cmdButton(%1)").arg(i));
}
inline std::vector<QPushButton*> cmdButtons(const QObject& w)
{
    std::vector<QPushButton*> all;
    for (int i = 0; i < 4; ++i)
        all.push_back(cmdButton(w, i));
    return all;
}
inline QCheckBox* chkShowGewinnklasse(const QObject& w) { return Control<QCheckBox>(w, "chkShowGewinnklasse"); }
inline QWidget* picDurchschnitt(const QObject& w) { return Control<QWidget>(w, "picDurchschnitt"); }
inline QLabel* lblInfo(const QObject& w, int i)
{
    return Control<QLabel>(*picDurchschnitt(w), QString("lblInfo(%1)").arg(i));
}
inline QPlainTextEdit* txtPaste(const QObject& w) { return Control<QPlainTextEdit>(w, "txtPaste"); }
inline QPushButton* cmdPaste(const QObject& w) { return Control<QPushButton>(w, "cmdPaste"); }
inline QPushButton* cmdPasteAbbrechen(const QObject& w) { return Control<QPushButton>(w, "cmdPasteAbbrechen"); }

// A menu item by its objectName, an element of a control array by its
// family's name and index; a title or submenu by its name.
inline QAction* Item(const QObject& w, const QString& name) { return Control<QAction>(w, name); }
inline QAction* Item(const QObject& w, const QString& family, int index)
{
    return Item(w, QString("%1(%2)").arg(family).arg(index));
}
inline QMenu* Menu(const QObject& w, const QString& name) { return Control<QMenu>(w, name); }
// The indexes a control array of menu items has, in order.
inline std::vector<int> Indices(const QObject& w, const QString& family)
{
    std::vector<int> out;
    for (int i = 0; i < 100; ++i)
        if (w.findChild<QAction*>(QString("%1(%2)").arg(family).arg(i)))
            out.push_back(i);
    return out;
}

} // namespace mainwin
