#pragma once
// A profile file of sections and keys ("[Section]" lines, "Key=Value" lines),
// as view files are written: sections and keys stay in the order they were
// first written, names are looked up without regard to letter case, values
// are plain text (no escaping, no quoting, no length limit) trimmed of the
// blanks around them, and integers read back with a default. Writing a key
// again replaces its value in place. Of two sections (or two keys in one
// section) with the same name the first counts, as with the system's
// profile functions; lines that are neither are ignored, as is a ";" comment.
//
//   ProfilDatei p;
//   p.schreiben("MDI", "Program", "Ostrani32bit");
//   p.speichern(pfad);                         // a temporary file renamed over the old one
//   ProfilDatei q;  q.laden(pfad);
//   q.ganzzahl("mdi", "loggerzahl", 0);
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>

class ProfilDatei
{
public:
    // A file larger than this is not read (a view holds a few kilobytes).
    static constexpr qint64 MaxGroesse = 8 * 1024 * 1024;

    // --- Reading
    // False when the file cannot be read or is too large (nothing is kept then).
    bool laden(const QString &pfad);
    // The text of a file (UTF-8; bytes that are no UTF-8 are read as Latin-1).
    void ausText(const QByteArray &bytes);

    bool hatSektion(const QString &sektion) const;
    bool hat(const QString &sektion, const QString &schluessel) const;
    // The value; `vorgabe` when the key is missing.
    QString wert(const QString &sektion, const QString &schluessel, const QString &vorgabe = QString()) const;
    // The value's leading integer (blanks, a sign, digits); `vorgabe` when the
    // key is missing or its value starts with no number. Numbers beyond the
    // range of int are cut to it.
    int ganzzahl(const QString &sektion, const QString &schluessel, int vorgabe) const;

    // --- Writing
    // A line break in a value becomes a blank: a value is one line.
    void schreiben(const QString &sektion, const QString &schluessel, const QString &wert);
    void schreiben(const QString &sektion, const QString &schluessel, qint64 wert)
    {
        schreiben(sektion, schluessel, QString::number(wert));
    }
    QByteArray text() const;
    // Writes the file through a temporary file beside it that is renamed over
    // the old one once complete; false (the old file intact) on failure.
    bool speichern(const QString &pfad, QString *fehler = nullptr) const;

    // The sections in their order and the keys of one, as written or read.
    QVector<QString> sektionen() const;
    QVector<QString> schluessel(const QString &sektion) const;

    // Parses an integer the way ganzzahl does; false when no number starts the text.
    static bool ganzzahlLesen(const QString &text, int &wert);

private:
    struct Eintrag
    {
        QString schluessel, wert;
    };
    struct Sektion
    {
        QString name;
        QVector<Eintrag> eintraege;
        QHash<QString, int> index;   // lower-case key -> first entry
    };
    const Eintrag *finde(const QString &sektion, const QString &schluessel) const;
    Sektion &sektionFuer(const QString &name);

    QVector<Sektion> m_sektionen;
    QHash<QString, int> m_index;     // lower-case name -> first section
};
