/*
 * Checks the connection edit dialog's input and commits it. Ok runs its tests in a fixed order:
 * the port through the bus, then name, number, minutes and name uniqueness. The first failure
 * returns a message and the field to focus and changes nothing. Only when every test passes does
 * Ok write the current record in Allgemeines and, when editing, the table record, and set
 * EditedName and RecordChanged for the connection manager. Port search, port test and error texts
 * all go through the bus access set in Umgebung.
 */
#include "ranconn/EditPruefung.h"

#include "ranconn/Allgemeines.h"
#include "ranconn/BusZugang.h"
#include "ranconn/Texte.h"
#include "ranconn/Umgebung.h"
#include "texts/Ansi.h"

#include <algorithm>

namespace ranconn {

// Allowed dialling characters; a number with any other character is rejected.
const QString EditPruefung::NummernZeichen = QStringLiteral("0123456789() -/,!W^");

QVector<int16_t> EditPruefung::PortsSuchen()
{
    int16_t ports[BusZugang::PortListe] = {};
    int16_t anzahl = 0;
    Umgebung::bus().SearchForComPorts(ports, &anzahl);
    // A negative or too large count from the bus cannot read past the array.
    anzahl = std::clamp<int16_t>(anzahl, 0, BusZugang::PortListe);
    return QVector<int16_t>(ports, ports + anzahl);
}

int16_t EditPruefung::PortTesten(int16_t port)
{
    BusZugang &bus = Umgebung::bus();
    // The bus holds one connection only, so while the host has one open any positive port passes
    // untested, and 0 or less gives PortFalsch.
    if (bus.AnschlussOffen())
        return port > 0 ? int16_t(0) : KeinBus::PortFalsch;
    const int16_t r = bus.KVOpenCom(port, BusZugang::Baud, 6);
    // The port is closed again at once; only the open result counts, and a negative result is
    // passed on as the bus error.
    if (r >= 0)
        bus.KVCloseCom();
    return r < 0 ? r : int16_t(0);
}

QString EditPruefung::BusFehlerText(int code)
{
    char puffer[BusZugang::PufferGroesse] = {};
    // The offset picks the message set of the current language. The last byte is forced to NUL so
    // the text ends inside the buffer even if the bus filled it.
    Umgebung::bus().GetErrorMessageRet(code + BusSprachOffset(), puffer);
    puffer[BusZugang::PufferGroesse - 1] = '\0';
    return Text(405) + QString::number(code) + QStringLiteral(": ")
           + ansi::ausPuffer(puffer, ansi::fuerSprache(Sprachbasis()));
}

bool EditPruefung::NameZulaessig(const QString &name)
{
    // A '[' would clash with the " [COMn]" caption tail that CL_Anschluesse::List cuts at, so list
    // names could no longer be found in the table.
    return !name.isEmpty() && !name.contains(QLatin1Char('['));
}

bool EditPruefung::NummerZulaessig(const QString &nummer)
{
    return std::all_of(nummer.begin(), nummer.end(), [](QChar c) { return NummernZeichen.contains(c); });
}

bool EditPruefung::MinutenZulaessig(const QString &text, int16_t &minuten)
{
    const QString t = text.trimmed();
    // At most five digits, so toInt cannot overflow. Example: " 0300 " trims to "0300" and gives
    // 300; "301" and "0" are out of range.
    if (t.isEmpty() || t.size() > 5 || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    const int m = t.toInt();
    if (m < 1 || m > 300)
        return false;
    minuten = static_cast<int16_t>(m);
    return true;
}

EditErgebnis EditPruefung::Ok(Allgemeines &a, int editIndex, const EditEingabe &e)
{
    // A null alt means a new record: the geaendert tests are skipped, and RecordChanged ends up
    // false.
    const Anschluss *alt = a.Satz(editIndex);
    auto abgelehnt = [](const QString &text, EditFeld fokus) {
        EditErgebnis r;
        r.meldung = text;
        r.fokus = fokus;
        return r;
    };
    bool geaendert = false;

    const int16_t test = PortTesten(e.port);
    if (test < 0)
        return abgelehnt(BusFehlerText(test), EditFeld::Keins);
    if (alt && e.port != alt->Port)
        geaendert = true;
    if (alt && (e.converter != alt->Converter || e.remote != alt->ConnectionIsRemote))
        geaendert = true;

    QString name, nummer;
    if (!e.remote) {
        if (!NameZulaessig(e.locName))
            return abgelehnt(Text(400), EditFeld::LocName);
        name = e.locName;
        // Local connections always store "0" as their number.
        nummer = QStringLiteral("0");
    } else {
        if (!NameZulaessig(e.name))
            return abgelehnt(Text(400), EditFeld::Name);
        name = e.name;
        if (e.number.isEmpty())
            return abgelehnt(Text(401), EditFeld::Number);
        if (!NummerZulaessig(e.number))
            return abgelehnt(Text(401) + QLatin1Char('\n') + Text(403), EditFeld::Number);
        if (e.number != (alt ? alt->Number : a.aktuell.Number))
            geaendert = true;
        nummer = e.number;
    }
    if (alt && (name != alt->Name || e.offHook != alt->OffHookEnabled))
        geaendert = true;

    int16_t minuten = 0;
    if (!MinutenZulaessig(e.minuten, minuten))
        return abgelehnt(Text(406), e.offHook ? EditFeld::Minuten : EditFeld::Keins);
    if (alt && minuten != alt->OffHookTime)
        geaendert = true;

    const int vorhanden = a.Tabelle_SucheName(name);
    // A name already in the table passes only if it is the edited record's own unchanged name.
    // Example: editing "Home" and keeping it passes; renaming it to an existing "Lab" fails.
    if (vorhanden > 0 && (!alt || name != alt->Name))
        return abgelehnt(Text(402) + name, e.remote ? EditFeld::Name : EditFeld::LocName);

    // Everything passed: store the results.
    Anschluss &c = a.aktuell;
    if (alt)
        c = *alt;
    c.Name = name;
    c.Number = nummer;
    c.ConnectionIsRemote = e.remote;
    c.Converter = e.converter;
    c.Port = e.port;
    c.OffHookEnabled = e.offHook;
    c.OffHookTime = minuten;
    a.EditedName = name;
    a.RecordChanged = alt && geaendert;
    // When editing, the table record gets the same values; a new record stays only in aktuell
    // until the caller appends it.
    if (alt)
        *a.Satz(editIndex) = c;
    EditErgebnis r;
    r.ok = true;
    return r;
}

} // namespace ranconn
