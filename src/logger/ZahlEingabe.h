#pragma once
// A number typed into a settings field: blanks around it, a sign, the
// locale's decimal separator or a point, an exponent. False for anything else.
#include <QString>

struct Kontext;

bool ZahlLesen(const Kontext &ctx, const QString &text, double &wert);
