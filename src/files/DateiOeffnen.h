#pragma once
// Opening data files: the open command with its dialog, opening one path (also
// from the recent-files menu, the command line, a second instance or a view)
// and recognising a file's kind with the messages that go with it.
#include <QString>

struct Kontext;
class DateiDialog;

// What opening needs of the windows. The main window implements it.
class DateiFensterFabrik
{
public:
    virtual ~DateiFensterFabrik() = default;
    // The open logger (function) window whose caption is `pfad` comes to the
    // front; false when there is none.
    virtual bool loggerFensterVorholen(const QString &pfad) = 0;
    virtual bool funktionsFensterVorholen(const QString &pfad) = 0;
    // A new file window (logger: address 256, Filename and caption the path)
    // that loads the file; a window whose loading failed is unloaded again.
    virtual void loggerDateiFensterOeffnen(const QString &pfad) = 0;
    virtual void funktionsDateiFensterOeffnen(const QString &pfad) = 0;
};

class DateiOeffner
{
public:
    DateiOeffner(Kontext &ctx, DateiFensterFabrik &fabrik, DateiDialog &dialog);

    // Kinds of DateiArt.
    enum Art { Unbekannt = 0, Alt = 1, LoggerDaten = 2, FunktionsDaten = 3 };
    // The kind of a file; an unknown one shows text 724, an unreadable one
    // the error, and both give Unbekannt.
    int DateiArt(const QString &pfad);

    // The open command: the dialog (several files), then each file in turn.
    void DateiOeffnenDialog();
    // -1 when the file does not exist (it leaves the recent files), else 0.
    int DateiOeffnen(const QString &pfad);

private:
    Kontext &m_ctx;
    DateiFensterFabrik &m_fabrik;
    DateiDialog &m_dialog;
};
