#include "app/Befehlszeile.h"
#include "base/Einstellungen.h"
#include "app/FensterListen.h"
#include "app/Hauptsteuerung.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/QtSpeicher.h"
#include "app/SoftInfo.h"
#include "base/Uhr.h"
#include "base/Zeitzone.h"
#include "app/ui/DateiAnbindung.h"
#include "app/ui/DruckAnbindung.h"
#include "app/ui/EinzigeInstanz.h"
#include "app/ui/HauptfensterLage.h"
#include "app/ui/Hilfe.h"
#include "app/ui/QtUebersetzung.h"
#include "app/ui/AnsichtAnbindung.h"
#include "app/ui/AufzeichnungsDialoge.h"
#include "app/ui/AutoreadAnbindung.h"
#include "app/ui/KindFensterVerwaltung.h"
#include "app/DatenVerteiler.h"
#include "app/ui/LoggerFensterVerwaltung.h"
#include "app/ui/LoggerLesenAufruf.h"
#include "app/ui/MDI.h"
#include "app/ui/ProgrammStartDialoge.h"
#include "app/ui/QtMeldungen.h"
#include "app/ui/Symbole.h"
#include "app/ui/frm_ConfigSprache.h"
#include "app/ui/frm_SoftInfo.h"
#include "app/ui/frm_WaitProgress.h"
#include "arbeitsbereich/Arbeitsbereich.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KommunikationsLog.h"
#include "dialogs/AnschlussKonfiguration.h"
#include "dialogs/ui/PasswortDialogAbfrage.h"
#include "dialogs/ui/RanconnAnbindung.h"
#include "dialogs/ui/frm_ConfigAnschluss.h"
#include "app/ListenFensterOeffner.h"
#include "app/ui/LoggerVerbindenAufruf.h"
#include "platform/Schluesselbund.h"
#include "print/ui/LoggerDiagrammDruck.h"
#include "ranconn/Texte.h"
#include "start/BusAuswahl.h"

#include <QApplication>
#include <QDir>
#include <QScreen>

#include <cstdio>
#include <memory>

namespace {

// --help, --version and a wrong option are answered before any window (or
// display) is needed, in the language the user chose last.
int befehlszeileBeantworten(const befehlszeile::Optionen &optionen)
{
    if (!optionen.sofortAntwort())
        return -1;   // a normal start: nothing to answer, no settings read twice
    QtSpeicher speicher;
    Kontext ctx;
    const QString sprache = speicher.lesen(produkt::Name, QStringLiteral("International"), QStringLiteral("Language"));
    ctx.Sprachbasis = sprache.isEmpty() ? 2000 : Einstellungen::SprachbasisAus(sprache);
    const befehlszeile::Antwort a =
        befehlszeile::beantworten(optionen, [&](int n) { return ctx.Text(n); }, Kontext::VersionsText());
    if (a.status < 0)
        return -1;
    std::fputs(a.ausgabe.toLocal8Bit().constData(), stdout);
    std::fputs(a.fehler.toLocal8Bit().constData(), stderr);
    return a.status;
}

} // namespace

int main(int argc, char **argv)
{
    QStringList roh;
    for (int i = 1; i < argc; ++i)
        roh << QString::fromLocal8Bit(argv[i]);
    const befehlszeile::Optionen optionen = befehlszeile::optionenLesen(roh);
    if (const int status = befehlszeileBeantworten(optionen); status >= 0)
        return status;

    QApplication app(argc, argv);
    QApplication::setApplicationName(produkt::Name);
    QApplication::setOrganizationName(produkt::Name);
    QApplication::setApplicationVersion(Kontext::VersionsText());
    // The desktop entry this program belongs to (its icon and name in the
    // task bar under Wayland), and its icon for every window.
    QGuiApplication::setDesktopFileName(QStringLiteral(OSTRANI_APP_ID));
    QApplication::setWindowIcon(symbole::programm());

    const QStringList argumente = befehlszeile::BefehlsZeileAbrufen(optionen.rest.join(QLatin1Char('\t')), 2);
    // Data files named on the command line, as absolute paths: the program
    // changes its folder later, and a second start hands them over.
    const QStringList datenDateien = DateiAnbindung::absolut(befehlszeile::datenDateien(argumente));

    // A second start hands its files to the running instance and ends before
    // it touches settings, Autoread or the bus.
    EinzigeInstanz instanz(EinzigeInstanz::standardName());
    if (instanz.uebergebeAnLaufende(datenDateien))
        return 0;
    instanz.werdeErste();

    SystemUhr uhr;
    QtMeldungen meldungen;
    QtSpeicher speicher;
    Kontext ctx;
    ctx.uhr = &uhr;
    ctx.meldungen = &meldungen;
    ctx.speicher = &speicher;

    // The open documents, and the main window's lists of windows that show them.
    Arbeitsbereich arbeit(ctx);
    FensterListen listen(arbeit);
    Hauptsteuerung steuerung(ctx, listen);
    MDI mdi(ctx, listen, steuerung);
    meldungen.setzeEltern(&mdi);
    // Logger windows: the views of the workspace's logger sessions, polled by the main timer.
    LoggerFensterVerwaltung loggerFenster(ctx, listen, steuerung, mdi);

    // Busy flags: the live polling waits until start-up is through.
    ctx.flags = BesetztFlags{};
    ctx.flags.LoggerFensterLaedt = true;

    // Settings (on the first run the language dialog), window placement and
    // the time-zone rules.
    Einstellungen einstellungen(ctx);
    ctx.einstellungen = &einstellungen;
    ProgrammStartDialoge startDialoge(ctx);
    einstellungen.ReadStartupSettings(startDialoge);
    ctx.BusSprachOffset = Einstellungen::BusSprachOffsetFuer(ctx.Sprachbasis);
    QtUebersetzung qtTexte;
    qtTexte.laden(ctx.Sprachbasis);
    const bool maximiert = hauptfensterlage::anwenden(mdi, einstellungen.ReadWindowSettings(),
                                                         GespeicherteFensterLageLesen(&speicher));
    Zeitzone zeitzone(&uhr);
    ctx.zeitzone = &zeitzone;
    zeitzone.ZeitzoneLesen();

    // The bus library: the built-in simulator, or a library named by option or setting.
    BusAuswahl busAuswahl = BusAuswahl::waehle(ctx, speicher, optionen.busBibliothek, optionen.busSzenario);
    ctx.bus = busAuswahl.bibliothek();
    BusVerbindung verbindung(ctx);
    ctx.verbindung = &verbindung;
    KommunikationsLog log(KommunikationsLog::standardPfad());
    verbindung.setzeLog(&log);
    verbindung.setzeAnzeige(&steuerung);
    verbindung.PruefeMenues = [&] { steuerung.PruefeMenues(); };

    // The connection list: its library, the saved passwords in the platform's
    // credential store, the password dialog when a modem line asks, and the
    // configuration dialog (the connect dialog follows it once it is wired).
    SystemSchluesselbund schluesselbund(QString::fromLatin1(RanconnAnbindung::Dienst));
    RanconnAnbindung ranconnAnbindung(ctx, &schluesselbund);
    PasswortDialogAbfrage passwortAbfrage(ctx, &mdi);
    verbindung.setzePasswortAbfrage(&passwortAbfrage);
    AnschlussKonfiguration::Umfeld anschlussUmfeld;
    anschlussUmfeld.pruefeAnschluss = [&] { steuerung.PruefeAnschluss(); };
    anschlussUmfeld.pruefeMenues = [&] { steuerung.PruefeMenues(); };
    anschlussUmfeld.liveLoggerOffen = [&] {
        for (int i = 1; i <= listen.loggerObergrenze(); ++i)
            if (listen.loggerOffen(i) && listen.logger(i).fenster->zeigtLiveLogger())
                return true;
        return false;
    };
    // The connect dialog follows the choice of a connection; it opens the
    // logger windows through the window list.
    ListenFensterOeffner fensterOeffner(listen);
    fensterOeffner.aktivieren = [&](int slot) { loggerFenster.fokussiere(slot); };
    fensterOeffner.erzeugen = [&](const QString &titel, int16_t adresse) {
        loggerFenster.NeuesLoggerFenster(titel, adresse, false);
    };
    LoggerVerbindenAufruf verbindenAufruf(ctx, steuerung, fensterOeffner, &mdi);
    anschlussUmfeld.verbindenDialog = [&](const QString &name, bool fuerAutoread) {
        verbindenAufruf.zeigen(name, fuerAutoread);
    };
    anschlussUmfeld.loggerFensterOeffnen = [&](const QString &titel, int16_t adresse) {
        fensterOeffner.NeuesLoggerFenster(titel, adresse);
    };
    steuerung.verbindenDialogInBenutzung = [&] { return verbindenAufruf.haeltVerbindung(); };
    // Autoread: the jobs from the store, the runner the main timer drives,
    // and the Configuration menu's job list.
    AutoreadAnbindung autoread(ctx, listen, steuerung, mdi, verbindenAufruf, anschlussUmfeld, &passwortAbfrage);
    autoread.laden();
    steuerung.autoread = &autoread;
    mdi.befehle.autoreadKonfigurieren = [&] { autoread.konfigurieren(); };
    steuerung.verbindenDialogEntladen = [&] { verbindenAufruf.entladen(); };
    auto anschlussDialog = [&](bool verbinden, QWidget *eltern) {
        frm_ConfigAnschluss dialog(ctx, verbinden, false, anschlussUmfeld, eltern);
        dialog.exec();
    };
    // No connection defined yet (first run): the configuration dialog comes
    // before the main window.
    startDialoge.anschlussDialog = [&] { anschlussDialog(false, nullptr); };
    if (startDialoge.anschlussDialogFaellig)
        startDialoge.zeigeAnschlussDialog();

    // Reports can always be printed: a PDF file is a destination beside the
    // installed printers.
    ctx.DruckerVorhanden = true;

    frm_WaitProgress fortschritt(ctx, &mdi);
    ctx.fortschritt = &fortschritt;

    // The bus library: one that failed to load, or one too old, is reported
    // before the main window shows.
    ctx.flags.LoggerFensterLaedt = false;
    if (!busAuswahl.fehler().isEmpty())
        ctx.ZeigeMeldung(busAuswahl.fehler(), mb::OkOnly | mb::Exclamation, produkt::Name);
    else if (ctx.bus && ctx.bus->GetVersionNumber() < 518)
        ctx.ZeigeMeldung(ctx.Text(701), mb::OkOnly | mb::Information | mb::Vordergrund, produkt::Name);

    // Function and diagram windows: the main window's two commands, and
    // diagrams that close with the logger window they show.
    KindFensterVerwaltung kindFenster(ctx, listen, steuerung, mdi, loggerFenster);
    mdi.befehle.neueFunktion = [&] { kindFenster.neueFunktion(); };
    mdi.befehle.neuesDiagramm = [&] { kindFenster.neuesDiagramm(); };
    loggerFenster.DiagrammeSchliessen = [&](int slot) { return kindFenster.diagrammeSchliessen(slot); };

    // The commands this program offers, then captions and tool tips.
    mdi.befehle.info = [&] {
        SoftInfoDaten d;
        d.busVersion = verbindung.BibliotheksVersion();
        d.letzteVerbindung = verbindung.LetzteVerbindung;
        d.verbindungsVersion = ranconn::VersionString();
        d.diagrammVersion = kindFenster.diagrammVersion();
        d.kurvenVersion = kindFenster.kurvenVersion();
        zeitzone.SommerzeitRegeln(uhr.jetzt());
        d.sommerzeitBeginn = zeitzone.SommerzeitBeginn;
        d.sommerzeitEnde = zeitzone.SommerzeitEnde;
        frm_SoftInfo box(ctx, d, &mdi);
        box.exec();
    };

    AufzeichnungsDialoge aufzeichnung(ctx, listen, loggerFenster, &mdi);
    mdi.befehle.loggerStarten = [&] { aufzeichnung.starten(); };
    mdi.befehle.loggerStoppen = [&] { aufzeichnung.stoppen(); };
    mdi.befehle.loggerLoeschen = [&] { aufzeichnung.loeschen(); };
    steuerung.aktionsDialogeEntladen = [&aufzeichnung, vorher = steuerung.aktionsDialogeEntladen] {
        if (vorher)
            vorher();
        aufzeichnung.entladen();
    };

    // Read: the read-out dialog over the live logger windows; new data go on
    // to the diagram and function windows through the distributor.
    DatenVerteiler datenVerteiler;
    datenVerteiler.fenster = [&] { return kindFenster.empfaenger(); };
    arbeit.Empfaenger = [&] { return QList<DatenEmpfaenger *>{&datenVerteiler}; };
    LoggerLesenAufruf lesenAufruf(ctx, listen, loggerFenster, steuerung, datenVerteiler, &mdi);
    mdi.befehle.loggerLesen = [&] { lesenAufruf.lesen(); };
    loggerFenster.LesenEinzeln = [&](int slot, int nr) { lesenAufruf.lesenEinzeln(slot, nr); };
    {
        auto vorher = steuerung.aktionsDialogeEntladen;
        steuerung.aktionsDialogeEntladen = [&lesenAufruf, vorher] {
            if (vorher)
                vorher();
            lesenAufruf.entladen();
        };
    }
    // Views: the workspace saved to a view file and restored, with the windows' placement.
    AnsichtAnbindung ansichten(ctx, listen, steuerung, mdi, loggerFenster, kindFenster);
    ansichten.Auslesen = [&] { lesenAufruf.lesen(); };
    mdi.befehle.ansichtOeffnen = [&] { ansichten.befehlOeffnen(); };
    mdi.befehle.ansichtSpeichern = [&] { ansichten.befehlSpeichern(); };
    mdi.befehle.anschlussKonfigurieren = [&] { anschlussDialog(false, &mdi); };
    mdi.befehle.loggerVerbinden = [&] { anschlussDialog(true, &mdi); };
    mdi.befehle.hilfe = [&] { hilfe::oeffnen(ctx); };
    // Logger / Close connection and a click on the connection panel: the live
    // logger windows close first (each asks about unsaved data; a Cancel
    // keeps the connection), then the port or the modem line.
    mdi.befehle.verbindungTrennen = [&] {
        const BesetztFlags &f = ctx.flags;
        if (!verbindung.AnschlussOffen || f.AuslesenAktiv || f.AutoreadLaeuft || f.LoggerFensterLaedt
            || f.AnsichtLaedt || f.AnsichtVerbindet || f.LeseDialogAktiv || f.VerbindenDialogAktiv)
            return;
        if (!fensterOeffner.liveFensterSchliessen())
            return;
        verbindung.SchliesseAnschluss();
        steuerung.PruefeAnschluss();
        steuerung.PruefeMenues();
    };
    mdi.befehle.sprache = [&] {
        frm_ConfigSprache dialog(ctx, &mdi);
        dialog.exec();
    };
    mdi.befehle.beimBeenden = [&] {
        einstellungen.SaveWindowSettings(hauptfensterlage::lesen(mdi));
        einstellungen.SaveDirectories();
        fortschritt.schliessen();
        if (ctx.bus)
            ctx.bus->SetAdditionalDelay(0);
        verbindung.SchliesseAnschluss();
        autoread.beenden();
        return true;
    };
    // Data files: open, recent files, save, save as and export.
    DateiAnbindung dateien(ctx, mdi, loggerFenster, steuerung);
    dateien.FunktionsFensterVorholen = [&](const QString &pfad) { return kindFenster.funktionsFensterVorholen(pfad); };
    dateien.FunktionsDateiOeffnen = [&](const QString &pfad) { kindFenster.funktionsDateiFensterOeffnen(pfad); };
    // The toolbar's Save saves the active function window too.
    mdi.befehle.speichern = [&, loggerSpeichern = mdi.befehle.speichern] {
        if (steuerung.aktiv.art == Hauptsteuerung::FensterArt::Funktion)
            kindFenster.speichern(steuerung.aktiv.index);
        else if (loggerSpeichern)
            loggerSpeichern();
    };
    // Print: the dialog for the active window or the window whose menu asked.
    DruckAnbindung druck(ctx, mdi, steuerung, loggerFenster, kindFenster);
    // Autoread prints a diagram per channel the same way, without a dialog.
    autoread.pipeline.drucker = [&](const LoggerModell &m, const QString &caption, const QString &datei,
                                    QString &grund) {
        return LoggerDiagrammeDrucken(ctx, druck.dienst(), m, caption, grund, datei);
    };
    mdi.BeschrifteHauptfenster();

    // Show the main window; the recent-file menus.
    if (maximiert)
        mdi.showMaximized();
    else
        mdi.show();
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    einstellungen.MenueAnmelden(&mdi);
    einstellungen.RefreshRecentFileMenus();
    steuerung.StartVerzoegerung = 10;
    steuerung.MDI_entladen = false;

    // Files named on the command line: a view restores the workspace first,
    // then the data files open.
    const auto dateienOeffnen = [&](const QStringList &liste) {
        QStringList daten;
        QString ansicht;
        for (const QString &pfad : liste) {
            if (befehlszeile::istAnsicht(pfad))
                ansicht = pfad;
            else
                daten << pfad;
        }
        if (!ansicht.isEmpty())
            ansichten.befehlLaden(ansicht);
        dateien.oeffnen(daten);
    };

    // A second start hands over its arguments: bring this window to the front.
    // Then the menus and the connection panels, and the main timer.
    QObject::connect(&instanz, &EinzigeInstanz::argumenteEmpfangen, &mdi, [&](const QStringList &liste) {
        if (mdi.isMinimized())
            mdi.showNormal();
        mdi.raise();
        mdi.activateWindow();
        dateienOeffnen(befehlszeile::datenDateien(liste));
    });
    steuerung.PruefeMenues();
    steuerung.PruefeAnschluss();
    mdi.starteTimer();
    dateienOeffnen(datenDateien);
    const int ergebnis = app.exec();
    einstellungen.MenueAbmelden(&mdi);
    return ergebnis;
}
