/*
 * Cuts texts in the middle to fit a pixel width and keeps the whole text within reach as a tool
 * tip, for plain strings, item view entries and a label. ElideMiddle does the cutting for strings
 * and for the label. Item views cut their own entries, so the code for them only works out, from
 * the style's metrics, whether an entry was cut, and does so when a tip is asked for. The label
 * stores its whole text apart from the text QLabel shows, and fits it again when the text, its own
 * tip, the size or the font changes.
 */
#include "platform/ui/Elide.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QToolTip>

#include <algorithm>

namespace ui {

QString ElideMiddle(const QString& text, const QFontMetrics& metrics, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return text;
    // A label narrower than its margins passes a negative width, which counts as 0.
    return metrics.elidedText(text, Qt::ElideMiddle, std::max(0, width));
}

// Walks the text as runs of non-blanks, each followed by its blanks. Blanks are copied as they
// are, so line ends and double spaces survive. In "Open /a/b now" only "/a/b" is changed. The
// result holds invisible characters, so it is for display and not for opening a file.
QString KeepPathsWhole(const QString& text, const QFontMetrics& metrics, int width, bool* cut)
{
    // a word joiner between every two characters of a path: the line
    // breaker would break after each "/" and "-"
    static const QChar kJoiner(0x2060);
    if (cut)
        *cut = false;
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype end = i;
        while (end < text.size() && !text[end].isSpace())
            ++end;
        QString word = text.mid(i, end - i);
        if (word.contains('/')) {
            // Cut before the joiners go in, so that only the path's own characters are measured
            // and compared with `word`. The width is for this path alone, not for the words beside
            // it.
            const QString shown = ElideMiddle(word, metrics, width);
            if (cut && shown != word)
                *cut = true;
            word.clear();
            for (qsizetype k = 0; k < shown.size(); ++k) {
                // A low surrogate is the second half of one character, and a joiner before it
                // would tear the pair apart. "/a/b" gets three joiners.
                if (k > 0 && !shown[k].isLowSurrogate())
                    word += kJoiner;
                word += shown[k];
            }
        }
        out += word;
        i = end;
        while (i < text.size() && text[i].isSpace())
            out += text[i++];
    }
    return out;
}

namespace {

// Describes the entry to the style by hand. Font, picture and check box matter here because they
// decide where the text's rectangle lies.
QStyleOptionViewItem elideEntryOption(const QAbstractItemView* view, const QModelIndex& index)
{
    QStyleOptionViewItem opt;
    opt.initFrom(view);
    opt.rect = view->visualRect(index);
    opt.font = view->font();
    opt.index = index;
    opt.text = index.data(Qt::DisplayRole).toString();
    opt.features = QStyleOptionViewItem::HasDisplay;
    if (index.data(Qt::DecorationRole).isValid()) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        // A view without an icon size of its own reports an invalid one, and 16 by 16 takes its
        // place.
        opt.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(16, 16);
    }
    if (index.data(Qt::CheckStateRole).isValid())
        opt.features |= QStyleOptionViewItem::HasCheckIndicator;
    return opt;
}

// the style's margin on each side of an entry's text
int elideTextMargin(const QAbstractItemView* view)
{
    return view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
}

// Shows the whole text of an entry that is cut, and no tip for one shown whole.
class ElideEntryTips : public QObject {
public:
    // The object name by which ElideEntriesInTheMiddle recognises a filter that is already
    // attached.
    static constexpr const char* kName = "ElideEntryTips";
    explicit ElideEntryTips(QAbstractItemView* view) : QObject(view), view_(view)
    {
        setObjectName(kName);
        // Tool tip events of an item view arrive at its viewport, and their position is in the
        // viewport's coordinates, as indexAt expects.
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() != QEvent::ToolTip || watched != view_->viewport())
            return false;
        auto* help = static_cast<QHelpEvent*>(e);
        const QModelIndex index = view_->indexAt(help->pos());
        // a tip the entry brings itself stays its own
        if (!index.isValid() || index.data(Qt::ToolTipRole).isValid())
            return false;
        // Measured anew at each request, so a resize or a new font needs no bookkeeping. A need of
        // 180 pixels in a room of 120 shows the tip; equal values do not.
        if (EntryTextNeed(view_, index) > EntryTextRoom(view_, index))
            QToolTip::showText(help->globalPos(), index.data(Qt::DisplayRole).toString(), view_->viewport(),
                               view_->visualRect(index));
        else
            QToolTip::hideText();
        // Handled here, so the view's own tool tip code does not run after it.
        return true;
    }

private:
    QAbstractItemView* view_;
};

} // namespace

// May be called again for the same view: the mode is merely set once more and no second filter is
// added.
void ElideEntriesInTheMiddle(QAbstractItemView* view)
{
    view->setTextElideMode(Qt::ElideMiddle);
    if (!view->findChild<QObject*>(ElideEntryTips::kName, Qt::FindDirectChildrenOnly))
        new ElideEntryTips(view);
}

int EntryTextRoom(const QAbstractItemView* view, const QModelIndex& index)
{
    const QStyleOptionViewItem opt = elideEntryOption(view, index);
    const QRect text = view->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
    // what the viewport shows of it
    const QRect shown = text.intersected(view->viewport()->rect());
    // An entry scrolled partly out of sight has less room: with 150 of 200 pixels showing and a
    // margin of 3, 144 are left. One wholly outside gives a negative room.
    return shown.width() - 2 * elideTextMargin(view);
}

int EntryTextNeed(const QAbstractItemView* view, const QModelIndex& index)
{
    // Uses the view's font, as elideEntryOption does, so that need and room are measured alike.
    return QFontMetrics(view->font()).horizontalAdvance(index.data(Qt::DisplayRole).toString());
}

int WidestEntryWidth(const QAbstractItemView* view)
{
    const QAbstractItemModel* model = view->model();
    int widest = 0;
    // Without a model the loop does not run, and the result is just the margins, frame and scroll
    // bar.
    for (int r = 0; model && r < model->rowCount(view->rootIndex()); ++r)
        widest = std::max(widest, EntryTextNeed(view, model->index(r, 0, view->rootIndex())));
    const int scroll = view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    // The scroll bar is counted even while it is hidden. A widest text of 200, margin 3, frame 1
    // and scroll bar 14 give 200 + 6 + 2 + 14 + 4 = 226.
    return widest + 2 * elideTextMargin(view) + 2 * view->frameWidth() + scroll + 4;
}

// ---------------------------------------------------------------- label

MiddleElidedLabel::MiddleElidedLabel(QWidget* parent) : QLabel(parent)
{
    // A name holding "<" or "&" must be shown as it stands, not read as markup.
    setTextFormat(Qt::PlainText);
}

namespace {

// QLabel's indent when none is set: half an "x" beside a frame
int elideLabelIndent(const QLabel* l)
{
    if (l->indent() >= 0)
        return l->indent();
    return l->frameWidth() > 0 ? l->fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2 : 0;
}

} // namespace

int MiddleElidedLabel::WholeWidth() const
{
    // The counterpart of the room worked out in fit(), plus one spare pixel. Text 100, frame 1,
    // margin 2 and indent 3 give 110, and at that width fit() finds a room of 101.
    return fontMetrics().horizontalAdvance(whole_) + 2 * frameWidth() + 2 * margin() + elideLabelIndent(this) + 1;
}

// The way to set the text: a direct setText would leave whole_ as it was and be replaced at the
// next fit().
void MiddleElidedLabel::SetWholeText(const QString& text)
{
    whole_ = text;
    fit();
}

// Kept apart from toolTip(), which fit() overwrites.
void MiddleElidedLabel::SetOwnToolTip(const QString& tip)
{
    ownTip_ = tip;
    fit();
}

QSize MiddleElidedLabel::minimumSizeHint() const
{
    // any width: the text is cut to it
    return {0, QLabel::minimumSizeHint().height()};
}

void MiddleElidedLabel::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    fit();
}

void MiddleElidedLabel::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    // A new font changes the text's width without any resize. The base class goes first so that
    // the label is up to date when it is measured.
    if (e->type() == QEvent::FontChange)
        fit();
}

void MiddleElidedLabel::fit()
{
    const int room = contentsRect().width() - 2 * margin() - elideLabelIndent(this);
    const QString shown = ElideMiddle(whole_, fontMetrics(), room);
    // setText can make a layout resize the label, which leads back here; leaving an unchanged text
    // alone ends that circle.
    if (shown != text())
        setText(shown);
    // With the own tip "Folder" and a cut "/a/b/c" the tip has two lines, "Folder" and "/a/b/c";
    // once the text fits, only "Folder" remains.
    QString tip = ownTip_;
    if (shown != whole_)
        tip = tip.isEmpty() ? whole_ : tip + "\n" + whole_;
    if (tip != toolTip())
        setToolTip(tip);
}

} // namespace ui
