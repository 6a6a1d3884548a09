/*
 * Reads and writes the program's settings through the context's EinstellungsSpeicher under the App
 * key. These cover start-up values, window placement, export, print, statistics and comment
 * options, the interface language, the recent-file list and per-connection lists of recent
 * loggers. Reads never fail: a missing store, a missing key or an unparsable text falls back to a
 * default, and so do most out-of-range numbers. Writes go through Schreibgruppe, which stops at
 * the first refused write, saves the store once at the end and reports a failure once. Recent-file
 * menus register with MenueAnmelden and get the list again after each change.
 */
#include "base/Einstellungen.h"
#include "base/FensterLageGespeichert.h"

#include "base/EinstellungsSpeicher.h"
#include "base/Kontext.h"
#include "base/LetzteDateienMenue.h"
#include "base/Meldungen.h"
#include "base/StartDialoge.h"

#include <algorithm>
#include <cmath>
#include <limits>

const QString Einstellungen::App = QStringLiteral("Ostrani");
const QString Einstellungen::AppVerbindungen = QStringLiteral("Ranconn_Connections");

namespace {

const QString MDI = QStringLiteral("MDI Settings");
const QString Verzeichnisse = QStringLiteral("Directories");
const QString International = QStringLiteral("International");
const QString Optionen = QStringLiteral("Options");
const QString OpenInterface = QStringLiteral("OpenInterface");
const QString Export = QStringLiteral("Exportsettings");
const QString Druck = QStringLiteral("Print");
const QString Statistik = QStringLiteral("Statistics");
const QString RecentFiles = QStringLiteral("Recent Files");
const QString RecentLoggers = QStringLiteral("Recent Loggers");

// Slots RecentFile1 to RecentFile4; slot 1 holds the newest entry.
constexpr int AnzahlLetzteDateien = 4;

QString recentFile(int i)
{
    return QStringLiteral("RecentFile%1").arg(i);
}

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

QString flagText(bool b)
{
    return b ? QStringLiteral("-1") : QStringLiteral("0");
}

// Decimal text of a single-precision number (9000, 12345.5).
QString einfachText(double v)
{
    // Passing through float drops the digits a single-precision value cannot hold, and 'g' with 7
    // digits prints no more than float keeps, so 12345.5 is written as 12345.5.
    return QString::number(static_cast<double>(static_cast<float>(v)), 'g', 7);
}

bool alsGanzzahl(const QString &text, qint64 &wert)
{
    bool ok = false;
    wert = text.trimmed().toLongLong(&ok);
    return ok;
}

bool alsZahl(const QString &text, double &wert)
{
    QString t = text.trimmed();
    // A comma counts as the decimal point, so "12,5" reads as 12.5 whatever the locale. Infinite
    // and NaN results are refused.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    wert = t.toDouble(&ok);
    return ok && std::isfinite(wert);
}

// A size or position of the main window in twips as the store holds it.
bool fensterMass(const QString &text, bool positiv, double &w)
{
    // The magnitude must be at most 1e7, and sizes (positiv) must be above 0. A stored width of 0
    // or -100 therefore falls back to the caller's default.
    return alsZahl(text, w) && std::fabs(w) <= 1e7 && (!positiv || w > 0);
}

// Text-to-Boolean as the store's Boolean values are written ("True"/"False";
// a number counts as true when it is not 0).
bool alsBool(const QString &text, bool &wert)
{
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        wert = true;
        return true;
    }
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        wert = false;
        return true;
    }
    double z = 0;
    if (alsZahl(t, z)) {
        // "-1", as flagText writes it, and "1" read as true; "0" reads as false.
        wert = z != 0;
        return true;
    }
    return false;
}

// One row of the Sprachen table. basis is the value kept in Kontext::Sprachbasis, busOffset the
// value for Kontext::BusSprachOffset, and code the text stored under Language.
struct Sprache
{
    int basis;
    int busOffset;
    const char *code;
};
// In the order of the language dialog's buttons.
constexpr Sprache Sprachen[4] = {
    {1000, 0x0000, "DEU"},
    {2000, 0x1000, "ENG"},
    {5000, 0x4000, "FRA"},
    {3000, 0x2000, "CZ"},
};

} // namespace

// A group of writes under one error trap: after the first refused write the
// rest of the group is skipped, and the failure is reported once at the end.
class Einstellungen::Schreibgruppe
{
public:
    Schreibgruppe(Einstellungen &e, QString tag) : m_e(e), m_tag(std::move(tag)) {}
    // The store is saved only if every write succeeded. A failed write or a failed save is
    // reported once, with the group's tag. Without a store nothing is written and nothing is
    // reported.
    ~Schreibgruppe()
    {
        if (!m_fehler && m_e.m_ctx.speicher)
            m_fehler = m_e.m_ctx.speicher->sichern();
        if (m_fehler)
            m_e.meldeSchreibfehler(m_tag, m_fehler);
    }
    Schreibgruppe(const Schreibgruppe &) = delete;
    Schreibgruppe &operator=(const Schreibgruppe &) = delete;

    void schreiben(const QString &abschnitt, const QString &schluessel, const QString &wert)
    {
        if (auto *s = speicher())
            m_fehler = s->schreiben(App, abschnitt, schluessel, wert);
    }
    void loescheSchluessel(const QString &abschnitt, const QString &schluessel)
    {
        if (auto *s = speicher())
            m_fehler = s->loescheSchluessel(App, abschnitt, schluessel);
    }
    void loescheAbschnitt(const QString &abschnitt)
    {
        if (auto *s = speicher())
            m_fehler = s->loescheAbschnitt(App, abschnitt);
    }
    bool ok() const { return !m_fehler; }

private:
    // Once an error is recorded this returns null, so later writes in the group do nothing and
    // m_fehler keeps the first error.
    EinstellungsSpeicher *speicher() const { return m_fehler ? nullptr : m_e.m_ctx.speicher; }

    Einstellungen &m_e;
    QString m_tag;
    SpeicherFehler m_fehler;
};

// The locale comes from LeseSystemLocale unless the source is replaced; a null source gives a
// default LocaleWerte.
Einstellungen::Einstellungen(Kontext &ctx) : m_ctx(ctx), m_localeQuelle(&LeseSystemLocale) {}

QString Einstellungen::lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe) const
{
    // Without a store every read returns the default.
    return m_ctx.speicher ? m_ctx.speicher->lesen(App, abschnitt, schluessel, vorgabe) : vorgabe;
}

bool Einstellungen::vorhanden(const QString &abschnitt, const QString &schluessel) const
{
    return m_ctx.speicher && m_ctx.speicher->vorhanden(App, abschnitt, schluessel);
}

int Einstellungen::leseZahl(const QString &abschnitt, const QString &schluessel, int vorgabe) const
{
    qint64 w = 0;
    // Presence is checked first, so an absent key gives vorgabe. A text that is not a whole number
    // ("12.5"), or one outside int ("3000000000"), also gives vorgabe.
    if (!vorhanden(abschnitt, schluessel) || !alsGanzzahl(lesen(abschnitt, schluessel), w)
        || w < std::numeric_limits<int>::min() || w > std::numeric_limits<int>::max())
        return vorgabe;
    return static_cast<int>(w);
}

bool Einstellungen::leseBool(const QString &abschnitt, const QString &schluessel, bool vorgabe) const
{
    bool w = vorgabe;
    if (!vorhanden(abschnitt, schluessel) || !alsBool(lesen(abschnitt, schluessel), w))
        return vorgabe;
    return w;
}

void Einstellungen::meldeSchreibfehler(const QString &tag, const SpeicherFehler &f)
{
    m_ctx.ZeigeMeldung(m_ctx.Text(784) + tag + QLatin1Char('\n') + QString::number(f.nummer) + QStringLiteral(": ")
                           + f.beschreibung,
                       mb::Critical, produkt::Name);
}

// --- start-up and window -----------------------------------------------------

void Einstellungen::leseLocale()
{
    const LocaleWerte w = m_localeQuelle ? m_localeQuelle() : LocaleWerte();
    LocaleDateOrder = w.iDate;
    LocaleDateSeparator = w.sDate;
    LocaleTimeSeparator = w.sTime;
    LocaleDecimal = w.sDecimal;
}

void Einstellungen::ReadStartupSettings(StartDialoge &dialoge)
{
    ViewDirectory = lesen(Verzeichnisse, QStringLiteral("view"));
    DataDirectory = lesen(Verzeichnisse, QStringLiteral("data"));
    leseLocale();

    // The language is settled before the connection count is looked at, so Sprachbasis is already
    // set when the connection dialog opens.
    const QString code = lesen(International, QStringLiteral("Language"), QStringLiteral("NONE"));
    if (code == QLatin1String("NONE")) {
        // With no stored language the English base is preset. FirstRunLanguage is true only while
        // the language dialog is open, and SpracheGewaehlt uses it to apply the choice at once.
        m_ctx.Sprachbasis = 2000;
        m_ctx.FirstRunLanguage = true;
        dialoge.zeigeSprachDialog();
        m_ctx.FirstRunLanguage = false;
    } else {
        m_ctx.Sprachbasis = SprachbasisAus(code);
    }

    qint64 anzahl = 0;
    // The count lives under AppVerbindungen, not App. No store, or a count that cannot be read,
    // counts as no connections, and the connection dialog opens.
    if (!m_ctx.speicher
        || !alsGanzzahl(m_ctx.speicher->lesen(AppVerbindungen, QStringLiteral("List"), QStringLiteral("Count"),
                                              QStringLiteral("0")),
                        anzahl))
        anzahl = 0;
    if (anzahl == 0)
        dialoge.zeigeAnschlussDialog();

    ShowLegends = leseBool(Optionen, QStringLiteral("Legends"), true);
    // The comment template's options: every logger window and every read-out
    // takes them from here.
    ReadStandardCommentOptions();
}

FensterLage Einstellungen::ReadWindowSettings()
{
    FensterLage l;
    int zustand = leseZahl(MDI, QStringLiteral("State"), FensterLage::Maximiert);
    // A state outside Normal..Maximiert becomes Maximiert. A stored Minimiert clears
    // zustandSetzen, and l.zustand keeps its default.
    if (zustand < FensterLage::Normal || zustand > FensterLage::Maximiert)
        zustand = FensterLage::Maximiert;
    if (zustand == FensterLage::Minimiert)
        l.zustandSetzen = false;
    else
        l.zustand = zustand;

    // Each measure falls back on its own: a stored SizeX of 0 gives 9000, while a valid SizeY is
    // kept.
    auto masse = [this](const char *schluessel, double vorgabe, bool positiv) {
        double w = 0;
        const QString k = QLatin1String(schluessel);
        return vorhanden(MDI, k) && fensterMass(lesen(MDI, k), positiv, w) ? w : vorgabe;
    };
    l.SizeX = masse("SizeX", 9000, true);
    l.SizeY = masse("SizeY", 6000, true);
    l.Top = masse("Top", 0, false);
    l.Left = masse("Left", 0, false);

    const QString farbe = lesen(MDI, QStringLiteral("BackColor of read only elements")).trimmed();
    qint64 wert = 0;
    bool ok = false;
    // The value is read as hex after "&H" or "0x", and as decimal otherwise. Values from the
    // qint32 minimum up to 0xFFFFFFFF are accepted, and only the low 24 bits are kept: a stored -1
    // gives 0xFFFFFF, and 0x01123456 gives 0x123456. Anything else gives the default.
    if (farbe.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)
        || farbe.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        wert = farbe.mid(2).toLongLong(&ok, 16);
    } else if (!farbe.isEmpty()) {
        ok = alsGanzzahl(farbe, wert);
    }
    ReadOnlyBackColor = ok && wert >= std::numeric_limits<qint32>::min() && wert <= 0xFFFFFFFFLL
                            ? static_cast<quint32>(wert) & 0xFFFFFFu
                            : 0xE1FFFFu;
    return l;
}

int Einstellungen::ReadPrintOrientation()
{
    // Only 2 counts as landscape. Any other value, including a missing key, gives 1.
    return leseZahl(Druck, QStringLiteral("Orientation"), 1) == 2 ? 2 : 1;
}

void Einstellungen::SaveWindowSettings(const FensterLage &lage)
{
    Schreibgruppe g(*this, QStringLiteral(" (Window State)"));
    g.schreiben(MDI, QStringLiteral("State"), QString::number(lage.zustand));
    // Size and position are written only in the Normal state, so while the window is maximized the
    // store keeps the last normal placement.
    if (lage.zustand == FensterLage::Normal) {
        g.schreiben(MDI, QStringLiteral("SizeX"), einfachText(lage.SizeX));
        g.schreiben(MDI, QStringLiteral("SizeY"), einfachText(lage.SizeY));
        g.schreiben(MDI, QStringLiteral("Top"), einfachText(lage.Top));
        g.schreiben(MDI, QStringLiteral("Left"), einfachText(lage.Left));
    }
}

void Einstellungen::SaveDirectories()
{
    Schreibgruppe g(*this, QStringLiteral(" (Pfade)"));
    // Blank directories are not written, so they do not overwrite a stored one.
    if (!ViewDirectory.trimmed().isEmpty())
        g.schreiben(Verzeichnisse, QStringLiteral("view"), ViewDirectory);
    if (!DataDirectory.trimmed().isEmpty())
        g.schreiben(Verzeichnisse, QStringLiteral("data"), DataDirectory);
}

// --- export, print, options ----------------------------------------------------

void Einstellungen::ReadExportSettings()
{
    // Out-of-range values fall back to the key's default, not to the nearest limit; a stored
    // Column divider of 7 gives 2.
    auto imBereich = [this](const char *schluessel, int vorgabe, int min, int max) {
        const int w = leseZahl(Export, QLatin1String(schluessel), vorgabe);
        return w < min || w > max ? vorgabe : w;
    };
    ColumnDivider = imBereich("Column divider", 2, 0, 3);
    // The default follows the locale: 1 when its decimal separator is a comma, otherwise 2.
    // ExportDecimalCharSetzen turns 1 into a comma.
    DecimalPoint = imBereich("Decimal Point", LocaleDecimal == QLatin1String(",") ? 1 : 2, 1, 2);
    EndOfLine = imBereich("End of line", 3, 0, 3);
    // The two date formats are taken as stored, without a range check.
    DateFormat = leseZahl(Export, QStringLiteral("Date format"), 1);
    DateFormatUnix = leseZahl(Export, QStringLiteral("Date format unix"), 0);
    ExportFileFormat = imBereich("File format", 0, 0, 2);
}

void Einstellungen::SaveExportSettings()
{
    Schreibgruppe g(*this, QStringLiteral(" (Export): "));
    g.schreiben(Export, QStringLiteral("Column divider"), QString::number(ColumnDivider));
    g.schreiben(Export, QStringLiteral("Decimal Point"), QString::number(DecimalPoint));
    g.schreiben(Export, QStringLiteral("End of line"), QString::number(EndOfLine));
    g.schreiben(Export, QStringLiteral("Date format"), QString::number(DateFormat));
    g.schreiben(Export, QStringLiteral("Date format unix"), QString::number(DateFormatUnix));
    g.schreiben(Export, QStringLiteral("File format"), QString::number(ExportFileFormat));
}

void Einstellungen::ReadStatisticsSettings()
{
    bool ok = false;
    const double w = lesen(Statistik, QStringLiteral("Activation energy")).trimmed().toDouble(&ok);
    // Parsed without the comma handling of alsZahl. An unparsable value, one not above 0, or one
    // of 1e6 or more gives the default 83.144.
    ActivationEnergy = ok && w > 0 && w < 1.0e6 ? w : 83.144;
}

void Einstellungen::SaveStatisticsSettings()
{
    Schreibgruppe g(*this, QStringLiteral(" (Statistics)"));
    // Ten significant digits, so the value reads back as it was entered.
    g.schreiben(Statistik, QStringLiteral("Activation energy"), QString::number(ActivationEnergy, 'g', 10));
}

void Einstellungen::ExportDecimalCharSetzen()
{
    // The character reflects DecimalPoint as of this call: 1 gives a comma, and any other value a
    // point.
    ExportDecimalChar = DecimalPoint == 1 ? QLatin1Char(',') : QLatin1Char('.');
}

DruckEinstellungen Einstellungen::ReadPrintSettings()
{
    DruckEinstellungen d;
    auto text = [this](const char *k, const QString &vorgabe) { return lesen(Druck, QLatin1String(k), vorgabe); };
    // Check boxes are stored as numbers. Any nonzero whole number counts as checked, and a text
    // that is not a whole number keeps the default.
    auto haken = [this](const char *k, bool vorgabe) {
        return leseZahl(Druck, QLatin1String(k), vorgabe ? 1 : 0) != 0;
    };
    d.txb_top = text("Space Top", d.txb_top);
    d.txb_bottom = text("Space bottom", d.txb_bottom);
    d.txb_left = text("Space Left", d.txb_left);
    d.txb_right = text("Space Right", d.txb_right);
    d.chk_Printdate = haken("Option Printdate", d.chk_Printdate);
    d.chk_Titel = haken("Option Title", d.chk_Titel);
    d.chk_Remark = haken("Option Remark", d.chk_Remark);
    d.chk_Info = haken("Option Info", d.chk_Info);
    d.chk_Einstellungen = haken("Option Settings", d.chk_Einstellungen);
    d.chk_Statistik = haken("Option Statistics", d.chk_Statistik);
    d.chk_Kopfbild = haken("Header Picture", d.chk_Kopfbild);
    d.chk_Fussbild = haken("Footer Picture", d.chk_Fussbild);
    d.txb_Kopfbild = text("Header Picture Filename", d.txb_Kopfbild);
    d.txb_Fussbild = text("Footer Picture Filename", d.txb_Fussbild);
    // Shares ReadPrintOrientation, so any value other than 2 becomes portrait here as well.
    d.opt_Orientation = ReadPrintOrientation();
    return d;
}

void Einstellungen::SavePrintSettings(const DruckEinstellungen &d)
{
    Schreibgruppe g(*this, QStringLiteral(" (Drucker)"));
    // Written as "1" or "0", which haken in ReadPrintSettings reads back.
    auto haken = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    g.schreiben(Druck, QStringLiteral("Space Top"), d.txb_top);
    g.schreiben(Druck, QStringLiteral("Space bottom"), d.txb_bottom);
    g.schreiben(Druck, QStringLiteral("Space Left"), d.txb_left);
    g.schreiben(Druck, QStringLiteral("Space Right"), d.txb_right);
    g.schreiben(Druck, QStringLiteral("Option Printdate"), haken(d.chk_Printdate));
    g.schreiben(Druck, QStringLiteral("Option Title"), haken(d.chk_Titel));
    g.schreiben(Druck, QStringLiteral("Option Remark"), haken(d.chk_Remark));
    g.schreiben(Druck, QStringLiteral("Option Info"), haken(d.chk_Info));
    g.schreiben(Druck, QStringLiteral("Option Settings"), haken(d.chk_Einstellungen));
    g.schreiben(Druck, QStringLiteral("Option Statistics"), haken(d.chk_Statistik));
    g.schreiben(Druck, QStringLiteral("Header Picture"), haken(d.chk_Kopfbild));
    g.schreiben(Druck, QStringLiteral("Footer Picture"), haken(d.chk_Fussbild));
    g.schreiben(Druck, QStringLiteral("Header Picture Filename"), d.txb_Kopfbild);
    g.schreiben(Druck, QStringLiteral("Footer Picture Filename"), d.txb_Fussbild);
    g.schreiben(Druck, QStringLiteral("Orientation"), QString::number(d.opt_Orientation == 2 ? 2 : 1));
}

void Einstellungen::SaveLegendOption()
{
    Schreibgruppe g(*this, QStringLiteral(" (Optionen)"));
    // "True" or "False", which alsBool reads back through leseBool.
    g.schreiben(Optionen, QStringLiteral("Legends"), boolText(ShowLegends));
}

void Einstellungen::ReadStandardCommentOptions()
{
    StandardCommentAutomatic = leseBool(Optionen, QStringLiteral("KEY_StandardCommentAutomatic"), false);
    StandardCommentOverwrite = leseBool(Optionen, QStringLiteral("KEY_StandardCommentOverwrite"), false);
    StandardCommentFilename = lesen(Optionen, QStringLiteral("KEY_StandardCommentFilename"));
}

void Einstellungen::SaveStandardCommentOptions()
{
    Schreibgruppe g(*this, QStringLiteral(" (Optionen)"));
    g.schreiben(Optionen, QStringLiteral("KEY_StandardCommentAutomatic"), boolText(StandardCommentAutomatic));
    g.schreiben(Optionen, QStringLiteral("KEY_StandardCommentOverwrite"), boolText(StandardCommentOverwrite));
    g.schreiben(Optionen, QStringLiteral("KEY_StandardCommentFilename"), StandardCommentFilename);
}

void Einstellungen::ReadFastOpenOption()
{
    // A missing key gives 1.
    if (!vorhanden(OpenInterface, QStringLiteral("Fast"))) {
        FastOpen = 1;
        return;
    }
    qint64 w = 0;
    // A value that is not a whole number in the 16-bit range shows a message and leaves FastOpen
    // unchanged.
    if (!alsGanzzahl(lesen(OpenInterface, QStringLiteral("Fast")), w) || w < -32768 || w > 32767) {
        m_ctx.ZeigeMeldung(QStringLiteral("Probleme beim Öffnen des Eintrages"), mb::OkOnly, produkt::Name);
        return;
    }
    FastOpen = static_cast<int>(w);
}

void Einstellungen::SaveFastOpenOption()
{
    Schreibgruppe g(*this, QStringLiteral(" (Export): "));
    g.schreiben(OpenInterface, QStringLiteral("Fast"), QString::number(FastOpen));
}

// --- language ----------------------------------------------------------------------

int Einstellungen::SprachbasisAus(const QString &code)
{
    // An unknown code gives the English base 2000. SprachCode and BusSprachOffsetFuer search the
    // same table, and each falls back to the English row.
    for (const auto &s : Sprachen)
        if (code == QLatin1String(s.code))
            return s.basis;
    return 2000;
}

QString Einstellungen::SprachCode(int sprachbasis)
{
    for (const auto &s : Sprachen)
        if (s.basis == sprachbasis)
            return QLatin1String(s.code);
    return QStringLiteral("ENG");
}

int Einstellungen::BusSprachOffsetFuer(int sprachbasis)
{
    for (const auto &s : Sprachen)
        if (s.basis == sprachbasis)
            return s.busOffset;
    return 0x1000;
}

void Einstellungen::SaveLanguage(const QString &code)
{
    Schreibgruppe g(*this, QStringLiteral(" (Sprache)"));
    g.schreiben(International, QStringLiteral("Language"), code);
}

void Einstellungen::SpracheGewaehlt(int knopf)
{
    // knopf indexes Sprachen in the order of the dialog's buttons. Other values return at once and
    // also leave FirstRunLanguage set.
    if (knopf < 0 || knopf > 3)
        return;
    const Sprache &s = Sprachen[knopf];
    const bool ersterStart = m_ctx.FirstRunLanguage;
    // On the first run the code is saved even when it equals the preset 2000, so the store no
    // longer lacks a language and the dialog does not come back.
    if (s.basis != m_ctx.Sprachbasis || ersterStart) {
        SaveLanguage(QLatin1String(s.code));
        if (!ersterStart)
            m_ctx.ZeigeMeldung(m_ctx.Text(700), mb::Information, produkt::Name);
    }
    // A change takes effect at the next start; only the first run uses it at once.
    if (ersterStart) {
        m_ctx.Sprachbasis = s.basis;
        m_ctx.BusSprachOffset = s.busOffset;
    }
    m_ctx.FirstRunLanguage = false;
}

// --- recent files ------------------------------------------------------------------

QStringList Einstellungen::letzteDateien() const
{
    QStringList l;
    // Empty slots are skipped, so the result is compacted and may hold fewer than four paths.
    for (int i = 1; i <= AnzahlLetzteDateien; ++i) {
        const QString p = lesen(RecentFiles, recentFile(i));
        if (!p.isEmpty())
            l << p;
    }
    return l;
}

bool Einstellungen::IsRecentFile(const QString &pfad) const
{
    // Checks the cached menu texts that RefreshRecentFileMenus sets. The match is exact and
    // case-sensitive.
    return !pfad.isEmpty() && m_menueTexte.contains(pfad);
}

void Einstellungen::AddRecentFile(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    // A path already listed, either in the cache or in the store, is not moved to the top; only
    // the menus refresh.
    if (!IsRecentFile(pfad) && !letzteDateien().contains(pfad)) {
        Schreibgruppe g(*this, QStringLiteral(" (Recent Files)"));
        // Moves slots 3..1 down to 4..2, bottom first, so each slot is read before it is
        // overwritten, and the old slot 4 drops out; A,B,C,D plus E gives E,A,B,C.
        for (int i = AnzahlLetzteDateien - 1; i >= 1; --i) {
            const QString p = lesen(RecentFiles, recentFile(i));
            if (!p.isEmpty())
                g.schreiben(RecentFiles, recentFile(i + 1), p);
        }
        g.schreiben(RecentFiles, recentFile(1), pfad);
    }
    RefreshRecentFileMenus();
}

void Einstellungen::RemoveRecentFile(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    int stelle = 0;
    // Finds the first slot that holds the path; stelle stays 0 when the path is not stored.
    for (int i = 1; i <= AnzahlLetzteDateien && stelle == 0; ++i)
        if (lesen(RecentFiles, recentFile(i)) == pfad)
            stelle = i;
    if (stelle > 0) {
        Schreibgruppe g(*this, QStringLiteral(" (Recent Files)"));
        g.loescheSchluessel(RecentFiles, recentFile(stelle));
        // Each later slot moves up by one and its old key is removed, stopping at the first
        // failure. Removing B from A,B,C,D leaves A,C,D, and slot 4 is deleted.
        for (int i = stelle + 1; i <= AnzahlLetzteDateien && g.ok(); ++i) {
            const QString p = lesen(RecentFiles, recentFile(i));
            if (p.isEmpty())
                continue;
            g.schreiben(RecentFiles, recentFile(i - 1), p);
            g.loescheSchluessel(RecentFiles, recentFile(i));
        }
    }
    // The menus refresh even when the path was not found.
    RefreshRecentFileMenus();
}

void Einstellungen::RefreshRecentFileMenus()
{
    // The cache is rebuilt from the store before every registered menu is given it.
    m_menueTexte = letzteDateien();
    for (auto *m : std::as_const(m_menues))
        m->LetzteDateienZeigen(m_menueTexte);
}

void Einstellungen::MenueAnmelden(LetzteDateienMenue *menue)
{
    // Null and duplicate registrations are ignored. The list keeps raw pointers, so a menu must
    // call MenueAbmelden before it goes away.
    if (menue && !m_menues.contains(menue))
        m_menues.append(menue);
}

void Einstellungen::MenueAbmelden(LetzteDateienMenue *menue)
{
    m_menues.removeAll(menue);
}

// --- recent loggers ------------------------------------------------------------

QString Einstellungen::RecentLoggersAbschnitt(const QString &anschluss)
{
    // An empty connection uses the plain section. Any other name is escaped and appended after
    // "_". % is escaped first so that the escapes added later are not escaped again: "a/b%" gives
    // RecentLoggers + "_a%2Fb%25".
    if (anschluss.isEmpty())
        return RecentLoggers;
    // A connection name must not reach another section: the separators of a
    // section path are escaped (and the escape character itself).
    QString n = anschluss;
    n.replace(QLatin1Char('%'), QLatin1String("%25"));
    n.replace(QLatin1Char('/'), QLatin1String("%2F"));
    n.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return RecentLoggers + QLatin1Char('_') + n;
}

// Returns -1 when the section has no ID1, and 0 after a read error, with a message and an empty
// list. Otherwise it returns the number of entries kept. Entries are read as ID1, ID2, and so on,
// until the first missing ID or MaxLogger. schritt records the stage reached and appears in the
// message title.
int Einstellungen::GetRecentLoggers(const QString &anschluss, LoggerListe &liste)
{
    liste.eintraege.clear();
    const QString abschnitt = RecentLoggersAbschnitt(anschluss);
    int schritt = 10;
    if (!vorhanden(abschnitt, QStringLiteral("ID1")))
        return -1;

    SpeicherFehler fehler;
    // A whole number within [min, max]; a missing or foreign text is a type
    // mismatch, one out of range an overflow.
    auto zahl = [&](const QString &schluessel, qint64 min, qint64 max, qint64 &wert) {
        if (!alsGanzzahl(lesen(abschnitt, schluessel), wert)) {
            fehler = {13, QStringLiteral("Type mismatch")};
            return false;
        }
        if (wert < min || wert > max) {
            fehler = {6, QStringLiteral("Overflow")};
            return false;
        }
        return true;
    };

    for (int i = 1; vorhanden(abschnitt, QStringLiteral("ID%1").arg(i)); ++i) {
        schritt = 20;
        if (i > LoggerListe::MaxLogger)
            break; // the list holds no more; the rest stays in the store
        LoggerListenEintrag e;
        qint64 w = 0;
        schritt = 30;
        if (!zahl(QStringLiteral("Address%1").arg(i), -32768, 32767, w))
            break;
        e.Address = static_cast<qint16>(w);
        schritt = 40;
        e.Type = lesen(abschnitt, QStringLiteral("Type%1").arg(i));
        schritt = 42;
        if (!zahl(QStringLiteral("ID%1").arg(i), std::numeric_limits<qint32>::min(),
                  std::numeric_limits<qint32>::max(), w))
            break;
        e.ID = static_cast<qint32>(w);
        schritt = 44;
        bool b = false;
        if (!alsBool(lesen(abschnitt, QStringLiteral("Checked%1").arg(i)), b)) {
            fehler = {13, QStringLiteral("Type mismatch")};
            break;
        }
        e.Checked = b;
        schritt = 46;
        w = 1;
        const QString labels = QStringLiteral("Labels%1").arg(i);
        // Labels defaults to 1 when absent and is clamped to 0..MaxLabels, so a stored 99 reads at
        // most MaxLabels labels.
        if (vorhanden(abschnitt, labels) && !zahl(labels, -32768, 32767, w))
            break;
        e.Labels = static_cast<qint16>(std::clamp<qint64>(w, 0, LoggerListenEintrag::MaxLabels));
        schritt = 48;
        for (int j = 1; j <= e.Labels; ++j)
            e.Label[j - 1] = lesen(abschnitt, QStringLiteral("Label%1_%2").arg(i).arg(j));
        // An address no logger can have is not offered for connecting.
        if (e.Address >= 1 && e.Address <= 250)
            liste.eintraege.append(e);
    }
    // One faulty entry discards the whole list, including entries read before it.
    if (fehler) {
        m_ctx.ZeigeMeldung(QString::number(fehler.nummer) + QStringLiteral(": ") + fehler.beschreibung,
                           mb::Exclamation, QStringLiteral("Einstellungen.GetRecentLoggers %1").arg(schritt));
        liste.eintraege.clear();
        return 0;
    }
    return static_cast<int>(liste.eintraege.size());
}

void Einstellungen::SaveRecentLoggers(int anzahl, const QString &anschluss, const LoggerListe &liste)
{
    const QString abschnitt = RecentLoggersAbschnitt(anschluss);
    // At most the list size and MaxLogger entries are written. A negative anzahl writes none, but
    // the section is still cleared.
    const int n = std::clamp(anzahl, 0, std::min<int>(static_cast<int>(liste.eintraege.size()), LoggerListe::MaxLogger));
    Schreibgruppe g(*this, QStringLiteral(" (Recent Loggers)"));
    // Whatever the section held goes first, so that no entry of an older,
    // longer list survives behind the new one.
    if (m_ctx.speicher && !m_ctx.speicher->schluessel(App, abschnitt).isEmpty())
        g.loescheAbschnitt(abschnitt);
    for (int i = 1; i <= n && g.ok(); ++i) {
        const LoggerListenEintrag &e = liste.eintraege.at(i - 1);
        g.schreiben(abschnitt, QStringLiteral("Address%1").arg(i), QString::number(e.Address));
        g.schreiben(abschnitt, QStringLiteral("Type%1").arg(i), e.Type);
        g.schreiben(abschnitt, QStringLiteral("ID%1").arg(i), QString::number(e.ID));
        g.schreiben(abschnitt, QStringLiteral("Checked%1").arg(i), flagText(e.Checked));
        // Labels is written as at least 1 and at most MaxLabels, so an entry with 0 labels still
        // stores Label_1.
        const int labels = std::clamp<int>(e.Labels, 1, LoggerListenEintrag::MaxLabels);
        g.schreiben(abschnitt, QStringLiteral("Labels%1").arg(i), QString::number(labels));
        for (int j = 1; j <= labels; ++j)
            g.schreiben(abschnitt, QStringLiteral("Label%1_%2").arg(i).arg(j), e.Label[j - 1]);
    }
}

void Einstellungen::DeleteRecentLoggers(const QString &anschluss)
{
    const QString abschnitt = RecentLoggersAbschnitt(anschluss);
    // Nothing to delete, and no message, when the section holds no list.
    if (!vorhanden(abschnitt, QStringLiteral("ID1")))
        return;
    Schreibgruppe g(*this, QStringLiteral(" (Recent Loggers)"));
    g.loescheAbschnitt(abschnitt);
}

bool Einstellungen::RenameRecentLoggers(const QString &alt, const QString &neu)
{
    const QString von = RecentLoggersAbschnitt(alt);
    const QString nach = RecentLoggersAbschnitt(neu);
    // Returns false when both names map to the same section, when there is no store, or when the
    // old section has no list.
    if (von == nach || !m_ctx.speicher || !vorhanden(von, QStringLiteral("ID1")))
        return false;
    Schreibgruppe g(*this, QStringLiteral(" (Recent Loggers)"));
    // Any list under the new name is replaced. Keys are copied one by one, and the old section is
    // removed only if every copy succeeded. After a failure the old list stays, and part of it may
    // already be under the new name.
    if (!m_ctx.speicher->schluessel(App, nach).isEmpty())
        g.loescheAbschnitt(nach);
    const QStringList schluessel = m_ctx.speicher->schluessel(App, von);
    for (const QString &k : schluessel) {
        if (!g.ok())
            break;
        g.schreiben(nach, k, lesen(von, k));
    }
    if (g.ok())
        g.loescheAbschnitt(von);
    return g.ok();
}

bool Einstellungen::RecentLoggerLabelSetzen(const QString &anschluss, qint32 id, int kanal, const QString &text)
{
    // Returns false for a channel outside 1..MaxLabels.
    if (kanal < 1 || kanal > LoggerListenEintrag::MaxLabels)
        return false;
    const QString abschnitt = RecentLoggersAbschnitt(anschluss);
    const QString gesucht = QString::number(id);
    // Searches for the entry by its ID text among ID1..ID(MaxLogger), stopping with false at the
    // first missing ID.
    for (int i = 1; i <= LoggerListe::MaxLogger; ++i) {
        const QString idSchluessel = QStringLiteral("ID%1").arg(i);
        if (!vorhanden(abschnitt, idSchluessel))
            return false;
        if (lesen(abschnitt, idSchluessel).trimmed() != gesucht)
            continue;
        Schreibgruppe g(*this, QStringLiteral(" (Recent Loggers)"));
        const QString labels = QStringLiteral("Labels%1").arg(i);
        // The default 1 matches the Labels default of GetRecentLoggers.
        const int bisher = leseZahl(abschnitt, labels, 1);
        if (kanal > bisher) {
            // The channels in between keep an empty label, as a fresh list has.
            g.schreiben(abschnitt, labels, QString::number(kanal));
            // With bisher 2 and kanal 5, Labels becomes 5, Label_3 and Label_4 are written empty
            // unless present, and Label_5 then gets the text. std::max keeps a negative stored
            // count from starting below 1.
            for (int j = std::max(bisher, 0) + 1; j < kanal; ++j)
                if (!vorhanden(abschnitt, QStringLiteral("Label%1_%2").arg(i).arg(j)))
                    g.schreiben(abschnitt, QStringLiteral("Label%1_%2").arg(i).arg(j), QString());
        }
        g.schreiben(abschnitt, QStringLiteral("Label%1_%2").arg(i).arg(kanal), text);
        return g.ok();
    }
    return false;
}

// Reports only whether a state is stored and whether both sizes pass the same check
// ReadWindowSettings applies. Without a store both flags keep their defaults.
GespeicherteFensterLage GespeicherteFensterLageLesen(const EinstellungsSpeicher *speicher)
{
    GespeicherteFensterLage g;
    if (!speicher)
        return g;
    g.zustand = speicher->vorhanden(Einstellungen::App, MDI, QStringLiteral("State"));
    double w = 0;
    g.groesse = fensterMass(speicher->lesen(Einstellungen::App, MDI, QStringLiteral("SizeX")), true, w)
                && fensterMass(speicher->lesen(Einstellungen::App, MDI, QStringLiteral("SizeY")), true, w);
    return g;
}
