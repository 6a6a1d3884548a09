// The Excel workbook and the CSV for programs: the form of the CSV (header,
// quoting, times with their UTC offset across a daylight-saving switch, error
// values), pandas reading it with no options, openpyxl reading the workbook
// back (values, date cells, error texts, formats, the header block, further
// sheets), and the temporary file the workbook goes through.
#include "DateiTestHilfe.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Zeitzone.h"
#include "files/CsvExport.h"
#include "files/DatenDatei.h"
#include "files/ExportArt.h"
#include "files/XlsxExport.h"
#include "zeit/Zeitregeln.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimeZone>

#include <cmath>
#include <cstdlib>
#include <limits>

using namespace testhilfe;

namespace {

// 2024-03-31 00:00 standard time (CET): the clocks go forward at 02:00.
constexpr Datum VorDerUmstellung = 45382.0;

class DatenAusgabeTest : public ::testing::Test
{
protected:
    DatenAusgabeTest()
    {
        ctx.einstellungen = &einstellungen;
        zone.setzeInfo(zeit::ZeitzoneAus(QTimeZone("Europe/Berlin"), QDateTime(QDate(2024, 3, 5), QTime(12, 0))),
                       45356.5);
        ctx.zeitzone = &zone;
    }

    // Three series over the switch to summer time: a labelled temperature
    // with error values, a humidity without errors, a label that needs quoting.
    ExportQuelle quelle(qint32 m, Datum start = VorDerUmstellung, qint32 zyklus = 1800)
    {
        daten.anlegen(3, m, start, zyklus);
        for (qint32 j = 0; j < m; ++j) {
            daten.serie(0)[j] = std::round((20.0 + 4.0 * std::sin(j / 5.0)) * 10.0) / 10.0;
            daten.serie(1)[j] = 55 + j % 13;
            daten.serie(2)[j] = -0.125 * j + 1.0 / 3.0;
        }
        if (m > 5) {
            daten.serie(0)[3] = 16355;
            daten.serie(0)[5] = 16360;
        }
        ExportQuelle q;
        q.caption = QStringLiteral("/daten/kühlraum.lx1");
        q.kommentar = QStringLiteral("Kühlraum 3\r\nzweite Zeile");
        q.ID = 0x23000059;
        q.typ = QStringLiteral("Kovilog KML-52");
        q.ProgVersion = 52;
        q.namen = {"Kühlraum", "23000060", "Tür \"Nord\", innen"};
        q.einheiten = {"°C", "%rH", ""};
        q.dezimalen = {1, 0, 3};
        q.daten = &daten;
        q.fehlerText = [](double w) { return w == 16355 ? QStringLiteral("Fühlerbruch") : QStringLiteral("Überlauf, oben"); };
        return q;
    }

    // Runs a python3 script with arguments; its standard output. The
    // system's python3 first: Debian's python3-pandas and python3-openpyxl
    // belong to it, whatever else comes first on the path.
    static QByteArray python(const char *skript, const QStringList &argumente)
    {
        QString py = QStandardPaths::findExecutable(QStringLiteral("python3"), {QStringLiteral("/usr/bin")});
        if (py.isEmpty())
            py = QStandardPaths::findExecutable(QStringLiteral("python3"));
        if (py.isEmpty()) {
            ADD_FAILURE() << "python3 is missing (scripts/install-deps installs it)";
            return {};
        }
        QProcess p;
        p.start(py, QStringList{QStringLiteral("-c"), QString::fromUtf8(skript)} + argumente);
        if (!p.waitForFinished(280000)) {
            ADD_FAILURE() << "python3 did not finish";
            return {};
        }
        const QByteArray fehler = p.readAllStandardError();
        EXPECT_EQ(p.exitCode(), 0) << fehler.toStdString()
                                   << "\n(python3-pandas and python3-openpyxl come with scripts/install-deps)";
        return p.readAllStandardOutput();
    }

    Kontext ctx;
    Einstellungen einstellungen{ctx};
    Zeitzone zone;
    LoggerDaten daten;
    QTemporaryDir dir;
};

} // namespace

TEST_F(DatenAusgabeTest, CsvFuerProgrammeKopfZeitenUndFehler)
{
    const ExportQuelle q = quelle(8);
    const QString pfad = dir.filePath(QStringLiteral("p.csv"));
    ASSERT_TRUE(CsvSchreiben(ctx, pfad, q).ok());
    const QList<QByteArray> zeilen = lesen(pfad).split('\n');
    ASSERT_EQ(zeilen.size(), 10);   // head, 8 records, nothing after the last CR LF
    EXPECT_EQ(zeilen[0], QString::fromUtf8("time,Kühlraum [°C],Kühlraum status,23000060 [%rH],"
                                           "\"Tür \"\"Nord\"\", innen\"\r").toUtf8());
    // 00:00 and 01:30 standard time are winter time; from 02:00 on the
    // clocks show summer time, one hour on.
    EXPECT_EQ(zeilen[1], "2024-03-31T00:00:00+01:00,20,,55,0.3333333333333333\r");
    EXPECT_EQ(zeilen[4], QString::fromUtf8("2024-03-31T01:30:00+01:00,,Fühlerbruch,58,-0.041666666666666685\r").toUtf8());
    EXPECT_EQ(zeilen[5], "2024-03-31T03:00:00+02:00,22.9,,59,-0.16666666666666669\r");
    EXPECT_EQ(zeilen[6], QString::fromUtf8("2024-03-31T03:30:00+02:00,,\"Überlauf, oben\",60,-0.2916666666666667\r").toUtf8());
    EXPECT_EQ(zeilen[8], "2024-03-31T04:30:00+02:00,23.9,,62,-0.5416666666666667\r");
    EXPECT_TRUE(zeilen[9].isEmpty());

    // The same names twice, and a series called "time", get numbers; no
    // error value, no status column; no unit, no brackets.
    ExportQuelle zwei = quelle(2);
    zwei.namen = {"time", "a", "a"};
    ASSERT_TRUE(CsvSchreiben(ctx, pfad, zwei).ok());
    EXPECT_TRUE(lesen(pfad).startsWith(QString::fromUtf8("time,time (2) [°C],a [%rH],a (2)\r\n").toUtf8()));

    // Helpers at the edges: a zone west of Greenwich, a field with a line
    // break, numbers that take the plain form and numbers that do not.
    char puffer[40];
    EXPECT_EQ(QByteArray(puffer, int(csvtext::isoMitVersatz(puffer, 45356.25, -210) - puffer)), "2024-03-05T06:00:00-03:30");
    EXPECT_EQ(csvtext::feld(QStringLiteral("a\nb")), "\"a\nb\"");
    const struct { double x; const char *text; } zahlen[] = {
        {21.34, "21.34"}, {-0.125, "-0.125"}, {1e-5, "0.00001"}, {-3e-8, "-0.00000003"}, {123456.00000001, "123456.00000001"},
        {0.1 + 0.2, "0.30000000000000004"}, {1.0 / 3.0, "0.3333333333333333"}, {1e20, "1e+20"}, {-0.0, "-0"},
        {9999999.5, "9999999.5"}, {1.5e-9, "1.5e-09"},
    };
    for (const auto &z : zahlen) {
        const QByteArray text(puffer, int(csvtext::zahl(puffer, z.x) - puffer));
        EXPECT_EQ(text, z.text);
        EXPECT_EQ(std::strtod(text.constData(), nullptr), z.x) << z.text;
    }
}

TEST_F(DatenAusgabeTest, PandasLiestJedeWertspalteAlsZahlen)
{
    // A data file written and read back as the command line and the windows do.
    const qint32 m = 3000;
    const ExportQuelle vorlage = quelle(m, 45356.5, 60);
    DateiBeschreibung b = loggerBeschreibung(3);
    const QString datei = dir.filePath(QStringLiteral("d.lx1"));
    ASSERT_TRUE(datendatei::Schreiben(datei, b, daten, ansi::CodePage::Win1252).ok());
    DateiBereitstellung gelesen;
    ASSERT_TRUE(datendatei::Lesen(datei, gelesen, DateiBeschreibung::Art::Logger, ansi::CodePage::Win1252).ok());
    ExportQuelle q = vorlage;
    q.daten = &gelesen.daten;
    const QString pfad = dir.filePath(QStringLiteral("p.csv"));
    ASSERT_TRUE(CsvSchreiben(ctx, pfad, q).ok());

    const char *skript = R"(
import json, sys
import pandas as pd
df = pd.read_csv(sys.argv[1])
zeit = pd.to_datetime(df['time'], utc=True)
out = {
    'columns': list(df.columns),
    'dtypes': {c: str(t) for c, t in df.dtypes.items()},
    'epoch': [int(t.timestamp()) for t in zeit],
    'values': {c: [None if pd.isna(v) else float(v) for v in df[c]] for c in df.columns
               if c != 'time' and not c.endswith(' status')},
    'status': {c: [None if pd.isna(v) else str(v) for v in df[c]] for c in df.columns if c.endswith(' status')},
}
pd.to_datetime(df['time'])   # also without options
print(json.dumps(out))
)";
    const QJsonObject o = QJsonDocument::fromJson(python(skript, {pfad})).object();
    ASSERT_FALSE(o.isEmpty());
    const QJsonObject typen = o.value(QStringLiteral("dtypes")).toObject();
    const QStringList spalten = {QString::fromUtf8("Kühlraum [°C]"), QStringLiteral("23000060 [%rH]"),
                                 QString::fromUtf8("Tür \"Nord\", innen")};
    // Numbers: floats, or integers for a column of whole numbers without gaps.
    for (const QString &s : spalten)
        EXPECT_TRUE(typen.value(s).toString() == QStringLiteral("float64") || typen.value(s).toString() == QStringLiteral("int64"))
            << s.toStdString() << " " << typen.value(s).toString().toStdString();
    EXPECT_EQ(typen.value(spalten[0]).toString(), QStringLiteral("float64"));
    EXPECT_EQ(typen.value(QString::fromUtf8("Kühlraum status")).toString(), QStringLiteral("object"));

    // Every value as in the data file, every error value an empty cell with its text beside it.
    const QJsonObject werte = o.value(QStringLiteral("values")).toObject();
    const QJsonArray status = o.value(QStringLiteral("status")).toObject().value(QString::fromUtf8("Kühlraum status")).toArray();
    const QJsonArray epoch = o.value(QStringLiteral("epoch")).toArray();
    ASSERT_EQ(epoch.size(), m);
    int falsch = 0;
    for (int s = 0; s < 3; ++s) {
        const QJsonArray spalte = werte.value(spalten[s]).toArray();
        ASSERT_EQ(spalte.size(), m);
        for (qint32 j = 0; j < m; ++j) {
            const double w = gelesen.daten.serie(s)[j];
            const bool fehler = w > 13056;
            if (fehler ? !spalte[j].isNull() : spalte[j].toDouble() != w)
                ++falsch;
            if (s == 0 && (fehler ? status[j].toString().isEmpty() : !status[j].isNull()))
                ++falsch;
        }
    }
    EXPECT_EQ(falsch, 0);
    // 2024-03-05 12:00 CET is 11:00 UTC; a record a minute.
    for (qint32 j = 0; j < m; j += 997)
        EXPECT_EQ(epoch[j].toInteger(), 1709636400 + 60 * j) << j;
}

TEST_F(DatenAusgabeTest, ArbeitsmappeMitOpenpyxlGelesen)
{
    // 40 records on blocks of 15 rows: the header block does not fit the first
    // sheet then, so the test also shows that case; a second run with the
    // full sheet size has the header block.
    const ExportQuelle q = quelle(40);
    ExportFormat f;
    f.datumsReihenfolge = 1;
    f.datumsTrenner = ".";
    f.zeitTrenner = ":";
    const QString klein = dir.filePath(QStringLiteral("klein.xlsx"));
    const QString gross = dir.filePath(QStringLiteral("gross.xlsx"));
    ASSERT_TRUE(XlsxSchreiben(ctx, klein, q, f, {}, 15).ok());
    ASSERT_TRUE(XlsxSchreiben(ctx, gross, q, f).ok());
    // Nothing of the temporary files stays behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);

    const char *skript = R"(
import json, sys, datetime
import openpyxl
def zelle(c):
    v = c.value
    if isinstance(v, datetime.datetime):
        return {'date': v.isoformat(), 'format': c.number_format}
    if isinstance(v, (int, float)):
        return {'number': v, 'format': c.number_format}
    return v
out = {}
for pfad in sys.argv[1:]:
    wb = openpyxl.load_workbook(pfad)
    out[pfad] = [{'name': ws.title, 'freeze': ws.freeze_panes,
                  'widths': {k: d.width for k, d in ws.column_dimensions.items()},
                  'rows': [[zelle(c) for c in r] for r in ws.iter_rows()]} for ws in wb.worksheets]
print(json.dumps(out))
)";
    const QJsonObject o = QJsonDocument::fromJson(python(skript, {klein, gross})).object();
    ASSERT_EQ(o.size(), 2);

    // The table rows of every sheet, in order, with their checks.
    const auto tabelle = [&](const QJsonArray &blaetter, int &datensaetze) {
        datensaetze = 0;
        for (const QJsonValue &bv : blaetter) {
            const QJsonObject blatt = bv.toObject();
            const QJsonArray zeilen = blatt.value(QStringLiteral("rows")).toArray();
            int kopf = -1;
            for (int r = 0; r < zeilen.size() && kopf < 0; ++r)
                if (zeilen[r].toArray().first().toString() == QStringLiteral("No"))
                    kopf = r;
            ASSERT_GE(kopf, 0);
            EXPECT_EQ(blatt.value(QStringLiteral("freeze")).toString(), QStringLiteral("A%1").arg(kopf + 2));
            EXPECT_EQ(zeilen[kopf].toArray().at(1).toString(), QStringLiteral("Date/Time"));
            EXPECT_EQ(zeilen[kopf].toArray().at(4).toString(), QString::fromUtf8("Tür \"Nord\", innen"));
            for (int r = kopf + 1; r < zeilen.size(); ++r) {
                const QJsonArray z = zeilen[r].toArray();
                const qint32 j = datensaetze++;
                EXPECT_EQ(z[0].toObject().value(QStringLiteral("number")).toInt(), j + 1);
                // A date cell in local time: winter time up to 01:30, then summer time.
                const QDateTime ort = datum::zuQDateTime(VorDerUmstellung + j / 48.0 + (j >= 4 ? 1 / 24.0 : 0));
                EXPECT_EQ(z[1].toObject().value(QStringLiteral("date")).toString(),
                          ort.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")))
                    << j;
                EXPECT_EQ(z[1].toObject().value(QStringLiteral("format")).toString(), QStringLiteral("dd\\.mm\\.yyyy hh:mm:ss"));
                for (int s = 0; s < 3; ++s) {
                    const double w = daten.serie(s)[j];
                    const QJsonValue c = z[s + 2];
                    if (w > 13056) {
                        EXPECT_EQ(c.toString(), w == 16355 ? QString::fromUtf8("Fühlerbruch") : QString::fromUtf8("Überlauf, oben"));
                    } else {
                        // the library writes 16 significant digits: exact for measured
                        // values, within a few units of the last place for computed ones
                        EXPECT_DOUBLE_EQ(c.toObject().value(QStringLiteral("number")).toDouble(), w) << j << " " << s;
                        EXPECT_EQ(c.toObject().value(QStringLiteral("format")).toString(),
                                  (QStringList{"0.0", "0", "0.000"}[s]));
                    }
                }
            }
        }
    };
    int datensaetze = 0;
    const QJsonArray kleineBlaetter = o.value(klein).toArray();
    ASSERT_EQ(kleineBlaetter.size(), 3);   // 40 records in 14 + 14 + 12 rows under a head each
    EXPECT_EQ(kleineBlaetter[0].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Data"));
    EXPECT_EQ(kleineBlaetter[2].toObject().value(QStringLiteral("name")).toString(), QStringLiteral("Data (3)"));
    tabelle(kleineBlaetter, datensaetze);
    EXPECT_EQ(datensaetze, 40);

    const QJsonArray grosseBlaetter = o.value(gross).toArray();
    ASSERT_EQ(grosseBlaetter.size(), 1);
    tabelle(grosseBlaetter, datensaetze);
    EXPECT_EQ(datensaetze, 40);
    // The header block above the table.
    const QJsonObject blatt = grosseBlaetter[0].toObject();
    const QJsonArray zeilen = blatt.value(QStringLiteral("rows")).toArray();
    const auto suche = [&](const QString &etikett) {
        for (const QJsonValue &z : zeilen)
            if (z.toArray().first().toString() == etikett)
                return z.toArray();
        return QJsonArray();
    };
    EXPECT_EQ(zeilen[0].toArray().first().toString(), QStringLiteral("File generated by Ostrani ") + Kontext::VersionsText());
    EXPECT_EQ(zeilen[1].toArray().first().toString(), QString::fromUtf8("data from /daten/kühlraum.lx1"));
    EXPECT_EQ(zeilen[3].toArray().first().toString(), QString::fromUtf8("Kühlraum 3"));
    EXPECT_EQ(zeilen[4].toArray().first().toString(), QStringLiteral("zweite Zeile"));
    EXPECT_EQ(suche(QStringLiteral("Serial no.")).at(1).toString(), QStringLiteral("23000059"));
    EXPECT_EQ(suche(QStringLiteral("Version")).at(1).toString(), QStringLiteral("5.2"));
    EXPECT_EQ(suche(QStringLiteral("Data Sets")).at(1).toObject().value(QStringLiteral("number")).toInt(), 40);
    EXPECT_EQ(suche(QStringLiteral("Last")).at(1).toObject().value(QStringLiteral("date")).toString(),
              QStringLiteral("2024-03-31T20:30:00"));
    // The columns fit: the time column its 19 characters, each series its head.
    const QJsonObject breiten = blatt.value(QStringLiteral("widths")).toObject();
    EXPECT_GE(breiten.value(QStringLiteral("B")).toDouble(), 19);
    EXPECT_GE(breiten.value(QStringLiteral("D")).toDouble(), 14);
    EXPECT_LE(breiten.value(QStringLiteral("D")).toDouble(), 20);
    EXPECT_GT(breiten.value(QStringLiteral("E")).toDouble(), breiten.value(QStringLiteral("D")).toDouble() + 2);
}

TEST_F(DatenAusgabeTest, ArbeitsmappeLaengerAlsEinBlatt)
{
    // One series a record longer than a sheet with its header block holds.
    const qint32 m = qint32(xlsx::MaxZeilen) + 100;
    daten.anlegen(1, m, 45356.5, 60);
    double *w = daten.serie(0);
    for (qint32 j = 0; j < m; ++j)
        w[j] = (j % 1000) * 0.5;
    w[m - 1] = 16355;
    ExportQuelle q;
    q.caption = QStringLiteral("lang");
    q.namen = {"a"};
    q.einheiten = {"°C"};
    q.dezimalen = {1};
    q.daten = &daten;
    q.fehlerText = [](double) { return QStringLiteral("Fehler"); };
    const QString pfad = dir.filePath(QStringLiteral("lang.xlsx"));
    ASSERT_TRUE(XlsxSchreiben(ctx, pfad, q, ExportFormat()).ok());

    // Each sheet: its name, row count, and how many table rows break the rule
    // (record number counting on over the sheets, the value from it).
    const char *skript = R"(
import sys
import openpyxl
wb = openpyxl.load_workbook(sys.argv[1], read_only=True)
naechster = 1
for ws in wb.worksheets:
    zeilen = 0; falsch = 0; tabelle = False; letzte = None
    for r in ws.iter_rows(values_only=True):
        zeilen += 1
        if not tabelle:
            tabelle = r[0] == 'No'
            continue
        nr, zeit, wert = r[0], r[1], r[2]
        soll = 'Fehler' if nr == int(sys.argv[2]) else ((nr - 1) % 1000) * 0.5
        if nr != naechster or wert != soll or zeit is None:
            falsch += 1
        naechster += 1
        letzte = nr
    print(ws.title, zeilen, falsch, letzte)
)";
    const QStringList aus = QString::fromUtf8(python(skript, {pfad, QString::number(m)})).trimmed().split(QLatin1Char('\n'));
    ASSERT_EQ(aus.size(), 2);
    const QStringList erstes = aus[0].split(QLatin1Char(' '));
    EXPECT_EQ(erstes.value(1), QStringLiteral("1048576"));
    EXPECT_EQ(erstes.value(2), QStringLiteral("0"));
    const QStringList zweites = aus[1].split(QLatin1Char(' '));
    EXPECT_EQ(zweites.value(0), QStringLiteral("Data"));
    EXPECT_EQ(zweites.value(1), QStringLiteral("(2)"));
    EXPECT_EQ(zweites.value(3), QStringLiteral("0"));
    EXPECT_EQ(zweites.value(4), QString::number(m));
}

TEST_F(DatenAusgabeTest, ArbeitsmappeErsetztDieDateiGanzOderGarNicht)
{
    const ExportQuelle q = quelle(10);
    const QString pfad = dir.filePath(QStringLiteral("a.xlsx"));
    schreiben(pfad, QByteArray(100000, 'x'));
    ASSERT_TRUE(ExportSchreibenAls(ExportArt::Arbeitsmappe, ctx, pfad, q, ExportFormat()).ok());
    const QByteArray neu = lesen(pfad);
    EXPECT_TRUE(neu.startsWith("PK"));
    EXPECT_LT(neu.size(), 100000);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    // A folder that is not there: the error, and nothing written.
    EXPECT_EQ(XlsxSchreiben(ctx, dir.filePath(QStringLiteral("fehlt/a.xlsx")), q, ExportFormat()).art,
              DateiFehler::KeinZugriff);
    EXPECT_EQ(CsvSchreiben(ctx, dir.filePath(QStringLiteral("fehlt/a.csv")), q).art, DateiFehler::KeinZugriff);

    // The date format follows the locale's order and separators.
    ExportFormat f;
    f.datumsReihenfolge = 0;
    f.datumsTrenner = "/";
    EXPECT_EQ(xlsx::datumsFormat(f), "mm/dd/yyyy hh:mm:ss");
    f.datumsReihenfolge = 2;
    f.datumsTrenner = "-";
    f.zeitTrenner = ".";
    EXPECT_EQ(xlsx::datumsFormat(f), "yyyy-mm-dd hh\\.mm\\.ss");
}
