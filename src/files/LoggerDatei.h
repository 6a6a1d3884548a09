#pragma once
// The data-file methods of a logger window, over its logger record: loading
// a file into the record (DateiLaden with the FILE_Set* take-over) and
// writing the record as a data file (FILE_DateiSpeichern). Messages and
// progress go through the context; what only the window can do (mark its
// slot saved, refresh its menus) it hands in as callbacks.
//
//   LoggerDatei datei(ctx, modell);
//   modell.Filename = pfad;
//   if (datei.DateiLaden()) { window shows everything (FILE_ZeigeDaten) }
//   int fehler = datei.FILE_DateiSpeichern(pfad, true);
#include "files/DateiBeschreibung.h"
#include "logger/LoggerModell.h"

#include <QString>

#include <functional>

struct Kontext;

class LoggerDatei
{
public:
    LoggerDatei(Kontext &ctx, LoggerModell &modell);

    // After a successful save: the window marks its slot as saved and checks its menus.
    std::function<void()> gespeichert;

    // Reads the file named by Filename into the record: the older reader for
    // a name ending in ".lxf" (any case), else the current one. False without
    // a message when the file no longer exists; false after a message when it
    // cannot be read, the record then unchanged.
    bool DateiLaden();

    // Writes the record as a current-format file (replacing the file whole).
    // 0 or the error number; with meldungBeiFehler a failure is shown.
    int FILE_DateiSpeichern(const QString &dateiname, bool meldungBeiFehler);

    // The take-over of a staging area, in the order the reading calls them.
    void DatenUebernehmen(const DateiBereitstellung &b);
    void FILE_SetDaten(DateiBereitstellung &b);        // moves the values into the record
    void FILE_DatenRedimensionieren();
    void FILE_SetKanal(const DateiBereitstellung &b, int i);   // i 0-based
    void FILE_SetAlarm(const DateiBereitstellung &b, int i);
    // All of the above, then comment and name.
    void Uebernehmen(DateiBereitstellung &b);

    // What a file of this record holds besides the values.
    static DateiBeschreibung Beschreibung(const LoggerModell &m);

private:
    Kontext &m_ctx;
    LoggerModell &m;
};
