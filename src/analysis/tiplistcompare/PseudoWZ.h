#pragma once
// The panel of the tip-list comparison that makes pseudo draws from chosen
// numbers: number labels, the chosen-number text, one distribution of the
// current order, mixing runs, and the take-over into the pseudo-draw list.
// The rows are modPseudoGenerator's.
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace ui {
class Form;
class StatusBar;
} // namespace ui

namespace analysis {

// btnPseudo(i)
enum class PseudoWZButton { Uebernahme, Verteilen, Loeschen, Schliessen, Mischen, Abbrechen, Count };

class PseudoWZ : public QWidget {
public:
    struct Hooks {
        ui::Form* form = nullptr;
        ui::StatusBar* status = nullptr;
        // the window's commands while the panel is shown
        std::function<void(bool)> setMainCommandsEnabled;
        // [Übernahme]: rows of z1..z5 for the pseudo-draw list
        std::function<void(const std::vector<std::vector<std::string>>&)> transfer;
    };
    PseudoWZ(QWidget* parent, Hooks hooks);

    void BuildNumberLabels();
    void ToggleChosenNumber(int i);
    void ShowDistributionInfo();
    void MarkChosenNumbers();
    void ShowStartInfo();
    // the commands
    void Distribute();
    void Mix();
    void Transfer();
    void ClearChoice();
    void ClosePanel();

    // the last mixing run, kept for [Speichern]
    const std::vector<std::string>& Reihen() const { return mPseudoReihen; }
    bool MischenKomplett() const { return mMischenKomplett; }
    const std::string& DoppeltDatei() const { return mDoppeltDatei; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* picTipp = nullptr;
    std::vector<QLabel*> lZahl;  // 0 (the template) .. 50
    QLineEdit* txtWZ = nullptr;
    std::vector<QPushButton*> btnPseudo;  // by PseudoWZButton
    QLineEdit* txtMischAnz = nullptr;
    QLabel* sevLabel1 = nullptr;
    QPlainTextEdit* txtInfo = nullptr;
    QListWidget* lstRows = nullptr;
    QListWidget* lstInfo = nullptr;
    QListWidget* lstAdd = nullptr;

    std::vector<std::string> mPseudoReihen;
    int32_t mAnzPseudoReihen = 0;
    bool mMischenKomplett = false;
    std::string mDoppeltDatei;

    void changeRule();
    void validate();
    void countInfo();
    void setLabel(int i, bool chosen);
    Hooks h_;
    bool running_ = false;
};

} // namespace analysis
