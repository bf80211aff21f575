#pragma once
// ZF04 "Jahrestrend": counts of the numbers over a period of draws (the
// latest 52 at opening), the limit from the main INI, blocked numbers, the
// six ratio boxes and the bar chart of the counts.
#include "filters/zusatz/frmZusatzfilter.h"
#include "filters/zusatz/modZF04.h"

#include <array>

class QCheckBox;
class QComboBox;

namespace draws {
class ZiehungsZeitraum;
}
namespace ui {
class Frame;
class Graph;
} // namespace ui

namespace zusatzfilter {

// The buttons of ZF04 by their index in cmdButton.
enum class ZF04Button { Close = 0, Cancel = 1, Run = 2, TakeBack = 3 };
// Command1(i): the period one draw back or forward
enum class ZF04Schritt { Zurueck = 0, Vor = 1 };

class ZF04 : public frmZusatzfilter {
public:
    explicit ZF04(QWidget* parent = nullptr);

    void Form_Load() override;
    void GetZiehungBereich();
    void ShowPeriodStatus();
    void CountJahrestrend();
    void DrawJahrestrend();
    void UpdatePeriodButtons();
    void AskSperrzahlen();
    void ChangeFiltergrenze();
    void MovePeriod(int step);

    // the last count, its draws and the blocked numbers (read only)
    const modZF04::Zaehler& Zaehlung() const { return Zahlenzaehler; }
    int32_t ErsteZiehung() const { return ZhgVon; }
    int32_t Ziehungen() const { return ZhgAnzahl; }
    const std::string& Gesperrt() const { return Sperrzahlen; }

private:
    QWidget* picOptions = nullptr;
    ui::Frame* sevFrame2 = nullptr;
    QComboBox* cmbVON = nullptr;
    QComboBox* cmbBis = nullptr;
    std::array<QPushButton*, 2> Command1{};
    ui::Graph* Graph1 = nullptr;
    ui::Frame* sevFrame1 = nullptr;
    std::array<QCheckBox*, 6> chkVerhaeltnis{};
    int32_t ZhgVon = 0, ZhgBis = 0, ZhgAnzahl = 0;
    modZF04::Zaehler Zahlenzaehler{};
    int16_t Filtergrenze = modZF04::kDefaultLimit;
    std::string Sperrzahlen;
    bool Geladen = false;

protected:
    modZusatzfilter::Criterion Criterion() override;
    std::string SettingsText() override;
    void resizeEvent(QResizeEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    modZF04::Ticks ticks() const;
    void layoutControls();
    void recount();
    draws::ZiehungsZeitraum* zeitraum_ = nullptr;
    bool counting_ = false;
};

void ShowZF04();

} // namespace zusatzfilter
