#pragma once
// The period-field pair of the tool windows, `cmbVON` and `cmbBIS`: both
// lists hold every draw of the draw record file; typing is limited to the
// short draw codes (a message tells the format), a complete code is replaced
// by its draw, and every change checks the range: a start after the end
// colours both fields red, and panel 1 of the window's status bar shows the
// period's draw count.
#include <QObject>
#include <string>
#include <vector>

class QComboBox;
class QWidget;

namespace draws {

class ZiehungsZeitraum : public QObject {
    Q_OBJECT
public:
    // The fields belong to `form`; the draw count goes to its StatusBar1.
    ZiehungsZeitraum(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS);

    // Fills both lists from gZiehungsDatei: the first draw in VON, the last
    // in BIS (each new text is checked as a change).
    void Fill();
    // A period as positions in the lists (from 1).
    struct Bereich {
        int von = 0;
        int bis = 0;
        int anzahl = 0;   // below 1 when the start lies after the end
        // whether each text is an entry of its list; where not, the first
        // (von) or the last entry (bis) stands in
        bool vonEintrag = false, bisEintrag = false;
    };

    // The range check of the two texts (colours, tips, draw count).
    bool Check();
    // The same check, with the period it found.
    Bereich Pruefe();
    // The period two fields name, as Pruefe finds it, without checking or
    // colouring anything: for a window that shows its periods its own way.
    static Bereich Lies(const QComboBox* cmbVON, const QComboBox* cmbBIS);
    // The period the texts name, each field set to the entry it stands for:
    // the first entry of the start's text, the last of the end's, the first
    // or last entry where no entry has it.
    Bereich Waehle();
    // The list entries (the same in both fields).
    std::vector<std::string> Eintraege() const;
    QString VonText() const;
    QString BisText() const;

    // The number choice window's pairs: the weekday letters D and F pass in
    // both games, and (emptyUnknown) a code that names no draw empties the
    // field instead of falling back to the first or last draw.
    void SetEingabe(bool dayLettersAlways, bool emptyUnknown);

    // The message of a refused key.
    static std::string EingabeHinweis();
    // Whether a typed character passes: digits, backspace and the weekday
    // letters D and F, in both lotteries.
    static bool KeyPasses(QChar c);

signals:
    // After every change of either text: whether the period holds a draw.
    void Changed(bool valid);

private:
    void textChanged();
    // a typed short code becomes its draw
    void typed(QComboBox* field);
    QWidget* form_;
    QComboBox* von_;
    QComboBox* bis_;
    bool filling_ = false;
    bool emptyUnknown_ = false;
};

} // namespace draws
