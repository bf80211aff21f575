#pragma once
// End and Home in a window's grids: the last or the first row becomes
// current and the grid scrolls to it.
#include "platform/ui/Grid.h"

#include <QEvent>
#include <QKeyEvent>
#include <QTableView>

#include <algorithm>

namespace ui {

// True when the event was such a key in one of the grids (it is then taken).
template <typename... Grids>
bool HomeEndKey(QObject* watched, QEvent* event, Grids*... grids)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<QKeyEvent*>(event)->key();
    for (Grid* g : {grids...}) {
        if (watched != g->View() || g->Rows() < 1)
            continue;
        if (key != Qt::Key_End && key != Qt::Key_Home)
            return false;
        const int row = key == Qt::Key_End ? g->Rows() : 1;
        g->SetCurrentCell(row, std::max(1, g->CurrentCol()));
        g->ScrollToRow(row);
        return true;
    }
    return false;
}

} // namespace ui
