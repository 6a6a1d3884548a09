/*
 * Implements the context's text, message and version helpers; messages go to the silent answers
 * when no Meldungen service is set.
 */
#include "base/Kontext.h"

#include "base/Meldungen.h"
#include "texts/ProgrammTexte.h"

int Kontext::ZeigeMeldung(const QString &prompt, int stil, const QString &titel)
{
    if (!meldungen)
        return StilleMeldungen().zeige(prompt, stil, titel);
    // The earlier flag is restored rather than cleared, so a box opened while another is open
    // leaves MeldungAktiv set until the outer one closes.
    const bool vorher = flags.MeldungAktiv;
    flags.MeldungAktiv = true;
    const int antwort = meldungen->zeige(prompt, stil, titel);
    flags.MeldungAktiv = vorher;
    return antwort;
}

QString Kontext::Text(int n) const
{
    // The number is offset by the language base, so with the default 2000 text 702 is looked up as
    // 2702.
    return ProgrammTexte().text(n + Sprachbasis);
}

QString Kontext::FehlerWort() const
{
    return Text(702) + QLatin1Char(' ');
}

QString Kontext::VersionsText()
{
    return QStringLiteral("V%1.%2%3").arg(produkt::Major).arg(produkt::Minor).arg(produkt::Revision);
}
