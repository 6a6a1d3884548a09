#pragma once
// The one bus connection of the program: a serial port with a level converter
// or bus master, or a modem line to a remote converter. Opens and closes it,
// keeps its state for the status bar, wraps every command transfer in the
// retry rule of modem lines and turns the library's codes into texts.
#include "zeit/Datum.h"
#include "base/Fortschritt.h"
#include "base/Uhr.h"
#include "bus/VerbindungsAnzeige.h"

#include <QString>
#include <cstdint>
#include <functional>

struct Kontext;
class BusBibliothek;
class KommunikationsLog;
class PasswortAbfrage;

class BusVerbindung
{
public:
    // Results of our own (outside the library's codes).
    static constexpr int16_t KeineBibliothek = -1000;     // no bus library loaded
    static constexpr int16_t RufnummerUngueltig = -1001;  // the number holds characters a modem cannot dial

    explicit BusVerbindung(Kontext &ctx);

    // Collaborators, all optional.
    void setzeAnzeige(VerbindungsAnzeige *anzeige) { m_anzeige = anzeige; }
    void setzePasswortAbfrage(PasswortAbfrage *abfrage) { m_passwort = abfrage; }
    void setzeLog(KommunikationsLog *log) { m_log = log; }
    std::function<void()> PruefeMenues;

    // Connection state.
    bool AnschlussOffen = false;
    bool FernverbindungOffen = false;
    QString AnschlussText;
    QString VerbindungsName;
    Datum VerbindungsBeginn = 0;
    bool AutoTrennen = false;
    int32_t AutoTrennenSekunden = 0;
    QString LetzteVerbindung;
    QString ModemInitString;
    int32_t Blockgroesse = 0;
    int32_t RestWerte = 0;

    // Port and converter kind of the open connection (0 when closed).
    int16_t Port() const { return m_port; }
    int16_t Konverter() const { return m_konverter; }

    // Opens a local serial connection. Returns 0 at once when the same port
    // and converter are already open locally; another port, or a modem line,
    // while one is open is refused with -2. With meldungen false no message
    // box is shown.
    int16_t OeffneAnschluss(int16_t port, int16_t konverter, bool meldungen = true);

    // Dials a remote converter. nummer becomes "ATDT" + number. A converter
    // that wants a password gets the saved one when `passwortGespeichert` and
    // the password query gives it out; otherwise the query asks for one.
    int16_t OeffneFernverbindung(int16_t port, int16_t konverter, QString &nummer, const QString &name,
                                 bool autoTrennen, int32_t minuten, bool meldungen, bool passwortGespeichert);

    // Ends the use of the connection. A modem line that is still up is kept
    // when the user answers No; a silent call hangs up without asking.
    void BeendeNutzung(bool still = false);
    // Closes unconditionally.
    void SchliesseAnschluss();

    // One command to one bus address; on a modem line up to three attempts.
    // wert points at the value (or at the block of command 224, 239).
    int16_t Uebertragen(int16_t adresse, int16_t befehl, int16_t &status, double *wert, int32_t &nummer);
    int16_t Uebertragen(int16_t adresse, int16_t befehl, int16_t &status, double &wert, int32_t &nummer)
    {
        return Uebertragen(adresse, befehl, status, &wert, nummer);
    }
    // A string command (1 reads a designation, 2 writes text).
    int16_t UebertragenString(int16_t adresse, int16_t befehl, int16_t &status, QString &text, int32_t &nummer);

    QString BusFehlerText(int code) const;
    // The text of the highest set status bit; fehler: a measuring or system
    // error bit is set; batterie: battery low (bit 15).
    QString StatusText(int16_t status, bool &fehler, bool &batterie) const;
    QString TextEinheit(int32_t code) const;
    QString TextMessart(int32_t code) const;
    QString TypText(int32_t id) const;
    // Text of a stored measuring-error value (16352 and above).
    QString FehlerwertText(double wert) const;
    QString BibliotheksVersion() const;
    // Estimated read-out time for n values, as a duration text ("-" for n <= 0).
    QString Restzeit(int32_t n) const;
    int32_t RestzeitSekunden(int32_t n) const;

    // True when every character of a phone number can be dialled.
    static bool RufnummerZulaessig(const QString &nummer);

private:
    template<typename F> QString bibliotheksText(F &&f) const;
    void meldung(bool erlaubt, const QString &text, int stil, const QString &titel);
    void warteZeiger(bool an);
    Fortschritt &fortschritt();
    const Uhr &uhr() const;
    QString zeitstempel() const;
    void protokolliereWiederholung(int16_t adresse, const QString &befehl, int versuche, int16_t erstes,
                                   int16_t letztes) const;
    QString ausPuffer(const char *puffer) const;
    void weckeKonverter();
    int16_t waehle(int16_t port, int16_t konverter, const QString &waehlText, const QString &name, bool autoTrennen,
                   int32_t minuten, bool meldungen, bool passwortGespeichert, int &schritt);
    int16_t sendeGespeichertesPasswort(const QString &gespeichert);

    Kontext &m_ctx;
    VerbindungsAnzeige *m_anzeige = nullptr;
    PasswortAbfrage *m_passwort = nullptr;
    KommunikationsLog *m_log = nullptr;
    KeinFortschritt m_keinFortschritt;
    SystemUhr m_systemUhr;
    int16_t m_port = 0;
    int16_t m_konverter = 0;
    QString m_waehlText;   // dial string of the open modem line
};
