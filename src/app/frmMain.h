#pragma once
// The main window: tip grid, protocol and draws views, menus, tool bar,
// status bar and draws panel. Its parts live in frmMain_<concern>.cpp.
#include "core/modMain.h"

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
    void Form_Resize();
    // Esc (and Alt over the tip rows) shows or hides the menu bar.
    bool MenuBarShown() const;
    // The measures CalcChildArea takes from this window, in twips.
    modMain::ChildAreaInput ChildAreaMeasures() const;
    const std::string& CommandLine() const { return commandLine_; }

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
    void Neue_ScheinNr();
    void HideViews();
    void mnuTippreihen_Click();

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
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    bool HandleKeyDown(int key, Qt::KeyboardModifiers mods);

private:
    void CreateControls();

    std::string commandLine_;
    std::string mAppName;
    std::string mRecentSection;
    bool mBeenden = false;
};
