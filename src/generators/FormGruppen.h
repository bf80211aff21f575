#pragma once
// Group play: the table of number groups, every row they allow written as a
// new tip list, and the group settings saved, loaded, imported and reported.
#include "core/modGruppenDatei.h"
#include "platform/ui/ControlIndex.h"
#include "platform/ui/Form.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QToolButton;

namespace ui {
class Frame;
class Grid;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

// The buttons of cmdButton, valued by their index in the array.
enum class GruppenButton {
    Schliessen = 0,
    Abbrechen = 1,
    Drucken = 2,
    Speichern = 3,        // the generated list; its menu also saves the groups
    Erzeugen = 4,
    Hinzufuegen = 5,      // a group
    Loeschen = 6,         // the selected group
    Oeffnen = 7,          // a saved group list
    GruppeSpeichern = 8,  // the group list
    Anzahl = 9
};

// The columns of Grid1, one group a row: each cell is the same field of a
// group file's row.
enum class GruppenSpalte { Sep0 = 1, Name, Von, Bis, Sep1, Zahlen };

class FormGruppen : public ui::Form {
public:
    using Button = GruppenButton;
    explicit FormGruppen(QWidget* parent = nullptr);
    ~FormGruppen() override;

    void Form_Load() override;
    void Form_QueryUnload(bool& cancel) override;
    void Form_Unload(bool& cancel) override;

    void InitGroupGrid(int groups);
    void AddGroup();
    void DeleteGroup();
    void GenerateGroupRows();
    void SaveGeneratedList();
    void SaveGroupSettings();
    void LoadGroupSettings(const std::string& path);
    void RemoveNumbersFromGroups();
    void ImportGroupText();
    void PrintGroupReport(const QString& title);

    // The table's rows as cells, and back.
    std::vector<modGruppenDatei::Zeile> Table() const;
    void SetTable(const std::vector<modGruppenDatei::Zeile>& rows);

    // The work list the last run wrote (a hidden name of the program's in the
    // tip folder); "" before the first run.
    const std::string& WorkListPath() const { return mArbeitsListe; }
    std::string ReportPath(const QString& title) const;

    // the state closing asks about (read only): rows made and saved, the
    // group file loaded or saved last and whether the table still matches it
    bool ListeErzeugt() const { return mListeErzeugt; }
    bool ListeGespeichert() const { return mListeGespeichert; }
    const std::string& Gruppendatei() const { return mGruppenDatei; }
    bool GruppenGespeichert() const { return mGruppenGespeichert; }

private:
    ui::Grid* Grid1 = nullptr;
    QWidget* picButton = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    std::array<QAbstractButton*, ui::col(Button::Anzahl)> cmdButton{};
    QToolButton* cmdSpeichern = nullptr;  // cmdButton(3) with its drop-down
    QLineEdit* txtDeleteNumbers = nullptr;
    QPlainTextEdit* txtImport = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    QMenu* mnuVorlagen = nullptr;

    bool mListeErzeugt = false;
    bool mListeGespeichert = false;
    std::string mGruppenDatei;
    bool mGruppenGespeichert = false;
    std::string mArbeitsListe;
protected:
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void cmdButton_Click(int index);
    void headerClick(int col);
    void afterEdit(int row, int col, const QString& text, bool& cancel);
    void showVorlagen(int row);
    void panelText(int panel, const QString& text);
    void layoutControls();
    std::string vorlagenPath() const;

    bool reportBusy_ = false;
    int vorlagenRow_ = 0;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the window modal, owned by the main window.
void ShowFormGruppen();
