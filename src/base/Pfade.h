#pragma once
// Path helpers; "\" and "/" both separate folders.
#include <QString>

QString OrdnerAusPfad(const QString &pfad);
QString DateinameOhneEndung(const QString &pfad);
// Shortens a path for display by replacing middle folders with "...";
// the result goes to `ergebnis`, its length is returned.
int PfadKuerzen(const QString &text, int grenze, QString &ergebnis);
