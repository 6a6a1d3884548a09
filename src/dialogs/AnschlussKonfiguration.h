#pragma once
// The rules of the connection configuration dialog (frm_ConfigAnschluss)
// without its widgets: its three uses, OK and Cancel, what happens when it
// opens for connecting, and the recent loggers that follow a renamed or
// deleted connection. Choosing a connection opens it and hands over to the
// connect dialog, which the program reaches through Umfeld.
#include <QString>

#include <cstdint>
#include <functional>
#include <initializer_list>

class Anschlussliste;
struct Kontext;

class AnschlussKonfiguration
{
public:
    enum class Verwendung {
        Konfigurieren,   // edit the list
        Verbinden,       // choose a connection and connect
        Autoread,        // choose a connection (and its loggers) for an Autoread job
    };

    // What the dialog reaches beyond the connection list; every hook may be
    // left empty.
    struct Umfeld {
        // The connect dialog, modal, for the named connection (fuerAutoread:
        // choosing loggers for an Autoread job).
        std::function<void(const QString &anschlussName, bool fuerAutoread)> verbindenDialog;
        // Whether a logger window shows a live logger.
        std::function<bool()> liveLoggerOffen;
        std::function<void()> pruefeAnschluss;
        std::function<void()> pruefeMenues;
        // Opens a logger window with this title for the logger at this address.
        std::function<void(const QString &titel, int16_t adresse)> loggerFensterOeffnen;
    };

    AnschlussKonfiguration(Kontext &ctx, Anschlussliste &liste, Verwendung verwendung, Umfeld umfeld = {});

    Verwendung verwendung() const { return m_verwendung; }
    // Caption and OK text (text numbers), whether Cancel is offered and the
    // list shows its add, edit and delete buttons.
    int Titel() const;
    int OkText() const;
    bool AbbrechenSichtbar() const;
    bool EditButtons() const;
    // OK needs a connection in the list.
    bool OkAktiv() const;

    enum class Aktivierung {
        Warten,            // the user chooses
        SofortOk,          // exactly one connection: act as if OK was pressed
        SchonInBenutzung,  // a connection is in use: the dialog hides, InBenutzungAnbieten, and goes
    };
    // When the dialog opens for connecting (not for Autoread).
    Aktivierung Aktivieren() const;
    // The connection in use is offered again (the connect dialog; for the USB
    // converter a beep); no second one is opened.
    void InBenutzungAnbieten();

    // OK; the host hides the dialog before and unloads it after. False when
    // an unexpected failure (shown) ended it.
    bool Ok();
    void Abbrechen();

    // The list's events: the recent loggers of a connection follow its name.
    void Umbenannt(const QString &alt, const QString &neu);
    void Geloescht(const QString &name);

    // Results of a choice.
    QString AutoreadAnschluss;       // the connection chosen for an Autoread job
    int16_t KonverterArt = 0;        // the converter kind of the connection opened
    int16_t OeffnenErgebnis = 0;     // result of opening it

    // A message of the connect checks: its first line, "Please check:" and
    // the lines that follow, each ending with a line break.
    static QString PruefMeldung(const Kontext &ctx, const QString &erste, std::initializer_list<int> zeilen);
    // Eight hexadecimal digits, a blank and the logger type.
    static QString LoggerTitel(int32_t id, const QString &typ);

private:
    void oeffnen();
    void usbLogger();
    void hook(const std::function<void()> &f) const
    {
        if (f)
            f();
    }

    Kontext &m_ctx;
    Anschlussliste &m_liste;
    Verwendung m_verwendung;
    Umfeld m_umfeld;
};
