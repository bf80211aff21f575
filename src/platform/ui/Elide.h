#pragma once
// Names and paths shown whole where they fit and cut in the middle where
// they do not, with the whole text as the tool tip then: their start and
// their end are what tells two of them apart ("EurojackpotZ…2022.qxt").
#include <QLabel>
#include <QString>

class QAbstractItemView;
class QFontMetrics;
class QModelIndex;

namespace ui {

// `text` as it fits `width` pixels: whole, or cut in the middle with "…".
QString ElideMiddle(const QString& text, const QFontMetrics& metrics, int width);

// A text that may wrap between its words, with each path in it ("/" in a
// word) kept on one line: a line break never falls inside it, and one wider
// than `width` pixels is cut in the middle. `cut` tells whether one was.
QString KeepPathsWhole(const QString& text, const QFontMetrics& metrics, int width, bool* cut = nullptr);

// The entries of an item view are cut in the middle where one is too wide,
// and such an entry shows its whole text as its tool tip.
void ElideEntriesInTheMiddle(QAbstractItemView* view);
// The pixels the text of `index` has in its view, and those it needs whole.
int EntryTextRoom(const QAbstractItemView* view, const QModelIndex& index);
int EntryTextNeed(const QAbstractItemView* view, const QModelIndex& index);
// The width the view needs to show its widest entry of column 0 whole,
// frame and vertical scroll bar included.
int WidestEntryWidth(const QAbstractItemView* view);

// A label whose one-line text is cut in the middle where it is wider than
// the label, the whole text then its tool tip (after a tool tip of its own).
class MiddleElidedLabel : public QLabel {
public:
    explicit MiddleElidedLabel(QWidget* parent = nullptr);

    void SetWholeText(const QString& text);
    QString WholeText() const { return whole_; }
    void SetOwnToolTip(const QString& tip);
    QString OwnToolTip() const { return ownTip_; }
    // The pixels the whole text needs, frame included.
    int WholeWidth() const;
    bool Cut() const { return text() != whole_; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void fit();
    QString whole_;
    QString ownTip_;
};

} // namespace ui
