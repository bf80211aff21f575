/*
 * Makes two combo boxes act as one period. A change in either field runs through textChanged,
 * which checks the range and emits Changed; typed swaps a complete code for its entry and so sets
 * off the same path. Fill holds these reports back until both lists are ready. Lies and Waehle
 * turn the two texts into positions counted from 1, and only Waehle alters the fields while doing
 * so.
 */
#include "draws/ZiehungsZeitraum.h"

#include "core/Globals.h"
#include "core/modSevMsgbox.h"
#include "draws/ModTools.h"
#include "draws/modComboLoader.h"

#include <QComboBox>

namespace draws {

ZiehungsZeitraum::ZiehungsZeitraum(QWidget* form, QComboBox* cmbVON, QComboBox* cmbBIS)
    : QObject(form), form_(form), von_(cmbVON), bis_(cmbBIS)
{
    for (QComboBox* c : {von_, bis_}) {
        // Both fields share one handler; typed tells them apart by the pointer it is given.
        modComboLoader::PrepareZiehungField(c, false, [this](QComboBox* f) { typed(f); });
        connect(c, &QComboBox::editTextChanged, this, [this] { textChanged(); });
        connect(c, &QComboBox::currentIndexChanged, this, [this] { textChanged(); });
    }
}

void ZiehungsZeitraum::Fill()
{
    // Without this flag, clearing and filling would report half-built states, such as one list
    // full and the other empty. The single call of textChanged at the end reports the finished
    // state.
    filling_ = true;
    von_->clear();
    bis_->clear();
    modComboLoader::FillZiehungCombos(form_, von_, bis_, true);
    filling_ = false;
    textChanged();
}

void ZiehungsZeitraum::SetEingabe(bool dayLettersAlways, bool emptyUnknown)
{
    modComboLoader::SetZiehungTagBuchstaben(von_, dayLettersAlways);
    modComboLoader::SetZiehungTagBuchstaben(bis_, dayLettersAlways);
    emptyUnknown_ = emptyUnknown;
}

std::vector<std::string> ZiehungsZeitraum::Eintraege() const
{
    std::vector<std::string> e;
    e.reserve(static_cast<size_t>(von_->count()));
    for (int i = 0; i < von_->count(); ++i)
        e.push_back(von_->itemText(i).toStdString());
    return e;
}

QString ZiehungsZeitraum::VonText() const
{
    return von_->currentText();
}

QString ZiehungsZeitraum::BisText() const
{
    return bis_->currentText();
}

bool ZiehungsZeitraum::Check()
{
    return modComboLoader::CheckZiehungBereich(form_, von_, bis_);
}

ZiehungsZeitraum::Bereich ZiehungsZeitraum::Pruefe()
{
    // The result of the check is dropped on purpose of the returned period: a start after the end
    // shows there as an anzahl below 1.
    Check();
    return Lies(von_, bis_);
}

ZiehungsZeitraum::Bereich ZiehungsZeitraum::Lies(const QComboBox* cmbVON, const QComboBox* cmbBIS)
{
    Bereich b;
    b.von = modComboLoader::ChosenEntry(cmbVON, false);
    b.bis = modComboLoader::ChosenEntry(cmbBIS, true);
    b.vonEintrag = b.von > 0;
    b.bisEintrag = b.bis > 0;
    if (!b.vonEintrag)
        b.von = 1;
    if (!b.bisEintrag)
        b.bis = cmbBIS->count();
    b.anzahl = b.bis - b.von + 1;
    return b;
}

ZiehungsZeitraum::Bereich ZiehungsZeitraum::Waehle()
{
    Bereich b;
    // Selecting an entry can emit Changed, so a slot on that signal that calls Waehle must expect
    // to be entered again. The Eintrag flags stay false here; Lies sets them.
    b.von = ModTools::ComboSelectText(von_);
    b.bis = ModTools::ComboSelectTextLast(bis_);
    b.anzahl = b.bis - b.von + 1;
    return b;
}

void ZiehungsZeitraum::textChanged()
{
    if (filling_)
        return;
    emit Changed(Check());
}

std::string ZiehungsZeitraum::EingabeHinweis()
{
    return "Bitte verwenden Sie bei manueller Eingabe folgendes Format.\r\n\r\n"
           "Kalenderwoche(2 stellig) und Ziehungsjahr(2 stellig)\r\nBeispiel:\r\n"
           "Für die Ziehung Fr. 30/2014 geben Sie ein 3014\r\ndas Programm erledigt den Rest für Sie\r\n\r\n"
           "Für eine Ziehung am Dienstag (EuroMillions ab Mai 2011, Eurojackpot ab 2022) setzen Sie den ersten Buchstaben "
           "des Ziehungstages davor:\r\n"
           "Für die Ziehung Di. 13/2022 geben Sie ein D1322 oder d1322, für Fr. 13/2022 F1322 oder 1322\r\n\r\n"
           "In der Eingabe werden nur Zahlen und die Buchstaben D und F akzeptiert.";
}

bool ZiehungsZeitraum::KeyPasses(QChar c)
{
    // isDigit also accepts digits of other scripts; the limit of 128 leaves 0 to 9.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    if (c == QChar(8))
        return true;
    // both lotteries draw on Tuesdays (EuroMillions since 2011, Eurojackpot since 2022)
    return c == 'D' || c == 'F' || c == 'd' || c == 'f';
}

void ZiehungsZeitraum::typed(QComboBox* field)
{
    if (!ModTools::IsWeekCode(field->currentText().toStdString()))
        return;
    // the end field takes a week's last draw, whatever the window named it
    std::vector<std::string> entries;
    for (int k = 0; k < field->count(); ++k)
        entries.push_back(field->itemText(k).toStdString());
    // Copied before the field is rewritten, because the message at the end still needs the typed
    // code.
    const std::string code = field->currentText().toStdString();
    // The name passed also picks the fallback for an unknown code: the last entry for the end
    // field, the first for the start field.
    QString found = QString::fromStdString(ModTools::ComboFindDate(code, entries, field == bis_ ? "cmbBIS" : "cmbVON"));
    // a list of no fixed name answers an unknown code with nothing
    if (emptyUnknown_ && !ModTools::NamesADraw(code, entries))
        found.clear();
    int i = -1;
    for (int k = 0; k < field->count() && i < 0 && !found.isEmpty(); ++k)
        if (field->itemText(k).trimmed() == found.trimmed())
            i = k;
    if (i >= 0 && field->currentIndex() != i)
        field->setCurrentIndex(i);
    // Needed even when the index was already right: the selection then does not change, and the
    // edit line would keep the typed code.
    field->setEditText(i >= 0 ? field->itemText(i) : found);
    if (!ModTools::NamesADraw(code, entries))
        ModTools::TellNoDraw(code, field->currentText());
}

} // namespace draws
