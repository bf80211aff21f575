#pragma once
// A tool window's controls as a user finds them: by their objectNames (the
// window keeps its members private). A name that is missing, or that two
// controls share, fails the test instead of picking one.
#include "platform/ui/Menus.h"

#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <vector>

namespace ctl {

template <typename T>
T* Named(const QObject& in, const QString& name)
{
    const QList<T*> all = in.findChildren<T*>(name);
    if (all.size() == 1)
        return all.front();
    throw std::runtime_error((all.isEmpty() ? "no control " : "more than one control ") + name.toStdString() +
                             " in " + in.objectName().toStdString());
}

// Element i of a control array ("cmdButton(3)"); an enum names the element.
template <typename T, typename I>
T* At(const QObject& in, const QString& array, I i)
{
    return Named<T>(in, ui::ElementName(array, static_cast<int>(i)));
}

// Every element of a control array, in index order, up to the first gap.
template <typename T>
std::vector<T*> All(const QObject& in, const QString& array)
{
    std::vector<T*> out;
    for (int i = 0;; ++i) {
        const QList<T*> found = in.findChildren<T*>(ui::ElementName(array, i));
        if (found.size() != 1)
            break;
        out.push_back(found.front());
    }
    return out;
}

} // namespace ctl
