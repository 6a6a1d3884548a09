/*
 * Keeps the connection records in the settings store and their passwords in the credential store.
 * Section "Selected" holds the current record under plain key names; section "List" holds a Count
 * key and each record under the same names with suffixes 1..Count. leseSatz and schreibeSatz map
 * one Anschluss to those keys, and bad or missing numbers fall back to the defaults of a fresh
 * Anschluss. A saved password is looked up by the record's name, and its PWC field holds Marke.
 * Renames and deletions only queue TresorSchritt entries, which tresorAbgleichen carries out at
 * the start of SettingsSave and PasswortSetzen.
 */
#include "ranconn/Allgemeines.h"

#include "ranconn/PasswortUmzug.h"
#include "ranconn/Speicher.h"
#include "ranconn/Umgebung.h"

#include <cmath>
#include <limits>

namespace ranconn {
namespace {

// Key names in the order they are written.
const QString KAdditionalDelay = QStringLiteral("AdditionalDelay");
const QString KConnectionIsRemote = QStringLiteral("ConnectionIsRemote");
const QString KRemoteInitString = QStringLiteral("RemoteInitString");
const QString KName = QStringLiteral("Name");
const QString KNumber = QStringLiteral("Number");
const QString KOffHookEnabled = QStringLiteral("OffHookEnabled");
const QString KOffHookTime = QStringLiteral("OffHookTime");
const QString KPWC = QStringLiteral("PWC");
const QString KConverter = QStringLiteral("Converter");
const QString KPort = QStringLiteral("Port");
const QString KCount = QStringLiteral("Count");

// Trims, parses as a double and rejects both unparsable text and non-finite results, so infinity
// or NaN never reaches the range checks.
bool zahl(const QString &text, double &wert)
{
    bool ok = false;
    wert = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(wert);
}


} // namespace

const QString Allgemeines::Selected = QStringLiteral("Selected");
const QString Allgemeines::List = QStringLiteral("List");
const QString Allgemeines::Marke = PasswortMarke();

// 1-based: k = 1 gives tabelle[0]; 0, a negative k or Count() + 1 give nullptr.
const Anschluss *Allgemeines::Satz(int k) const
{
    return k >= 1 && k <= Count() ? &tabelle[k - 1] : nullptr;
}

Anschluss *Allgemeines::Satz(int k)
{
    return k >= 1 && k <= Count() ? &tabelle[k - 1] : nullptr;
}

int Allgemeines::Tabelle_SucheName(const QString &name) const
{
    for (int k = 1; k <= Count(); ++k)
        if (tabelle[k - 1].Name == name)
            return k;
    return 0;
}

// Rounds to the nearest integer (halves to even in the default mode): "2.5" gives 2, "-3.7" gives
// -4. "40000" is outside int16_t and, like "abc", returns vorgabe; the check comes before the cast
// because casting an out-of-range double is undefined.
int16_t Allgemeines::Als16(const QString &text, int16_t vorgabe)
{
    double w = 0;
    if (!zahl(text, w))
        return vorgabe;
    w = std::nearbyint(w);
    if (w < std::numeric_limits<int16_t>::min() || w > std::numeric_limits<int16_t>::max())
        return vorgabe;
    return static_cast<int16_t>(w);
}

int32_t Allgemeines::Als32(const QString &text, int32_t vorgabe)
{
    double w = 0;
    if (!zahl(text, w))
        return vorgabe;
    w = std::nearbyint(w);
    if (w < std::numeric_limits<int32_t>::min() || w > std::numeric_limits<int32_t>::max())
        return vorgabe;
    return static_cast<int32_t>(w);
}

// "true" in any case, or any nonzero number: "-1", "1" and "0.5" are true; "0", "" and "yes" are
// false.
bool Allgemeines::AlsSchalter(const QString &text)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
        return true;
    double w = 0;
    return zahl(t, w) && w != 0;
}

QString Allgemeines::Schalter(bool wert)
{
    return wert ? QStringLiteral("-1") : QStringLiteral("0");
}

// Empty or "0" means no saved password; any other text counts, whether Marke or an older scrambled
// form.
bool Allgemeines::PasswortGespeichert(const QString &pwc)
{
    return !pwc.isEmpty() && pwc != QLatin1String("0");
}

// A missing key reads as empty text, so numbers fall back to a default-constructed Anschluss (Port
// 2, Converter 6, OffHookTime 10), switches to false and texts to empty.
Anschluss Allgemeines::leseSatz(const QString &abschnitt, const QString &suffix) const
{
    const Speicher &s = Umgebung::speicher();
    const Anschluss d;
    Anschluss a;
    a.AdditionalDelay = Als32(s.lesen(abschnitt, KAdditionalDelay + suffix, QString()), d.AdditionalDelay);
    a.ConnectionIsRemote = AlsSchalter(s.lesen(abschnitt, KConnectionIsRemote + suffix, QString()));
    a.RemoteInitString = s.lesen(abschnitt, KRemoteInitString + suffix, QString());
    a.Name = s.lesen(abschnitt, KName + suffix, QString());
    a.Number = s.lesen(abschnitt, KNumber + suffix, QString());
    a.OffHookEnabled = AlsSchalter(s.lesen(abschnitt, KOffHookEnabled + suffix, QString()));
    a.OffHookTime = Als16(s.lesen(abschnitt, KOffHookTime + suffix, QString()), d.OffHookTime);
    a.PWC = s.lesen(abschnitt, KPWC + suffix, QString());
    a.Converter = Als16(s.lesen(abschnitt, KConverter + suffix, QString()), d.Converter);
    a.Port = Als16(s.lesen(abschnitt, KPort + suffix, QString()), d.Port);
    return a;
}

bool Allgemeines::schreibeSatz(const QString &abschnitt, const QString &suffix, const Anschluss &a) const
{
    Speicher &s = Umgebung::speicher();
    bool ok = true;
    // The write stands left of `&& ok` so it still runs after an earlier failure; with ok on the
    // left, short-circuiting would skip every later key.
    ok = s.schreiben(abschnitt, KAdditionalDelay + suffix, QString::number(a.AdditionalDelay)) && ok;
    ok = s.schreiben(abschnitt, KConnectionIsRemote + suffix, Schalter(a.ConnectionIsRemote)) && ok;
    ok = s.schreiben(abschnitt, KRemoteInitString + suffix, a.RemoteInitString) && ok;
    ok = s.schreiben(abschnitt, KName + suffix, a.Name) && ok;
    ok = s.schreiben(abschnitt, KNumber + suffix, a.Number) && ok;
    ok = s.schreiben(abschnitt, KOffHookEnabled + suffix, Schalter(a.OffHookEnabled)) && ok;
    ok = s.schreiben(abschnitt, KOffHookTime + suffix, QString::number(a.OffHookTime)) && ok;
    ok = s.schreiben(abschnitt, KPWC + suffix, a.PWC) && ok;
    ok = s.schreiben(abschnitt, KConverter + suffix, QString::number(a.Converter)) && ok;
    ok = s.schreiben(abschnitt, KPort + suffix, QString::number(a.Port)) && ok;
    return ok;
}

// The scrambled field is turned into plain text and handed to AltesPasswortUebernehmen with a
// writer into the credential store; the returned text replaces the field. The plain text is then
// overwritten with zeros.
QString Allgemeines::altesPasswortUebernehmen(const QString &name, const QString &pwc) const
{
    // Read once, moved into the credential store, replaced by the marker
    // (PasswortUmzug.h, the rule ostrani-cli follows as well).
    QString klartext = Umgebung::altform()(pwc);
    const QString feld = AltesPasswortUebernehmen(name, klartext, [](const QString &n, const QString &k) {
        return Umgebung::tresor().schreiben(n, k) == Tresor::Ergebnis::Ok;
    });
    klartext.fill(QLatin1Char('\0'));
    return feld;
}

void Allgemeines::SettingsLoad()
{
    Speicher &s = Umgebung::speicher();
    aktuell = leseSatz(Selected, QString());
    // Old passwords are moved only when an old-form decoder is set in Umgebung.
    const bool uebernehmen = static_cast<bool>(Umgebung::altform());
    if (uebernehmen && IstAltesPasswort(aktuell.PWC)) {
        aktuell.PWC = altesPasswortUebernehmen(aktuell.Name, aktuell.PWC);
        s.schreiben(Selected, KPWC, aktuell.PWC);
    }

    // Loading drops queued password steps, since they belong to edits of the table being replaced.
    tabelle.clear();
    m_tresorSchritte.clear();
    // A count that is no number or negative means an empty list; a record
    // without a name (a count larger than what was written) is skipped.
    const int anzahl = qMax<int>(0, Als16(s.lesen(List, KCount, QStringLiteral("0")), 0));
    // Example: Count "3" with only Name1 and Name3 present yields two records; the next save
    // writes them as 1 and 2. Count "-2" or "x" gives 0 records.
    for (int i = 1; i <= anzahl; ++i) {
        const QString suffix = QString::number(i);
        if (!s.vorhanden(List, KName + suffix))
            continue;
        Anschluss a = leseSatz(List, suffix);
        if (uebernehmen && IstAltesPasswort(a.PWC)) {
            // When this record is the current one and its password has just been moved, it takes
            // Marke instead of storing the same password a second time.
            a.PWC = a.Name == aktuell.Name && aktuell.PWC == Marke ? Marke : altesPasswortUebernehmen(a.Name, a.PWC);
            s.schreiben(List, KPWC + suffix, a.PWC);
        }
        tabelle.append(a);
    }
    s.sichern();
}

// Runs the queued steps in order. A rename reads the old entry, writes it under the new name and
// deletes the old one only when both succeeded, so a failure leaves the password where it was. The
// queue is cleared either way.
void Allgemeines::tresorAbgleichen()
{
    Tresor &t = Umgebung::tresor();
    for (const TresorSchritt &schritt : std::as_const(m_tresorSchritte)) {
        if (schritt.loeschen) {
            t.loeschen(schritt.alt);
            continue;
        }
        QString pw;
        if (t.lesen(schritt.alt, pw) == Tresor::Ergebnis::Ok && t.schreiben(schritt.neu, pw) == Tresor::Ergebnis::Ok)
            t.loeschen(schritt.alt);
        // Overwrites the copied password, found or not, before the next step.
        pw.fill(QLatin1Char('\0'));
    }
    m_tresorSchritte.clear();
}

// Example: k = 0 with an empty list deletes "Selected" and writes no record, leaving aktuell
// unchanged; the list is still rewritten with Count 0.
bool Allgemeines::SettingsSave(int k)
{
    tresorAbgleichen();
    Speicher &s = Umgebung::speicher();
    bool ok = true;
    // Both sections are written whole: no key of a longer former list (nor a
    // password field of an older version) stays behind.
    ok = s.loescheAbschnitt(Selected) && ok;
    if (const Anschluss *a = Satz(k)) {
        aktuell = *a;
        ok = schreibeSatz(Selected, QString(), aktuell) && ok;
    }
    ok = s.loescheAbschnitt(List) && ok;
    ok = s.schreiben(List, KCount, QString::number(Count())) && ok;
    for (int i = 1; i <= Count(); ++i)
        ok = schreibeSatz(List, QString::number(i), tabelle[i - 1]) && ok;
    ok = s.sichern() && ok;
    return ok;
}

bool Allgemeines::SetConnection(const QString &name)
{
    const int k = Tabelle_SucheName(name);
    if (k < 1)
        return false;
    Speicher &s = Umgebung::speicher();
    // Writes over the existing "Selected" keys without deleting the section first; aktuell changes
    // only after the record was written.
    if (!schreibeSatz(Selected, QString(), tabelle[k - 1]))
        return false;
    aktuell = tabelle[k - 1];
    return s.sichern();
}

// Copies every other field of aktuell, including Name, Number, Port and Converter.
void Allgemeines::Anhaengen()
{
    Anschluss neu = aktuell;
    neu.AdditionalDelay = 0;
    neu.RemoteInitString.clear();
    neu.PWC.clear();
    tabelle.append(neu);
    aktuell = neu;
}

// Queues removal of the saved password under the deleted name; the first remaining record, or a
// default record, becomes current.
void Allgemeines::Loeschen(int k)
{
    if (!Satz(k))
        return;
    const QString name = tabelle[k - 1].Name;
    tabelle.remove(k - 1);
    m_tresorSchritte.append({true, name, QString()});
    aktuell = tabelle.isEmpty() ? Anschluss{} : tabelle.first();
}

// Renaming to the same name queues nothing; a chain such as A to B, then B to C, runs in that
// order.
void Allgemeines::Umbenannt(const QString &alt, const QString &neu)
{
    if (alt != neu)
        m_tresorSchritte.append({false, alt, neu});
}

// Reads the stored "Selected" section, not aktuell, which may hold unsaved edits.
QString Allgemeines::Gespeichert(const QString &schluessel, const QString &vorgabe) const
{
    return Umgebung::speicher().lesen(Selected, schluessel, vorgabe);
}

bool Allgemeines::PasswortSetzen(const QString &passwort)
{
    // Applies queued renames first, so a pending rename cannot later overwrite the password
    // written now under the same name.
    tresorAbgleichen();
    Tresor &t = Umgebung::tresor();
    const QString name = aktuell.Name;
    bool ok = true;
    QString pwc;
    // Three outcomes: empty text deletes the entry and returns true; a stored write sets Marke; an
    // empty name or a refused write returns false. Both of the last two clear PWC.
    if (passwort.isEmpty()) {
        t.loeschen(name);
    } else if (!name.isEmpty() && t.schreiben(name, passwort) == Tresor::Ergebnis::Ok) {
        pwc = Marke;
    } else {
        ok = false;
    }
    aktuell.PWC = pwc;
    // The table record with the current name gets the same marker; no matching name leaves the
    // table unchanged.
    if (Anschluss *a = Satz(Tabelle_SucheName(name)))
        a->PWC = pwc;
    return ok;
}

Tresor::Ergebnis Allgemeines::GespeichertesPasswort(QString &passwort) const
{
    passwort.clear();
    // Without Marke in the stored record there is nothing to read; otherwise the lookup uses the
    // stored name.
    if (Gespeichert(KPWC) != Marke)
        return Tresor::Ergebnis::NichtGefunden;
    return Umgebung::tresor().lesen(Gespeichert(KName), passwort);
}

} // namespace ranconn
