/*
 * Derives the logger record's display values from its fields: sizing the channel arrays, the base
 * address, designation and decimal-format texts, start and stop times that prefer the selected
 * recording, and series titles and a window name built from the designations. Each per-channel
 * query checks its index against kanal and falls back to "---", the "0" format or an empty ID
 * instead of indexing out of range.
 */
#include "logger/LoggerModell.h"

#include "logger/KanalKennung.h"

#include <QFileInfo>

bool LoggerModell::setzeKanalzahl(int n)
{
    if (n < 1 || n > MaxKanaele)
        return false;
    // Channel 1's address, or 0 when there were no channels yet; it is written back after the
    // resize.
    const qint16 basis = kanal.isEmpty() ? 0 : kanal[0].Adresse;
    // All three arrays get the same size, so any index below P_Serien() is valid in kanal, info
    // and alarm alike.
    kanal.resize(n);
    info.resize(n);
    alarm.resize(n);
    kanal[0].Adresse = basis;
    return true;
}

qint16 LoggerModell::P_Basisadresse() const
{
    // A data-file window always reports DateiAdresse, even with channels; a live record without
    // channels reports 0.
    if (P_DatenDatei() || kanal.isEmpty())
        return P_DatenDatei() ? DateiAdresse : 0;
    return kanal[0].Adresse;
}

QString LoggerModell::P_Bezeichner(int k) const
{
    // Without designation support the answer is "---" even for a valid k.
    if (!LoggerBezeichner || k < 0 || k >= kanal.size())
        return QStringLiteral("---");
    return kanal[k].Bezeichner;
}

QString LoggerModell::dezimalFormat(int dp)
{
    if (dp < 1 || dp > 8)
        return QStringLiteral("0");
    // For dp 3 this gives "0." plus three zeros, "0.000".
    return QStringLiteral("0.") + QString(dp, QLatin1Char('0'));
}

QString LoggerModell::P_DezimalFormat(int k) const
{
    // An index outside the channels formats with 0 decimals, giving "0".
    return dezimalFormat(k >= 0 && k < kanal.size() ? kanal[k].DP : 0);
}

const Aufzeichnung *LoggerModell::gewaehlteAufzeichnung() const
{
    const int i = Info_LMA_AufzeichnungsIndex;
    // A negative index, or one past the listed recordings, gives nullptr.
    return i >= 0 && i < aufzeichnungen.size() ? &aufzeichnungen[i] : nullptr;
}

Datum LoggerModell::P_LoggerStart() const
{
    // A multi-recording logger whose list does not reach the selected index falls back to
    // StartZeit.
    if (Info_LoggerMehrfach)
        if (const Aufzeichnung *a = gewaehlteAufzeichnung())
            return a->AufzeichnungStart;
    return StartZeit;
}

Datum LoggerModell::P_LoggerStopp() const
{
    if (Info_LoggerMehrfach)
        if (const Aufzeichnung *a = gewaehlteAufzeichnung())
            return a->AufzeichnungEnde;
    return StoppZeit;
}

bool LoggerModell::LoggerZyklusUeberTastenEinstellbar() const
{
    return kennung::zyklusUeberTasten(ID);
}

quint32 LoggerModell::KanalId(int k) const
{
    return kennung::weiter(ID, k);
}

QString LoggerModell::SerienTitel(int kanal) const
{
    // The parameter counts from 1 and hides the member, hence this->kanal; channel 1 reads
    // kanal[0].
    const int k = kanal - 1;
    const QString id = k >= 0 && k < this->kanal.size() ? this->kanal[k].IDText : QString();
    const QString bezeichner = k >= 0 && k < this->kanal.size() ? this->kanal[k].Bezeichner.trimmed() : QString();
    // Designation "Lager" and ID text "0012AB34" give "Lager - 0012AB34"; a blank designation
    // gives the ID alone.
    QString titel = LoggerBezeichner && !bezeichner.isEmpty() ? bezeichner + QStringLiteral(" - ") + id : id;
    if (P_DatenDatei())
        titel += QStringLiteral(" - ") + QFileInfo(Filename).fileName();
    return titel;
}

QString LoggerModell::NameAusBezeichnern() const
{
    const int n = P_Serien();
    if (!LoggerBezeichner || n == 0)
        return QString();
    // n is at least 1 here, so kanal[0] exists.
    QString name = kanal[0].Bezeichner;
    if (n == 2)
        name += QStringLiteral(" - ") + kanal[1].Bezeichner;
    else if (n > 2)
        name += QStringLiteral(" ... ") + kanal[n - 1].Bezeichner;
    // When the designations are blank, the name is only " - " or " ... ", which trims to "-" or
    // "..." and yields an empty name.
    return name.trimmed() == QLatin1String("...") || name.trimmed() == QLatin1String("-") ? QString() : name;
}
