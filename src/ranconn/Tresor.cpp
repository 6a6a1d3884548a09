/*
 * Implements the in-memory credential store. Each operation first answers KeinTresor while
 * antwortet is false, and otherwise works on the map eintraege.
 */
#include "ranconn/Tresor.h"

namespace ranconn {

Tresor::~Tresor() = default;

Tresor::Ergebnis TresorImSpeicher::lesen(const QString &name, QString &passwort)
{
    if (!antwortet)
        return Ergebnis::KeinTresor;
    const auto it = eintraege.constFind(name);
    if (it == eintraege.constEnd())
        return Ergebnis::NichtGefunden;
    passwort = *it;
    return Ergebnis::Ok;
}

Tresor::Ergebnis TresorImSpeicher::schreiben(const QString &name, const QString &passwort)
{
    if (!antwortet)
        return Ergebnis::KeinTresor;
    // QMap::insert replaces the password of a name that is already present.
    eintraege.insert(name, passwort);
    return Ergebnis::Ok;
}

Tresor::Ergebnis TresorImSpeicher::loeschen(const QString &name)
{
    if (!antwortet)
        return Ergebnis::KeinTresor;
    // QMap::remove returns the number of entries removed, so a name never written gives
    // NichtGefunden.
    return eintraege.remove(name) > 0 ? Ergebnis::Ok : Ergebnis::NichtGefunden;
}

} // namespace ranconn
