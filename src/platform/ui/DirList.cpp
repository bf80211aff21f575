/*
 * Shows one folder with its ancestors and subfolders and lets the user walk through the tree.
 * Activated entries, scripts and callers all end in SetPath, which checks the folder, rebuilds the
 * rows, passes the path to the tied file list and reports a change last.
 */
#include "platform/ui/DirList.h"
#include "platform/FileAt.h"

#include "platform/ui/FileList.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace ui {

namespace {
// Holds the full path, as the visible text is only an indented name.
constexpr int kPathRole = Qt::UserRole + 1;
}

DirList::DirList(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* it) { open(row(it)); });
}

bool DirList::SetPath(const QString& folder)
{
    const QFileInfo fi(folder.trimmed());
    if (folder.trimmed().isEmpty() ||
        platform::WhatLiesAt(fi.absoluteFilePath().toStdString()).kind != platform::FileKind::Folder)
        return false;
    const QString p = QDir::cleanPath(fi.absoluteFilePath());
    // The same folder set again is still read afresh; only onChange is left out.
    const bool changed = p != path_;
    path_ = p;
    Refresh();
    if (files_)
        files_->SetPath(path_);
    if (changed && onChange)
        onChange();
    return true;
}

void DirList::Refresh()
{
    // Keeps clear() and setCurrentRow() from reporting selections while the rows are rebuilt.
    const QSignalBlocker block(this);
    clear();
    if (path_.isEmpty())
        return;
    // the chain of folders from the root down to the current one
    QStringList chain;
    // "/home/user" gives "/", "/home" and "/home/user" at depths 0 to 2; its subfolders get depth
    // 3, six spaces.
    for (QDir d(path_);; ) {
        chain.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    int depth = 0;
    auto add = [this](const QString& path, int indent) {
        const QString name = QDir(path).isRoot() ? path : QFileInfo(path).fileName();
        auto* it = new QListWidgetItem(QString(indent * 2, ' ') + name, this);
        it->setData(kPathRole, path);
    };
    for (const QString& p : chain)
        add(p, depth++);
    setCurrentRow(count() - 1);
    QStringList subs = QDir(path_).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    std::sort(subs.begin(), subs.end(), [](const QString& a, const QString& b) {
        // Names equal but for case are ordered by exact comparison, so their order is fixed.
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    for (const QString& s : subs)
        add(QDir(path_).filePath(s), depth);
}

QString DirList::EntryPath(int index) const
{
    const QListWidgetItem* it = item(index);
    return it ? it->data(kPathRole).toString() : QString();
}

void DirList::open(int index)
{
    // A copy is needed, since SetPath deletes the entries.
    const QString p = EntryPath(index);
    if (!p.isEmpty())
        SetPath(p);
}

bool DirList::ScriptSelect(int index)
{
    if (!item(index))
        return false;
    open(index);
    return true;
}

bool DirList::ScriptSet(const QString& text)
{
    return SetPath(text);
}

std::optional<QStringList> DirList::ScriptDump()
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << (EntryPath(i) == path_ ? "*\t" : "\t") + EntryPath(i);
    return out;
}

} // namespace ui
