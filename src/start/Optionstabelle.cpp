/*
 * Holds the option and verb tables as constant arrays, with the functions that search and check
 * values against them. Lookups walk the arrays in order and return the first matching row, so
 * where one Id has several rows, which verbs each row covers decides the result. wertGueltig
 * checks a value by the row's Wertart, using the choice string split at '|' for both choice and
 * number options. The help functions render each listed row as a padded column followed by its
 * text.
 */
#include "start/Optionstabelle.h"

#include "base/Zeittexte.h"
#include "bus/KovinetBefehle.h"

#include <QStringList>

#include <array>

namespace optionen {

namespace {

// The verbs that act on single modules chosen by address or ID.
constexpr quint32 Aufzeichnung = Starten | Stoppen | Loeschen;

using W = Wertart;

// The order of the rows is the order of the help lines.
constexpr std::array Tabelle = {
    Option{Id::Verbindung, "connection", 0, W::Text, "NAME", 451, AmBus, false, 0, 0, nullptr},
    Option{Id::Port, "port", 0, W::Zahl, "N", 452, AmBus, false, 1, 256, nullptr},
    Option{Id::Konverter, "converter", 0, W::Zahl, "K", 453, AmBus, false, 0, 9, "0|1|6|7|9"},
    Option{Id::Adresse, "address", 0, W::Zahl, "A", 483, Aufzeichnung, true, 0, kv::adresse::Hoechste, nullptr},
    Option{Id::Kennung, "id", 0, W::Kennung, "ID", 484, Aufzeichnung, true, 0, 0, nullptr},
    Option{Id::Ausgabeordner, "out", 0, W::Text, "DIR", 553, Lesen, false, 0, 0, nullptr},
    Option{Id::Von, "from", 0, W::Zeit, "TIME", 554, Lesen, false, 0, 0, nullptr},
    Option{Id::Bis, "to", 0, W::Zeit, "TIME", 555, Lesen, false, 0, 0, nullptr},
    Option{Id::Intervall, "interval", 0, W::Intervall, "TEXT", 485, Starten, false, 0, 0, nullptr},
    Option{Id::Um, "at", 0, W::Zeit, "TIME", 486, Starten, false, 0, 0, nullptr},
    Option{Id::Jetzt, "now", 0, W::Keiner, nullptr, 487, Starten, false, 0, 0, nullptr},
    Option{Id::Ring, "ring", 0, W::Keiner, nullptr, 488, Starten, false, 0, 0, nullptr},
    Option{Id::StoppVoll, "stop-when-full", 0, W::Keiner, nullptr, 489, Starten, false, 0, 0, nullptr},
    Option{Id::Schnell, "fast", 0, W::Keiner, nullptr, 382, Suchen | Lesen, false, 0, 0, nullptr},
    Option{Id::Voll, "full", 0, W::Keiner, nullptr, 383, Suchen | Lesen, false, 0, 0, nullptr},
    Option{Id::Letzte, "recent", 0, W::Keiner, nullptr, 455, Suchen | Lesen, false, 0, 0, nullptr},
    Option{Id::Ausgabe, "output", 'o', W::Text, "OUT", 531, Export, false, 0, 0, nullptr},
    Option{Id::Trenner, "divider", 0, W::Auswahl, "D", 532, Export, false, 0, 0, "comma|tab|semicolon|space"},
    Option{Id::Dezimal, "decimal", 0, W::Auswahl, "P", 533, Export, false, 0, 0, "comma|point"},
    Option{Id::Zeilenende, "eol", 0, W::Auswahl, "E", 534, Export, false, 0, 0, "none|cr|lf|crlf"},
    Option{Id::Zeitform, "date", 0, W::Auswahl, "F", 535, Export, false, 0, 0, "text|iso|number"},
    Option{Id::Format, "format", 0, W::Auswahl, "text|xlsx|csv", 442, Export, false, 0, 0, "text|xlsx|csv"},
    Option{Id::Statistik, "stats", 0, W::Keiner, nullptr, 443, Info, false, 0, 0, nullptr},
    Option{Id::Auftrag, "job", 0, W::Text, "NAME", 366, Autoread, false, 0, 0, nullptr},
    Option{Id::Liste, "list", 0, W::Keiner, nullptr, 371, Autoread, false, 0, 0, nullptr},
    // What --yes answers differs per verb; stop asks nothing and takes it silently.
    Option{Id::Ja, "yes", 0, W::Keiner, nullptr, 456, Suchen | Lesen, false, 0, 0, nullptr},
    Option{Id::Ja, "yes", 0, W::Keiner, nullptr, 498, Starten, false, 0, 0, nullptr},
    Option{Id::Ja, "yes", 0, W::Keiner, nullptr, 493, Loeschen, false, 0, 0, nullptr},
    Option{Id::Ja, "yes", 0, W::Keiner, nullptr, 0, Stoppen, false, 0, 0, nullptr},
    Option{Id::BusSzenario, "bus-scenario", 0, W::Text, "FILE", 457, Programm | AlleVerben, false, 0, 0, nullptr},
    Option{Id::BusBibliothek, "bus-library", 0, W::Text, "PATH", 458, Programm | AlleVerben, false, 0, 0, nullptr},
    Option{Id::Sprache, "lang", 0, W::Auswahl, "de|en|cs|fr", 459, Cli | AlleVerben, false, 0, 0, "de|en|cs|fr"},
    Option{Id::Hilfe, "help", 'h', W::Keiner, nullptr, 460, Programm | Cli | AlleVerben, false, 0, 0, nullptr},
    Option{Id::Version, "version", 0, W::Keiner, nullptr, 472, Programm | Cli | AlleVerben, false, 0, 0, nullptr},
};

// verb() matches these names exactly, case included.
constexpr std::array Verben = {
    Verbeintrag{"search", Suchen, "search (--connection NAME | --port N --converter K) [options]", 450, 473},
    Verbeintrag{"read", Lesen, "read (--connection NAME | --port N --converter K) --out DIR [options]", 552, 0},
    Verbeintrag{"info", Info, "info FILE... [options]", 529, 0},
    Verbeintrag{"export", Export, "export FILE... [-o OUT] [options]", 530, 0},
    Verbeintrag{"start", Starten,
                "start (--connection NAME | --port N --converter K) (--address A | --id ID)... [options]", 480, 0},
    Verbeintrag{"stop", Stoppen,
                "stop (--connection NAME | --port N --converter K) (--address A | --id ID)... [options]", 481, 0},
    Verbeintrag{"clear", Loeschen,
                "clear (--connection NAME | --port N --converter K) (--address A | --id ID)... [options]", 482, 0},
    Verbeintrag{"autoread", Autoread, "autoread [--job NAME | --list] [options]", 365, 372},
};

QStringList auswahlListe(const Option &o)
{
    // An option without choices gives an empty list, so auswahlIndex returns -1 for it.
    return o.auswahl ? QString::fromLatin1(o.auswahl).split(QLatin1Char('|')) : QStringList();
}

} // namespace

std::span<const Option> tabelle()
{
    return Tabelle;
}

std::span<const Verbeintrag> verben()
{
    return Verben;
}

const Verbeintrag *verb(const QString &name)
{
    for (const Verbeintrag &v : Verben)
        if (name == QLatin1String(v.name))
            return &v;
    return nullptr;
}

const Option *option(Id id, quint32 verb)
{
    // The first row of this id whose verb set overlaps `verb`; a second row covering the same verb
    // would never be returned.
    for (const Option &o : Tabelle)
        if (o.id == id && (o.verben & verb))
            return &o;
    return nullptr;
}

int auswahlIndex(const Option &o, const QString &wert)
{
    const QStringList liste = auswahlListe(o);
    // The value is trimmed and compared without case: " Tab " finds "tab" at index 1 for
    // --divider.
    for (int i = 0; i < liste.size(); ++i)
        if (wert.trimmed().compare(liste.at(i), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool wertGueltig(const Option &o, const QString &wert)
{
    switch (o.art) {
    case Wertart::Keiner:
    case Wertart::Text:
        return true;
    case Wertart::Zahl: {
        bool ok = false;
        // Both the range and any choices apply, and the choices are compared with the number's
        // plain text. For --converter, " 07 " becomes 7, then "7", and passes; "5" is within 0..9
        // but is no choice, so it fails. A non-numeric or empty value fails because ok stays
        // false.
        const int z = wert.trimmed().toInt(&ok);
        return ok && z >= o.min && z <= o.max && (!o.auswahl || auswahlIndex(o, QString::number(z)) >= 0);
    }
    case Wertart::Auswahl:
        return auswahlIndex(o, wert) >= 0;
    case Wertart::Zeit: {
        Datum t = 0;
        return IsoOrtszeitLesen(wert, t);
    }
    case Wertart::Intervall:
        return ZyklusAusText(wert) > 0;
    case Wertart::Kennung: {
        const QString t = wert.trimmed();
        // Exactly eight ASCII digits after trimming; leading zeros are kept, as in "01200101".
        if (t.size() != 8)
            return false;
        for (QChar c : t)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return false;
        return true;
    }
    }
    // Reached only for a Wertart value outside the enum.
    return false;
}

QString spalte(const Option &o)
{
    QString s;
    // Rows with a short letter get "-o, " in front; the others start directly with "--".
    if (o.kurz)
        s = QStringLiteral("-%1, ").arg(QLatin1Char(o.kurz));
    s += QStringLiteral("--") + QLatin1String(o.name);
    if (o.wertName)
        s += QLatin1Char(' ') + QLatin1String(o.wertName);
    return s;
}

QString hilfeZeile(const QString &spalte, const QString &text)
{
    // The negative field width left-aligns the column in 24 characters; a longer column is not cut
    // and pushes the text to the right.
    return QStringLiteral("  %1 %2\n").arg(spalte, -24).arg(text);
}

QString hilfeZeilen(quint32 verb, const std::function<QString(int)> &text)
{
    QString t;
    // A row is listed when its verbs overlap `verb` at all, so passing several verbs lists the
    // options of each. Rows with text 0, such as the "yes" row of stop, are accepted by the reader
    // but left out here.
    for (const Option &o : Tabelle)
        if ((o.verben & verb) && o.hilfeText != 0)
            t += hilfeZeile(spalte(o), text(o.hilfeText));
    return t;
}

} // namespace optionen
