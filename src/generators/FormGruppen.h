#pragma once
// Group play: the table of number groups, every row they allow written as a
// new tip list, and the group settings saved, loaded, imported and reported.
#include "core/modGruppenDatei.h"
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

class FormGruppen : public ui::Form {
public:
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

    static std::string WorkListPath();
    std::string ReportPath(const QString& title) const;

    ui::Grid* Grid1 = nullptr;
    QWidget* picButton = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    std::array<QAbstractButton*, 9> cmdButton{};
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
