/*
 * Lists the names of one folder's files that match a set of patterns. SetPath and SetPattern store
 * their value and then call Refresh, which reads the folder and rebuilds the entries. Nothing
 * watches the folder, so changes on disk appear only at the next Refresh. Mouse and script input
 * report through the same optional callbacks, which run before the handler returns.
 */
#include "platform/ui/FileList.h"
#include "platform/FileAt.h"
#include "platform/ui/Elide.h"

#include <QDir>
#include <QFileInfo>
#include <QMouseEvent>
#include <QRegularExpression>

#include <algorithm>
#include <set>

namespace ui {

// "*.TXT; *.qx?" is split and trimmed into two patterns, and "a.qxt" matches the second. One match
// is enough; "" and ";" leave no parts and let every name through.
bool MatchesPattern(const QString& fileName, const QString& pattern)
{
    const QStringList parts = pattern.split(';', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return true;
    for (const QString& p : parts) {
        const QString t = p.trimmed();
        if (t.isEmpty())
            continue;
        // The expression is anchored at both ends, so the whole name must match: "*.tx" does not
        // take "a.txt".
        const QRegularExpression re(QRegularExpression::wildcardToRegularExpression(t),
                                    QRegularExpression::CaseInsensitiveOption);
        if (re.match(fileName).hasMatch())
            return true;
    }
    return false;
}

FileList::FileList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    // a name too long for the list keeps its start and its end
    ElideEntriesInTheMiddle(this);
}

void FileList::SetPattern(const QString& pattern)
{
    pattern_ = pattern;
    Refresh();
}

bool FileList::SetPath(const QString& folder)
{
    const QFileInfo fi(folder.trimmed());
    // Checked before anything is changed, so a failed call keeps the old folder and its entries.
    if (folder.trimmed().isEmpty() ||
        platform::WhatLiesAt(fi.absoluteFilePath().toStdString()).kind != platform::FileKind::Folder)
        return false;
    // Resolves ".." and drops a trailing separator: "/tmp/a/../b/" becomes "/tmp/b".
    QString p = QDir::cleanPath(fi.absoluteFilePath());
    path_ = p;
    // Emptied first because Refresh carries the selection over by name, and would otherwise select
    // files of the new folder that share a name with the old picks.
    clear();
    Refresh();
    return true;
}

void FileList::SetMultiSelect(bool on)
{
    // a click toggles an entry, as in a list where several can be picked
    setSelectionMode(on ? QAbstractItemView::MultiSelection : QAbstractItemView::SingleSelection);
}

bool FileList::MultiSelect() const
{
    return selectionMode() == QAbstractItemView::MultiSelection;
}

void FileList::Refresh()
{
    // Remembered by name, since clear() deletes the items and rows may shift.
    std::set<QString> selected;
    for (int i = 0; i < count(); ++i)
        if (item(i)->isSelected())
            selected.insert(item(i)->text());
    const QString current = currentItem() ? currentItem()->text() : QString();
    clear();
    // An empty path would make QDir read the program's working directory.
    if (path_.isEmpty())
        return;
    QStringList names;
    for (const QFileInfo& fi : QDir(path_).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (MatchesPattern(fi.fileName(), pattern_))
            names << fi.fileName();
    // Names that differ only in case are ordered by the exact comparison, "A.txt" before "a.txt",
    // so their order is the same at each reading.
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    // Silences the list's own signals until the function returns, so that restoring the selection
    // is not reported as a change.
    const QSignalBlocker block(this);
    addItems(names);
    for (int i = 0; i < count(); ++i) {
        if (selected.count(item(i)->text()))
            item(i)->setSelected(true);
        // NoUpdate moves the current entry without touching the selection just restored. If its
        // name is gone, no entry is current.
        if (item(i)->text() == current)
            setCurrentRow(i, QItemSelectionModel::NoUpdate);
    }
}

QString FileList::List(int index) const
{
    const QListWidgetItem* it = item(index);
    // item() gives null for an index out of range, so FileName() is "" when no entry is current.
    return it ? it->text() : QString();
}

void FileList::SetListIndex(int index)
{
    // With several entries selectable, moving the current entry leaves the picks as they are.
    setCurrentRow(index, MultiSelect() ? QItemSelectionModel::NoUpdate : QItemSelectionModel::ClearAndSelect);
}

QString FileList::FileName() const
{
    return List(currentRow());
}

bool FileList::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void FileList::SetSelected(int index, bool on)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(on);
}

void FileList::mousePressEvent(QMouseEvent* e)
{
    // Called before the base class, so the callback still sees the selection from before the
    // press.
    if (onMouseDown)
        onMouseDown(static_cast<int>(e->button()));
    // only the left button picks entries; the others are the caller's
    if (e->button() == Qt::LeftButton)
        QListWidget::mousePressEvent(e);
}

void FileList::mouseReleaseEvent(QMouseEvent* e)
{
    // Looked up before the callbacks run, as onMouseUp may change the entries. Only the place of
    // the release counts, not that of the press.
    const bool onEntry = e->button() == Qt::LeftButton && itemAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton)
        QListWidget::mouseReleaseEvent(e);
    if (onMouseUp)
        onMouseUp(static_cast<int>(e->button()));
    if (onEntry && onClick)
        onClick();
}

// Reports press and release in the mouse's order and leaves the selection alone, as a real right
// click does.
bool FileList::ScriptClick(const QString& item)
{
    if (item != "right")
        return false;
    if (onMouseDown)
        onMouseDown(Qt::RightButton);
    if (onMouseUp)
        onMouseUp(Qt::RightButton);
    return true;
}

// Changes the selection first and then calls onClick, like the mouse, but without onMouseDown and
// onMouseUp. An index without an entry changes nothing and reports nothing.
bool FileList::ScriptSelect(int index)
{
    QListWidgetItem* it = item(index);
    if (!it)
        return false;
    if (MultiSelect()) {
        setCurrentRow(index, QItemSelectionModel::NoUpdate);
        it->setSelected(!it->isSelected());
    } else {
        setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    }
    if (onClick)
        onClick();
    return true;
}

std::optional<QStringList> FileList::ScriptDump()
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << QString(item(i)->isSelected() ? "1\t" : "0\t") + item(i)->text();
    return out;
}

} // namespace ui
