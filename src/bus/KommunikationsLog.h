#pragma once
// The communication log: one diagnostic line per transfer that needed
// retries, per modem line that came up and per modem line closed. It goes to a
// text file in the user's data folder; the file is kept small by moving it to
// "<name>.1" when it grows past a limit. Passwords never reach it: callers
// log only addresses, commands, results, dial and init strings.
#include <QString>

class KommunikationsLog
{
public:
    // An empty path logs nothing.
    explicit KommunikationsLog(QString pfad, qint64 grenzeBytes = 1 << 20);

    // <user data folder>/Kommunikation.log
    static QString standardPfad();

    const QString &pfad() const { return m_pfad; }
    // Appends the text as it stands (UTF-8); failures are ignored.
    void schreiben(const QString &text);
    // Appends the text and a line break.
    void zeile(const QString &text) { schreiben(text + QLatin1Char('\n')); }

private:
    QString m_pfad;
    qint64 m_grenze;
};
