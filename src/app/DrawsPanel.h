#pragma once
// The draws view of the main window: the draws grid ZQGrid over the draw
// history, the buttons' panel under it, the averages box and the box a
// result page is pasted into. The history holds what the grid shows; the
// user's edits, new draws, deletions, pastes and downloads go to it.
#include "draws/DrawHistory.h"
#include "platform/ui/Menus.h"

#include <QObject>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QEvent;
class QLabel;
class QPushButton;
class QWidget;
namespace ui {
class Coolbar;
class Grid;
class StatusBar;
class TextBox;
}

// The buttons of the panel by what they do; the number is the button's
// index (objectName "cmdButton(N)").
enum class DrawsButton { Hinzufuegen = 0, Loeschen = 1, Schliessen = 2, Download = 3 };

class DrawsPanel : public QObject {
public:
    static constexpr int kButtons = 4;

    // What the panel asks of the window it sits in.
    class Host {
    public:
        // the program's name as messages and stored settings use it
        virtual const std::string& AppName() const = 0;
        // the start's command line ("MakePrize" makes the prize quotas)
        virtual const std::string& CommandLine() const = 0;
        // the status bar's panels of the latest draw
        virtual void ShowLastZiehung() = 0;
        // the panel closed: the window shows its own view again
        virtual void DrawsClosed() = 0;

    protected:
        ~Host() = default;
    };

    // Makes the panel's controls in the window's client area, hidden.
    DrawsPanel(QWidget& window, Host& host, QWidget* client, ui::Coolbar* bar, ui::StatusBar* status);

    // Captions, places and wiring of the panel's controls; once, when the
    // window's bars are built.
    void Build();
    // "Ziehungen": the view with its panel, the draws loaded (or a first draw
    // begun) and the record files written from them.
    void Show();
    // Hides the grid and the panel (another view takes the window).
    void Hide();
    // False when the draws text was missing or unreadable (the grid then
    // does not hold it, and nothing may be saved from it).
    bool Load(bool show);
    // The panel's download; the record files follow the new text.
    void Herunterladen();
    void ButtonClick(DrawsButton button);
    // The quota info box of a column of the grid.
    void ColumnClick(int col);
    // A key of the window's key preview: nullopt when it is none of the
    // panel's, otherwise whether it goes no further.
    std::optional<bool> PreviewKey(int key);
    // Every event of the window's controls: a lone Ctrl (pressed and
    // released with no other key between) opens the paste box. True when
    // the event goes no further.
    bool PreviewEvent(const QEvent* e);
    bool PasteBoxShown() const;
    // whether the window shows the draws view now
    bool Shown() const;
    void ShowPasteBox(bool show);
    // The window's own layout step (its measures in twips).
    void Resize(int left, int top, int width, int height, int innerWidth, int innerHeight, int statusHeight);
    // The window closes: the grid lets go of its rows.
    void Clear();

    draws::DrawHistory& History() { return mDraws; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QPushButton* Button(DrawsButton b) const;
    // once: the view's wiring and the history's listeners
    void Verbinde();
    void Place();
    bool GridKey(int key);
    // the focus is in a text being typed: the paste box or a cell's editor
    bool TextHatFokus() const;
    // a number cell holding two digits: on to the next number
    void ZahlWeiter(int r, int c, const QString& text);
    // The history's column that the grid shows in column c of row r.
    int HistorySpalte(int r, int c) const;
    void SetupGrid(int klassen);
    void NewDrawRow();
    bool ErsteZiehungBeginnen();
    void DeleteDrawRow();
    bool NeueZiehungSpeichern();   // stores the new row when complete
    // A typed date of row r by the rule of draw dates: refused or asked
    // about in a box; false leaves the cell as it was.
    bool DatumAnnehmen(int r, const std::string& datum);
    void SetQuotenCaptions();      // chkShowGewinnklasse
    void Get_Durchschnitt(int von, int bis);
    void SaveZiehungenText();
    void SaveZiehungen();
    void MakePrizeQuoten();
    // pasting a result page: the key release of V cleans the box's text, the
    // button writes it into the last draws row
    void txtPaste_KeyUp(int key);
    void cleanPasteBox();
    void cmdPaste_Click();
    std::string AppName() const;

    QWidget& mWindow;
    Host& mFrame;
    QWidget* mClient;
    ui::Coolbar* mBar;
    ui::StatusBar* mStatus;
    ui::Grid* ZQGrid = nullptr;
    QWidget* picButton = nullptr;
    std::vector<QPushButton*> cmdButton;   // cmdButton(0) .. cmdButton(3)
    QCheckBox* chkShowGewinnklasse = nullptr;
    QWidget* picDurchschnitt = nullptr;
    std::vector<QLabel*> lblInfo;          // lblInfo(0) .. lblInfo(6)
    ui::TextBox* txtPaste = nullptr;
    QPushButton* cmdPaste = nullptr;
    QPushButton* cmdPasteAbbrechen = nullptr;   // closes the box, nothing pasted

    draws::DrawHistory mDraws;
    std::string mGemerkterText;   // cell text when its editing began
    bool mZurueck = false;        // moving back onto a refused new row
    bool mVerbunden = false;
    ui::LoneKey mLoneCtrl{Qt::Key_Control};
    QObject* mGridView = nullptr;   // compared only: its events come while the window goes
};
