#pragma once
// Numbers the program reads back from a field stand there in ASCII digits
// on every desktop: Qt would show and accept a locale's own digits
// (Arabic-Indic, Devanagari, …), which the program's readers do not take.
#include <QAbstractSpinBox>
#include <QIntValidator>
#include <QLocale>

namespace ui {

inline void AsciiDigits(QAbstractSpinBox* box)
{
    box->setLocale(QLocale::c());
}

// A validator of whole numbers lo..hi that takes ASCII digits only.
inline QIntValidator* AsciiIntValidator(int lo, int hi, QObject* parent)
{
    auto* v = new QIntValidator(lo, hi, parent);
    v->setLocale(QLocale::c());
    return v;
}

} // namespace ui
