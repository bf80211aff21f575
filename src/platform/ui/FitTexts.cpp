/*
 * Measures how wide the texts of labels and buttons are and widens controls that are too narrow,
 * where their neighbours leave room. FitTexts compares TextWidthNeeded with the present width and
 * asks fitRoomIsFree before it moves anything; FitTextsWatch repeats that pass after a window's
 * show and resize events. A pass only widens controls and never takes width back. The widths rest
 * on the fonts in force when measuring, so a font change such as ApplyProgramFont belongs before
 * it. The period fields have a measure of their own, built from the widest possible draw code.
 */
#include "platform/ui/FitTexts.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>

namespace ui {

namespace {

// Gives a caption as the button draws it, where "&" marks the shortcut letter and "&&" stands for
// one "&". The double ones are parked as a control character while the single ones are removed:
// "Save && &Quit" becomes "Save & Quit".
QString fitShownText(const QString& caption)
{
    QString t = caption;
    t.replace("&&", QString(QChar(0x1)));
    t.remove('&');
    t.replace(QChar(0x1), "&");
    return t;
}

int fitWidestLine(const QFontMetrics& m, const QString& text)
{
    int widest = 0;
    for (const QString& line : text.split(QRegularExpression("\r\n|\n|\r")))
        widest = std::max(widest, m.horizontalAdvance(line));
    return widest;
}

// A layout sets the geometry of its widgets itself and would undo a width given from outside.
bool fitLaidOutByLayout(const QWidget* w)
{
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// Charts, grids and lists place their own inner parts.
bool fitInsideComposite(const QWidget* w, const QWidget* root)
{
    // Climbs up to and including `root`, so a root that is itself a scroll area counts too.
    for (const QWidget* p = w->parentWidget(); p && p != root->parentWidget(); p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p) || p->inherits("ui::Graph"))
            return true;
    return false;
}

// Free for `w`: inside its parent and over no sibling that is not hidden,
// apart from a bare container holding it.
bool fitRoomIsFree(const QWidget* w, const QRect& r)
{
    const QWidget* parent = w->parentWidget();
    if (!parent->rect().contains(r))
        return false;
    for (const QWidget* s : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (s == w || s->isHidden() || s->isWindow())
            continue;
        // A frame may be a sibling drawn around `w` instead of its parent. It surrounds `w`
        // already and so does not block it; buttons, labels and scroll areas block even then.
        const bool holder = s->geometry().contains(w->geometry()) && !s->inherits("QAbstractButton") &&
                            !s->inherits("QLabel") && !s->inherits("QAbstractScrollArea");
        if (!holder && s->geometry().intersects(r))
            return false;
    }
    return true;
}

} // namespace

void ApplyProgramFont()
{
    QFont f = QApplication::font();
    // Only ever makes the font smaller. A font sized in pixels reports -1 points and is kept.
    if (f.pointSizeF() > 8)
        f.setPointSizeF(8);
    QApplication::setFont(f);
}

int TitleWidthNeeded(const QWidget* window)
{
    const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
    // Sets aside a flat 160 pixels beside the title: one 240 wide asks for 400.
    return titleFont.horizontalAdvance(window->windowTitle()) + 160;
}

int TextWidthNeeded(const QWidget* control)
{
    const QFontMetrics m(control->font());
    const QStyle* st = control->style();
    if (auto* l = qobject_cast<const QLabel*>(control)) {
        // 0 tells FitTexts to leave the control alone. Wrapped text has no single width, and rich
        // text cannot be measured by its source.
        if (l->wordWrap() || l->text().isEmpty() || Qt::mightBeRichText(l->text()))
            return 0;
        // An unset indent is -1 and counts as none.
        const int indent = l->indent() > 0 ? l->indent() : 0;
        return fitWidestLine(m, l->text()) + 2 * l->margin() + 2 * l->frameWidth() + indent + 2;
    }
    if (auto* b = qobject_cast<const QAbstractButton*>(control)) {
        if (b->text().isEmpty() || !b->icon().isNull())
            return 0;
        const int text = fitWidestLine(m, fitShownText(b->text()));
        // The box, the gap and the text side by side: 13 + 6 + 80 and 4 spare pixels give 103.
        if (qobject_cast<const QCheckBox*>(b) || qobject_cast<const QRadioButton*>(b))
            return st->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, b) +
                   st->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, b) + text + 4;
        if (qobject_cast<const QPushButton*>(b))
            return text + 2 * st->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
                   2 * st->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b) + 4;
    }
    return 0;
}

int PeriodFieldWidth(const QComboBox* field)
{
    QStyleOptionComboBox opt;
    opt.initFrom(field);
    opt.editable = field->isEditable();
    opt.frame = true;
    // The 400 is only a trial width. What counts is the difference to the edit field the style
    // makes of it: 370 leaves 30 for arrow and frame, and a code of 62 then gives 30 + 62 + 8 =
    // 100.
    opt.rect = QRect(0, 0, 400, field->height());
    const QRect text = field->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, field);
    // the arrow and frame, the text with the edit line's own margins; an
    // entry keeps the blank behind its week, and the edit line scrolls its
    // day letter away when that blank finds no room
    const QFontMetrics m(field->font());
    // Digits can differ in width, so the widest one stands for each of the six in a code, two for
    // the week and four for the year.
    int ziffer = 0;
    for (char c = '0'; c <= '9'; ++c)
        ziffer = std::max(ziffer, m.horizontalAdvance(QChar(c)));
    const int code = std::max(m.horizontalAdvance('D'), m.horizontalAdvance('F')) + m.horizontalAdvance("./ ") + 6 * ziffer;
    return opt.rect.width() - text.width() + code + 8;
}

// `von` sets the width for both fields, and `bis` is placed in its coordinates, so they must share
// a parent. right() is the last pixel inside, hence the + 1: `von` at 10 with width 100 and a gap
// of 5 puts `bis` at 115, and a margin of 8 makes the frame at least 223 wide.
void FitPeriodFields(QComboBox* von, QComboBox* bis, int gap, int margin)
{
    const int feld = std::max(von->width(), PeriodFieldWidth(von));
    von->resize(feld, von->height());
    bis->setGeometry(von->geometry().right() + 1 + gap, bis->y(), feld, bis->height());
    if (QWidget* frame = von->parentWidget())
        frame->resize(std::max(frame->width(), bis->geometry().right() + 1 + margin), frame->height());
}

void FitTexts(QWidget* root)
{
    for (QWidget* w : root->findChildren<QWidget*>()) {
        if (w->isHidden() || w->isWindow() || w->objectName().isEmpty() || fitLaidOutByLayout(w) ||
            fitInsideComposite(w, root))
            continue;
        const int need = TextWidthNeeded(w);
        if (need <= w->width())
            continue;
        // A control 100 wide at x 50 that needs 120 is tried at 50 and then at 30, each time with
        // the full 20 pixels. There is no partial widening.
        const int more = need - w->width();
        const QRect g = w->geometry();
        // to the right first, then to the left (right-aligned controls)
        for (const QRect r : {g.adjusted(0, 0, more, 0), g.adjusted(-more, 0, 0, 0)})
            if (fitRoomIsFree(w, r)) {
                // Takes effect at once, so controls visited later find this room occupied.
                w->setGeometry(r);
                break;
            }
        // Neither side was free. Once a label wraps, TextWidthNeeded gives 0 for it and later
        // passes leave it alone.
        if (w->width() >= need)
            continue;
        // a label with room for two lines breaks its text
        if (auto* l = qobject_cast<QLabel*>(w); l && !l->text().contains('\n') &&
                                                 l->height() >= 2 * l->fontMetrics().lineSpacing())
            l->setWordWrap(true);
    }
}

namespace {

class FitTextsWatch : public QObject {
public:
    explicit FitTextsWatch(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // after the window's own layout of this show or resize
        if (o == window_ && (e->type() == QEvent::Show || e->type() == QEvent::Resize) && !queued_) {
            // Several shows and resizes before the timer fires lead to one pass. The timer runs
            // from the event loop, when the window has finished with the event, and does not fire
            // if the watcher is deleted first.
            queued_ = true;
            QTimer::singleShot(0, this, [this] {
                queued_ = false;
                if (window_)
                    FitTexts(window_);
            });
        }
        return QObject::eventFilter(o, e);
    }

private:
    // Becomes null when the window is destroyed, which the queued pass checks.
    QPointer<QWidget> window_;
    bool queued_ = false;
};

} // namespace

void KeepTextsFitting(QWidget* window)
{
    if (window && !window->findChild<FitTextsWatch*>(QString(), Qt::FindDirectChildrenOnly))
        new FitTextsWatch(window);
}

} // namespace ui
