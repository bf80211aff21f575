#pragma once
// The main window: tip grid, protocol and draws views, menus, tool bar,
// status bar and draws panel. Its parts live in frmMain_<concern>.cpp.
#include <QMainWindow>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QLineEdit;
namespace ui {
class Grid;
class Coolbar;
class StatusBar;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const std::string& commandLine, QWidget* parent = nullptr);
    ~frmMain() override;

    // the one instance (tool windows call its public operations)
    static frmMain* Instance();

    // --- life cycle and layout (frmMain.cpp) ---
    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_QueryUnload(bool& cancel);
    void Form_Unload(bool& cancel);

    // --- controls ---
    ui::Coolbar* Coolbar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;
    ui::Grid* Grid1 = nullptr;
    QListWidget* lstTippwahl = nullptr;
    QPushButton* cmdShorten = nullptr;
    QPlainTextEdit* txtLog = nullptr;
    ui::Grid* ZQGrid = nullptr;
    QWidget* picButton = nullptr;
    std::vector<QPushButton*> cmdButton;      // cmdButton(0) .. cmdButton(3)
    QCheckBox* chkShowGewinnklasse = nullptr;
    QWidget* picDurchschnitt = nullptr;
    std::vector<QLabel*> lblInfo;             // lblInfo(0) .. lblInfo(6)
    QLineEdit* txtPaste = nullptr;
    QPushButton* cmdPaste = nullptr;
    QLabel* Image1 = nullptr;
    QLabel* lblLotterie = nullptr;

    // --- tip-list document (frmMain_tiplist.cpp) ---
    void OPEN_TIPPLISTE(const std::string& path);
    void OpenTipplisteFromCommand(const std::string& path);
    void CLOSE_TIPPLISTE();
    void CLOSE_TIPP();
    void SetupGrid1(const std::string& path);
    void Fill_Grid1(const std::string& path, bool keepPosition);
    void Reload_Filtersummen();
    void GridMARKER();
    std::string Neue_ScheinNr(int32_t r);
    void HideViews();
    void mnuTippreihen_Click();
    bool CleanTippliste(const std::string& path);
    bool ShortenPossible();
    void CorrectIdNr(int32_t row);
    void FillTippwahl();
    void ShowTippwahlSumme();
    // ticked context-menu item "Gewinnzahlen hervorheben"
    bool GewinnzahlenHervorheben = false;
    std::string mCleanFehler;   // what the last clean-up pass failed on
    bool mGrid1Wired = false;
    void WireGrid1();
    void CloseTippliste();
    void Grid1_AfterEdit(int row, int col, const QString& text, bool& cancel);
    void Grid1_CellClick(int row, int col, Qt::MouseButton button);
    void Grid1_EditKeyPress(int col, int& key);
    QString Grid1_ColumnToolTip(int col, int row);
    QString Grid1_CellToolTip(int row, int col);
    void MarkGridRow(int32_t row, uint8_t value);

    // --- draws (frmMain_draws.cpp) ---
    void LoadZiehungen(bool show);
    void mnuZiehungen_Click();

    // --- menus, tool bar, status bar, recent files (frmMain_menus.cpp) ---
    void ShowMenus(bool visible);
    void mnuToolbar_Click(int index);
    void UpdateToolbarState();
    void LoadRecentFiles(const std::string& section);
    void ShowLastZiehung();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void CreateControls();

    std::string commandLine_;
    std::string mAppName;
    std::string mRecentSection;
    bool mBeenden = false;
};
