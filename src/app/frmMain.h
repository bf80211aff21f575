#pragma once
// The main window: tip grid, draws view, menus, tool bar and status bar.
#include <QMainWindow>
#include <string>

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(const std::string& commandLine, QWidget* parent = nullptr);

    void Form_Load();
    void Form_Activate();
    void Form_Deactivate();
    void Form_QueryUnload(bool& cancel);
    void Form_Unload(bool& cancel);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    std::string commandLine_;
};
