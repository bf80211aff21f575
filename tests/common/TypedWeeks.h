#pragma once
// Week codes typed into a window's period pair (cmbVON, cmbBIS) key by key,
// over the five draws of GewinnDraws.h (F.12/2022, D.13/2022, F.13/2022,
// D.14/2022, F.14/2022), under both lotteries: a code without its weekday's
// letter names the week's Friday draw, one with it that day's draw (the
// Tuesdays of Eurojackpot too), and a code that names no draw says so in a box.
#include "KeyDrive.h"
#include "WindowControls.h"

#include "core/Globals.h"
#include "core/Lotterie.h"
#include "platform/Modal.h"
#include "platform/TextFile.h"

#include <QComboBox>
#include <gtest/gtest.h>

#include <string>

namespace testenv {

struct TypedWeek {
    const char* what;
    const char* typ;   // the slip type: its lottery
    const char* von;
    const char* bis;
    const char* vonText;
    const char* bisText;
    int anzahl;
    const char* box;   // what the box says, "" for none
};

inline const TypedWeek kTypedWeeks[] = {
    {"Eurojackpot, weeks", "Bayern", "1322", "1422", "F.13/2022 ", "F.14/2022 ", 3, ""},
    {"Eurojackpot, Tuesdays", "Bayern", "D1322", "d1422", "D.13/2022 ", "D.14/2022 ", 3, ""},
    {"Eurojackpot, Fridays by their letter", "Bayern", "f1222", "F1322", "F.12/2022 ", "F.13/2022 ", 3, ""},
    {"EuroMillions, weeks without the day", "Schweiz - SWISSLOS", "1322", "1422", "F.13/2022 ", "F.14/2022 ", 3, ""},
    {"EuroMillions, Tuesdays", "Schweiz - SWISSLOS", "D1322", "D1422", "D.13/2022 ", "D.14/2022 ", 3, ""},
    {"EuroMillions, weeks without a draw", "Schweiz - SWISSLOS", "2622", "5022", "F.12/2022 ", "F.14/2022 ", 5,
     "Zur Eingabe 2622 gibt es keine Ziehung F.26/2022.\\nDas Feld zeigt stattdessen F.12/2022."},
    {"Eurojackpot, weeks without a draw", "Bayern", "2622", "5022", "F.12/2022 ", "F.14/2022 ", 5,
     "Zur Eingabe 5022 gibt es keine Ziehung F.50/2022.\\nDas Feld zeigt stattdessen F.14/2022."},
};

// The lottery of a slip type as the start sets it.
inline void SetLotteryOf(const std::string& typ)
{
    gSpielscheinTyp = typ;
    const bool em = typ == "Österreich" || typ == "Schweiz - SWISSLOS";
    lotterie::Waehle(em ? lotterie::Lotterie::EuroMillions : lotterie::Lotterie::Eurojackpot);
    gZiehungKurzLaenge = em ? 5 : 4;
}

// Each case typed into a fresh window from `open()` (set to the last draw
// first); `modalLog` reads what the boxes said.
template <typename Open, typename Log>
void CheckTypedWeeks(Open open, Log modalLog)
{
    for (const TypedWeek& c : kTypedWeeks) {
        SCOPED_TRACE(c.what);
        SetLotteryOf(c.typ);
        auto w = open();
        auto* von = ctl::Named<QComboBox>(*w, "cmbVON");
        auto* bis = ctl::Named<QComboBox>(*w, "cmbBIS");
        von->setCurrentIndex(von->count() - 1);
        bis->setCurrentIndex(bis->count() - 1);
        const std::string vorher = modalLog();
        if (*c.box) {
            platform::modal::TestResponder::Push("msgbox OK");
            platform::modal::TestResponder::Push("msgbox OK");
        }
        typeInto(von, c.von, true);
        typeInto(bis, c.bis, true);
        EXPECT_EQ(von->currentText().toStdString(), c.vonText);
        EXPECT_EQ(bis->currentText().toStdString(), c.bisText);
        EXPECT_EQ(w->Ziehungsanzahl(), c.anzahl);
        const std::string boxes = modalLog().substr(vorher.size());
        if (*c.box)
            EXPECT_NE(boxes.find(c.box), std::string::npos) << boxes;
        else
            EXPECT_EQ(boxes, "");
    }
    SetLotteryOf("Bayern");
}

} // namespace testenv
