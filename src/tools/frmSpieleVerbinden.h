#pragma once
// Joining tip lists: several lists chosen together in one folder appended
// into one new list, named by the user, with its companion file. The work
// is modSpieleVerbinden's.
#include "core/SaveOnName.h"
#include "platform/ui/Form.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class QPushButton;

namespace ui {
class DirList;
class DriveList;
class FileList;
class ProgressBar;
class StatusBar;
class clsToolTipDeluxe;
} // namespace ui

namespace tools {

class frmSpieleVerbinden : public ui::Form {
public:
    explicit frmSpieleVerbinden(QWidget* parent = nullptr);
    ~frmSpieleVerbinden() override;

    void Form_Load() override;
    void JoinLists();

private:
    ui::DriveList* sevDrive = nullptr;
    ui::DirList* Dir1 = nullptr;
    ui::FileList* File1 = nullptr;
    QWidget* picButton = nullptr;
    QPushButton* cmdListbinding = nullptr;
    QPushButton* cmdABBRUCH = nullptr;
    QPushButton* cmdBeenden = nullptr;
    ui::ProgressBar* sevProgressBar1 = nullptr;
    ui::StatusBar* StatusBar1 = nullptr;

    std::string mOrdner;

    void fileSelectionChanged();
    void stopped();
    void failed();
    std::optional<SaveOnName::Target> askJoinTarget();
    // the work list of the last join (the program's hidden name in mOrdner)
    std::string mArbeitsDatei;
    bool joined_ = false;
    std::unique_ptr<ui::clsToolTipDeluxe> tips_;
};

// Shows the window modal over the main window.
void ShowSpieleVerbinden();

} // namespace tools
