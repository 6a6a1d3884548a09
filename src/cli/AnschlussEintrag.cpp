/*
 * Reads connection records from the settings store of the connection list, and moves old saved
 * passwords into the credential store. Both walk the List section by index from 1 to Count and
 * skip indices that have no Name key; Count is read as a 16-bit whole number, and a bad value
 * counts as 0.
 */
#include "cli/AnschlussEintrag.h"

#include "base/Einstellungen.h"
#include "base/EinstellungsSpeicher.h"
#include "bus/PasswortForm.h"
#include "platform/Schluesselbund.h"
#include "ranconn/PasswortUmzug.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace {

const QString Liste = QStringLiteral("List");

// A whole number within the type's range (as the library writes it), else the default.
template<typename T> T ganzzahl(const QString &text, T vorgabe)
{
    bool ok = false;
    // Values go through double so that "2.0" or " 3 " read as whole numbers; nearbyint turns "2.6"
    // into 3, and "70000" is outside int16_t and gives the default.
    const double w = std::nearbyint(text.trimmed().toDouble(&ok));
    if (!ok || !std::isfinite(w) || w < double(std::numeric_limits<T>::min()) || w > double(std::numeric_limits<T>::max()))
        return vorgabe;
    return static_cast<T>(w);
}

bool schalter(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    bool ok = false;
    const double w = t.toDouble(&ok);
    // "true" in any case, or any non-zero number, is on; "-1" is on, while "false" or an empty
    // text is off.
    return ok && w != 0;
}

} // namespace

bool AnschlussEintrag::lesen(const EinstellungsSpeicher &s, const QString &name, AnschlussEintrag &e)
{
    const QString &app = Einstellungen::AppVerbindungen;
    const int anzahl = ganzzahl<int16_t>(s.lesen(app, Liste, QStringLiteral("Count"), QStringLiteral("0")), 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString n = QString::number(i);
        auto wert = [&](const char *schluessel) { return s.lesen(app, Liste, QLatin1String(schluessel) + n); };
        // The first record whose name matches exactly wins; later records with the same name are
        // never read.
        if (!s.vorhanden(app, Liste, QStringLiteral("Name") + n) || wert("Name") != name)
            continue;
        // The default record supplies the fallback for each number that does not parse, and e is
        // reset so that no field from an earlier use stays behind.
        const AnschlussEintrag d;
        e = AnschlussEintrag{};
        e.Name = name;
        e.Number = wert("Number");
        e.Port = ganzzahl<int16_t>(wert("Port"), d.Port);
        e.Converter = ganzzahl<int16_t>(wert("Converter"), d.Converter);
        e.ConnectionIsRemote = schalter(wert("ConnectionIsRemote"));
        e.AdditionalDelay = ganzzahl<int32_t>(wert("AdditionalDelay"), d.AdditionalDelay);
        e.RemoteInitString = wert("RemoteInitString");
        e.OffHookEnabled = schalter(wert("OffHookEnabled"));
        e.OffHookTime = ganzzahl<int16_t>(wert("OffHookTime"), d.OffHookTime);
        e.PWC = wert("PWC");
        return true;
    }
    return false;
}

QStringList AnschlussEintrag::altePasswoerterUebernehmen(EinstellungsSpeicher &s, Schluesselbund *bund, int sprachbasis)
{
    const QString &app = Einstellungen::AppVerbindungen;
    const auto inDenTresor = [bund](const QString &name, const QString &klar) {
        return bund && bund->schreiben(name, klar) == Schluesselbund::Ergebnis::Ok;
    };
    QStringList verloren;
    QHash<QString, QString> neu;   // connection name -> new field: one password moves once
    const auto umziehen = [&](const QString &abschnitt, const QString &schluessel, const QString &name) {
        const QString pwc = s.lesen(app, abschnitt, schluessel);
        if (!ranconn::IstAltesPasswort(pwc))
            return;
        // When Selected and a List record name the same connection, the second one takes the field
        // the first produced, so each password goes to the store only once.
        if (!neu.contains(name)) {
            QString klar = passwort::AltKlartext(pwc, &s, sprachbasis);
            const QString feld = ranconn::AltesPasswortUebernehmen(name, klar, inDenTresor);
            // The plain text is overwritten once it has been handed on.
            klar.fill(QLatin1Char('\0'));
            neu.insert(name, feld);
            if (feld.isEmpty())
                verloren << name;
        }
        s.schreiben(app, abschnitt, schluessel, neu.value(name));
    };
    const QString ausgewaehlt = QStringLiteral("Selected");
    // Selected is handled first, so its password decides the new field for that connection name.
    umziehen(ausgewaehlt, QStringLiteral("PWC"), s.lesen(app, ausgewaehlt, QStringLiteral("Name")));
    const int anzahl = ganzzahl<int16_t>(s.lesen(app, Liste, QStringLiteral("Count"), QStringLiteral("0")), 0);
    for (int i = 1; i <= anzahl; ++i) {
        const QString n = QString::number(i);
        if (s.vorhanden(app, Liste, QStringLiteral("Name") + n))
            umziehen(Liste, QStringLiteral("PWC") + n, s.lesen(app, Liste, QStringLiteral("Name") + n));
    }
    // The store is saved only when at least one old password was found.
    if (!neu.isEmpty())
        s.sichern();
    return verloren;
}
