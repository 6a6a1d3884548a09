#pragma once
// What the program remembers between runs, over the per-user settings store:
// window placement, folders, language, export and print settings, options,
// the recent-files list and the loggers last found per connection; and the
// locale conventions read once at start-up. The other parts read the values
// from the members below; only the operations of this class touch the store.
#include "base/DruckEinstellungen.h"
#include "base/FensterLage.h"
#include "base/LoggerListe.h"
#include "platform/SystemLocale.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

struct Kontext;
struct SpeicherFehler;
class StartDialoge;
class LetzteDateienMenue;

class Einstellungen
{
public:
    // Application names in the store.
    static const QString App;            // the program's own sections
    static const QString AppVerbindungen; // the connection list library's store

    explicit Einstellungen(Kontext &ctx);

    // Where the locale values come from (the system's by default).
    void setzeLocaleQuelle(std::function<LocaleWerte()> quelle) { m_localeQuelle = std::move(quelle); }

    // Start-up, in this order: folders, locale values, language (first run: the
    // language dialog), connection count (none: the connection dialog), legends
    // and the comment template's options.
    void ReadStartupSettings(StartDialoge &dialoge);
    // The stored window placement (reads ReadOnlyBackColor as well).
    FensterLage ReadWindowSettings();
    int ReadPrintOrientation();
    void SaveWindowSettings(const FensterLage &lage);
    void SaveDirectories();

    void ReadExportSettings();
    void SaveExportSettings();
    // ExportDecimalChar from DecimalPoint (1 comma, 2 point).
    void ExportDecimalCharSetzen();

    // The activation energy of the mean kinetic temperature, in kJ/mol.
    void ReadStatisticsSettings();
    void SaveStatisticsSettings();

    DruckEinstellungen ReadPrintSettings();
    void SavePrintSettings(const DruckEinstellungen &d);

    void SaveLegendOption();
    void ReadStandardCommentOptions();
    void SaveStandardCommentOptions();
    void ReadFastOpenOption();
    void SaveFastOpenOption();
    void SaveLanguage(const QString &code);

    // The language dialog's buttons: 0 German, 1 English, 2 French, 3 Czech.
    void SpracheGewaehlt(int knopf);

    // Recent files (four places, 1 the newest).
    void AddRecentFile(const QString &pfad);
    void RemoveRecentFile(const QString &pfad);
    bool IsRecentFile(const QString &pfad) const;
    void RefreshRecentFileMenus();
    void MenueAnmelden(LetzteDateienMenue *menue);
    void MenueAbmelden(LetzteDateienMenue *menue);

    // Recent loggers per connection name. GetRecentLoggers returns the number
    // read into `liste` (-1: no list stored, 0: the reading failed).
    int GetRecentLoggers(const QString &anschluss, LoggerListe &liste);
    void SaveRecentLoggers(int anzahl, const QString &anschluss, const LoggerListe &liste);
    void DeleteRecentLoggers(const QString &anschluss);
    bool RenameRecentLoggers(const QString &alt, const QString &neu);
    // A channel label changed on a logger: the logger's stored entry on that
    // connection (found by its identity number) takes the new text for channel
    // `kanal` (1..10). False when the connection has no entry for the logger.
    bool RecentLoggerLabelSetzen(const QString &anschluss, qint32 id, int kanal, const QString &text);
    // The store's section of a connection's loggers.
    static QString RecentLoggersAbschnitt(const QString &anschluss);

    // Language codes in the store and the bases they stand for.
    static int SprachbasisAus(const QString &code);
    static QString SprachCode(int sprachbasis);
    static int BusSprachOffsetFuer(int sprachbasis);

    // The values read program-wide.
    QString ViewDirectory;
    QString DataDirectory;
    bool ShowLegends = true;
    bool StandardCommentAutomatic = false;
    bool StandardCommentOverwrite = false;
    QString StandardCommentFilename;
    int FastOpen = 1;
    // Colour with blue in bits 16-23, green in 8-15, red in 0-7.
    quint32 ReadOnlyBackColor = 0xE1FFFF;
    int ColumnDivider = 2;   // 0 comma, 1 tab, 2 semicolon, 3 space
    int DecimalPoint = 1;    // 1 comma, 2 point
    int EndOfLine = 3;       // bit 1 CR, bit 2 LF
    int DateFormat = 1;      // non-zero: date and time as two text columns
    int DateFormatUnix = 0;  // -1: one ISO-like text column
    int ExportFileFormat = 0; // 0 delimited text, 1 Excel workbook, 2 CSV for programs
    QChar ExportDecimalChar = QLatin1Char(',');
    double ActivationEnergy = 83.144; // kJ/mol

    int LocaleDateOrder = 1;
    QString LocaleDateSeparator = QStringLiteral(".");
    QString LocaleTimeSeparator = QStringLiteral(":");
    QString LocaleDecimal = QStringLiteral(",");

private:
    class Schreibgruppe;

    QString lesen(const QString &abschnitt, const QString &schluessel, const QString &vorgabe = QString()) const;
    bool vorhanden(const QString &abschnitt, const QString &schluessel) const;
    int leseZahl(const QString &abschnitt, const QString &schluessel, int vorgabe) const;
    bool leseBool(const QString &abschnitt, const QString &schluessel, bool vorgabe) const;
    void meldeSchreibfehler(const QString &tag, const SpeicherFehler &f);
    QStringList letzteDateien() const;
    void leseLocale();

    Kontext &m_ctx;
    std::function<LocaleWerte()> m_localeQuelle;
    QList<LetzteDateienMenue *> m_menues;
    QStringList m_menueTexte; // the captions the recent-file menus show
};
