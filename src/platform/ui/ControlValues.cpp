/*
 * Stores the values of a window's named controls in one section of an ini file and puts them back,
 * with the object name as key. Saving and restoring walk the same control list and test the
 * control types in the same order, so a new type needs a branch in both. Restoring goes through
 * the ordinary Qt setters, so connected change handlers can run while later controls still hold
 * their old values. Text that does not fit a control leaves it as it was.
 */
#include "platform/ui/ControlValues.h"

#include "platform/profile.h"
#include "platform/ui/Frame.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QWidget>

#include <cmath>
#include <vector>

namespace modSaveRestore {

namespace {

// Controls of the window in creation order, without the parts Qt builds
// inside a control (they carry no name of ours).
std::vector<QWidget*> controlsOf(QWidget* form)
{
    std::vector<QWidget*> out;
    for (QWidget* w : form->findChildren<QWidget*>()) {
        const QString name = w->objectName();
        if (name.isEmpty() || name.startsWith("qt_"))
            continue;
        out.push_back(w);
    }
    return out;
}

QLineEdit* textBox(QWidget* w)
{
    // The edit inside a combo box is passed over because the combo box answers for it below; a
    // combo box that is not editable gives null and is neither saved nor restored.
    if (auto* e = qobject_cast<QLineEdit*>(w); e && !qobject_cast<QComboBox*>(w->parentWidget()))
        return e;
    if (auto* c = qobject_cast<QComboBox*>(w); c && c->isEditable())
        return c->lineEdit();
    return nullptr;
}

// The entry of a list-only combo box whose text is `text` (blanks at the ends
// aside): -1 for none, -2 when the box takes any text.
int listEntryOf(QWidget* w, const QString& text)
{
    auto* c = qobject_cast<QComboBox*>(w);
    // Plain line edits end up here as well, so -2 also covers them.
    if (!c || !c->property(kNurListentext).toBool())
        return -2;
    const QString t = text.trimmed();
    // With duplicate entries the first one wins; empty text matches nothing, not even an empty
    // entry.
    for (int i = 0; i < c->count(); ++i)
        if (!t.isEmpty() && c->itemText(i).trimmed() == t)
            return i;
    return -1;
}

std::optional<double> number(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return v;
}

} // namespace

std::optional<bool> ParseBoolean(const QString& text)
{
    const QString t = text.trimmed().toLower();
    if (t == "true" || t == "wahr")
        return true;
    if (t == "false" || t == "falsch")
        return false;
    // Any number but zero counts as true: "-1" gives true, "0" false, "abc" nullopt.
    if (auto v = number(t))
        return *v != 0;
    return std::nullopt;
}

bool SaveControlValues(QWidget* form, const std::string& section, const std::string& iniPath)
{
    if (!form)
        return false;
    // the whole window's keys go through one rewrite of the file
    platform::profile::Document ini(iniPath);
    bool ok = true;
    for (QWidget* w : controlsOf(form)) {
        QString value;
        if (QLineEdit* e = textBox(w))
            value = listEntryOf(w, e->text()) == -1 ? QString() : e->text();
        else if (auto* s = qobject_cast<QScrollBar*>(w))
            value = QString::number(s->value());
        else if (auto* o = qobject_cast<QRadioButton*>(w))
            value = o->isChecked() ? "True" : "False";
        else if (auto* c = qobject_cast<QCheckBox*>(w))
            value = QString::number(static_cast<int>(c->checkState()) == Qt::PartiallyChecked ? 2 : c->isChecked() ? 1 : 0);
        else if (auto* f = qobject_cast<ui::Frame*>(w))
            value = QString::number(f->Value());
        else if (auto* sl = qobject_cast<QSlider*>(w))
            value = QString::number(sl->value());
        // Also reached by a list-only box whose text is not in its list: no key is written for it.
        if (value.isEmpty())
            continue;
        // Set stands before `ok`, so one failure does not keep the remaining controls from being
        // written; Save below is placed first for the same reason.
        ok = ini.Set(section, w->objectName().toStdString(), value.toStdString()) && ok;
    }
    return ini.Save() && ok;
}

void RestoreControlValues(QWidget* form, const std::string& section, const std::string& iniPath)
{
    if (!form)
        return;
    const platform::profile::Document ini(iniPath);
    for (QWidget* w : controlsOf(form)) {
        const QString text = QString::fromStdString(ini.Get(section, w->objectName().toStdString(), "", 256));
        if (text.isEmpty())
            continue;
        // Rounds to the nearest whole number before the range checks: "2.6" gives 3. Text that is
        // no number never calls `set`.
        auto asInt = [&](auto set) {
            if (auto v = number(text))
                set(static_cast<int>(std::lround(*v)));
        };
        if (QLineEdit* e = textBox(w)) {
            auto* c = qobject_cast<QComboBox*>(w);
            // An entry of -1 matches no branch below, so a list-only box keeps its present choice
            // when the stored text has left the list.
            const int entry = listEntryOf(w, text);
            if (entry >= 0) {
                c->setCurrentIndex(entry);
                c->setEditText(c->itemText(entry));
            } else if (c && entry == -2)
                c->setEditText(text);
            else if (!c)
                e->setText(text);
        } else if (auto* s = qobject_cast<QScrollBar*>(w)) {
            asInt([&](int v) {
                // Qt would clamp an outside value; here it is dropped, so 150 on a bar of 0 to 100
                // changes nothing.
                if (v >= s->minimum() && v <= s->maximum())
                    s->setValue(v);
            });
        } else if (auto* o = qobject_cast<QRadioButton*>(w)) {
            // Qt ignores unchecking the checked button of an exclusive group, so the choice moves
            // only when the button stored as true is reached.
            if (auto b = ParseBoolean(text))
                o->setChecked(*b);
        } else if (auto* c = qobject_cast<QCheckBox*>(w)) {
            asInt([&](int v) {
                // The stored numbers differ from Qt's own enum, where 1 is partial and 2 is
                // checked, so a plain cast would swap the two.
                if (v >= 0 && v <= 2)
                    c->setCheckState(v == 2 ? Qt::PartiallyChecked : v ? Qt::Checked : Qt::Unchecked);
            });
        } else if (auto* f = qobject_cast<ui::Frame*>(w)) {
            asInt([&](int v) {
                if (v == 0 || v == 1)
                    f->SetValue(v);
            });
        } else if (auto* sl = qobject_cast<QSlider*>(w)) {
            asInt([&](int v) {
                if (v >= sl->minimum() && v <= sl->maximum())
                    sl->setValue(v);
            });
        }
    }
}

void ClearToolTips(QWidget* form, int16_t toolTipsAnzeigen)
{
    if (!form || toolTipsAnzeigen != 0)
        return;
    // Takes every descendant, including the unnamed and "qt_" ones that saving skips, but not the
    // form's own tip.
    for (QWidget* w : form->findChildren<QWidget*>()) {
        w->setToolTip({});
        // Only widgets that already carry the property get it emptied, so none gains a new one.
        if (w->property("ToolTipTitle").isValid())
            w->setProperty("ToolTipTitle", QString());
    }
}

} // namespace modSaveRestore
