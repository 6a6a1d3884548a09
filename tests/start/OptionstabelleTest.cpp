// The option table of both programs and the reader that checks a command
// line against it.
#include "start/Aufruf.h"
#include "start/Optionstabelle.h"

#include <QSet>

#include <gtest/gtest.h>

using optionen::Id;

namespace {

// "port=2 address=1 address=3": the options read, in order.
QString gelesen(const Aufruf &a)
{
    // Each value is joined to its option name with '=', an option without a value shows the bare
    // name, and all are spaced in reading order.
    QStringList l;
    for (const Aufruf::Wert &w : a.werte)
        l << QLatin1String(w.option->name) + (w.wert.isEmpty() ? QString() : QLatin1Char('=') + w.wert);
    return l.join(QLatin1Char(' '));
}

} // namespace

TEST(Aufruf, ReadsEveryFormTheTableAllows)
{
    struct Fall
    {
        quint32 verb;
        QStringList argumente;
        const char *optionen;
        QStringList rest;
    };
    // Each case gives the verb, the arguments, the options expected in order and the arguments
    // left over as files.
    const Fall faelle[] = {
        {optionen::Suchen, {"--port", "2", "--converter=6", "--fast"}, "port=2 converter=6 fast", {}},
        // repeated options keep every value, in order
        {optionen::Stoppen, {"--address", "1", "--id=01200101", "--address=3"}, "address=1 id=01200101 address=3", {}},
        // short forms; file arguments between the options
        {optionen::Export, {"a.lx1", "-o", "aus", "b.lx1", "-h"}, "output=aus help", {"a.lx1", "b.lx1"}},
        // "--" ends the options
        {optionen::Info, {"--lang", "de", "--", "--lang", "-x"}, "lang=de", {"--lang", "-x"}},
        // data file names that start with "-"
        {optionen::Programm, {"-12.lx1", "-", "-x.lx1", "--bus-library=/l.so"}, "bus-library=/l.so",
         {"-12.lx1", "-", "-x.lx1"}},
        // a value is the next argument, whatever it looks like
        {optionen::Suchen, {"--connection", "-Werkstatt-"}, "connection=-Werkstatt-", {}},
        {optionen::Starten, {"--interval", "1 h 30 min", "--at", "2026-12-14T08:00"},
         "interval=1 h 30 min at=2026-12-14T08:00", {}},
    };
    // SCOPED_TRACE adds the arguments of the current case to every failure inside the loop.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.argumente.join(QLatin1Char(' ')).toStdString());
        // The verb is a bit mask; only table rows whose verben include it are accepted.
        const Aufruf a = Aufruf::lesen(f.argumente, f.verb);
        EXPECT_EQ(a.fehler, Aufruf::Fehler::Keiner) << a.fehlerOption.toStdString();
        EXPECT_EQ(gelesen(a), QString::fromLatin1(f.optionen));
        EXPECT_EQ(a.argumente, f.rest);
    }
    const Aufruf a = Aufruf::lesen({"--lang", "de", "--address=4", "--lang=fr", "--address", "5"},
                                   optionen::Loeschen);
    // lang is given twice and wert returns the last, fr, while alle keeps every address, 4 then 5.
    EXPECT_EQ(a.wert(Id::Sprache), QStringLiteral("fr")) << "the last value counts";
    EXPECT_EQ(a.alle(Id::Adresse), (QStringList{"4", "5"}));
    EXPECT_FALSE(a.hat(Id::Ja));
}

TEST(Aufruf, KeepsTheFirstFaultWithTheOptionAsTyped)
{
    using F = Aufruf::Fehler;
    struct Fall
    {
        quint32 verb;
        QStringList argumente;
        F fehler;
        const char *option, *wert;
    };
    // The option is recorded as typed without its =value, and the value stays empty for an unknown
    // option or a missing value.
    const Fall faelle[] = {
        {optionen::Suchen, {"--bogus=3", "--port"}, F::Unbekannt, "--bogus", ""},
        {optionen::Suchen, {"--from", "2026-01-01"}, F::Unbekannt, "--from", ""},   // read's, not search's
        {optionen::Info, {"-o", "x"}, F::Unbekannt, "-o", ""},
        {optionen::Programm, {"--lang", "de"}, F::Unbekannt, "--lang", ""},
        {optionen::Suchen, {"--port"}, F::WertFehlt, "--port", ""},
        {optionen::Suchen, {"--port=0"}, F::Ungueltig, "--port", "0"},
        {optionen::Suchen, {"--port", "257"}, F::Ungueltig, "--port", "257"},
        {optionen::Suchen, {"--converter", "3"}, F::Ungueltig, "--converter", "3"},
        {optionen::Stoppen, {"--address", "252"}, F::Ungueltig, "--address", "252"},
        {optionen::Stoppen, {"--id", "0120040A"}, F::Ungueltig, "--id", "0120040A"},
        {optionen::Export, {"--divider", "pipe"}, F::Ungueltig, "--divider", "pipe"},
        {optionen::Starten, {"--interval", "2 Std"}, F::Ungueltig, "--interval", "2 Std"},
        {optionen::Starten, {"--at", "2026-12-14T99:99"}, F::Ungueltig, "--at", "2026-12-14T99:99"},
        {optionen::Lesen, {"--to=2026-12-13T25:00"}, F::Ungueltig, "--to", "2026-12-13T25:00"},
        {optionen::Suchen, {"--help=yes"}, F::Ungueltig, "--help", "yes"},
        {optionen::Suchen, {"--lang", "xx", "--bogus"}, F::Ungueltig, "--lang", "xx"},
    };
    // Only the first fault counts: --lang xx --bogus reports the bad language, not the unknown
    // option after it, and --bogus=3 --port reports --bogus although --port lacks its value.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.argumente.join(QLatin1Char(' ')).toStdString());
        const Aufruf a = Aufruf::lesen(f.argumente, f.verb);
        EXPECT_EQ(a.fehler, f.fehler);
        EXPECT_EQ(a.fehlerOption, QString::fromLatin1(f.option));
        EXPECT_EQ(a.fehlerWert, QString::fromLatin1(f.wert));
    }
}

TEST(Aufruf, TheVerbIsTheFirstArgumentThatIsNoOptionOrValue)
{
    struct Fall
    {
        QStringList argumente;
        int stelle;
    };
    // An option known to take a value skips the next argument, so in --lang de info the verb is at
    // 2; an unknown option skips nothing, and -1 means no verb was found.
    const Fall faelle[] = {
        {{"search", "--port", "2"}, 0},
        {{"--lang", "de", "info", "a.lx1"}, 2},
        {{"--port=2", "--yes", "read"}, 2},
        {{"-o", "x", "export"}, 2},
        {{"--bogus", "start"}, 1},   // an unknown option takes no value
        {{"--", "clear"}, 1},
        {{"--help"}, -1},
        {{}, -1},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Aufruf::verbStelle(f.argumente), f.stelle) << f.argumente.join(QLatin1Char(' ')).toStdString();
}

// What manual pages and help lines are made from must be whole: every row
// names its verbs, a value option names its value, a choice its choices, and
// no verb has two rows of one name.
TEST(Optionstabelle, EveryRowIsCompleteAndUnambiguous)
{
    for (const optionen::Option &o : optionen::tabelle()) {
        SCOPED_TRACE(o.name);
        // Every row must belong to at least one verb, carry a value name exactly when it takes a
        // value, and a choice row must point at its choices.
        EXPECT_NE(o.verben, 0u);
        EXPECT_EQ(o.wertName != nullptr, o.art != optionen::Wertart::Keiner);
        if (o.art == optionen::Wertart::Auswahl) {
            EXPECT_NE(o.auswahl, nullptr);
        }
        for (const optionen::Option &p : optionen::tabelle()) {
            // Two rows can clash only when their verb masks share a bit; then the long names, and
            // the short forms where this row has one, must differ.
            if (&p == &o || !(p.verben & o.verben))
                continue;
            EXPECT_STRNE(p.name, o.name);
            if (o.kurz) {
                EXPECT_NE(p.kurz, o.kurz);
            }
        }
    }
    QSet<QString> namen;
    for (const optionen::Verbeintrag &v : optionen::verben()) {
        EXPECT_FALSE(namen.contains(QLatin1String(v.name))) << v.name;
        namen.insert(QLatin1String(v.name));
        // Verb names must be unique, and verb() must return the very table entry, compared by
        // address.
        EXPECT_EQ(optionen::verb(QLatin1String(v.name)), &v);
    }
}

TEST(Optionstabelle, HelpLinesListWhatTheVerbTakes)
{
    // Each text number is rendered as <n>, so a check sees which text a line uses without any
    // language.
    const auto text = [](int n) { return QStringLiteral("<%1>").arg(n); };
    const QString suchen = optionen::hilfeZeilen(optionen::Suchen, text);
    // The option column is padded so the text starts at column 27: two spaces, --recent with 8
    // characters and 17 spaces.
    EXPECT_TRUE(suchen.contains(QStringLiteral("  --recent                 <455>\n")));
    EXPECT_TRUE(suchen.contains(QStringLiteral("  --yes                    <456>\n")));
    EXPECT_FALSE(suchen.contains(QStringLiteral("--interval")));
    EXPECT_TRUE(optionen::hilfeZeilen(optionen::Export, text).startsWith(QStringLiteral("  -o, --output OUT")));
    EXPECT_TRUE(optionen::hilfeZeilen(optionen::Loeschen, text).contains(QStringLiteral("--yes                    <493>")));
    // stop takes --yes and asks nothing: not listed
    EXPECT_FALSE(optionen::hilfeZeilen(optionen::Stoppen, text).contains(QStringLiteral("--yes")));
    // Leaving --yes out of the help lines does not stop the reader from accepting it for stop.
    EXPECT_EQ(Aufruf::lesen({"--yes"}, optionen::Stoppen).fehler, Aufruf::Fehler::Keiner);
    // the program lists its own four, the bus options as ostrani-cli words them
    EXPECT_EQ(optionen::hilfeZeilen(optionen::Programm, text),
              QStringLiteral("  --bus-scenario FILE      <457>\n"
                             "  --bus-library PATH       <458>\n"
                             "  -h, --help               <460>\n"
                             "  --version                <472>\n"));
}
