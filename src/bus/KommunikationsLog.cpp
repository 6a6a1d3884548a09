/*
 * Appends diagnostic text to one log file, keeping a single older copy once the file outgrows its
 * limit.
 */
#include "bus/KommunikationsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

KommunikationsLog::KommunikationsLog(QString pfad, qint64 grenzeBytes)
    : m_pfad(std::move(pfad)), m_grenze(grenzeBytes)
{
}

QString KommunikationsLog::standardPfad()
{
    const QString ordner = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    if (ordner.isEmpty())
        return QString();
    return QDir(ordner).filePath(QStringLiteral("Kommunikation.log"));
}

void KommunikationsLog::schreiben(const QString &text)
{
    if (m_pfad.isEmpty())
        return;
    const QFileInfo info(m_pfad);
    // Any older copy is removed first, since QFile::rename does not overwrite an existing file.
    if (info.exists() && info.size() > m_grenze) {
        const QString alt = m_pfad + QStringLiteral(".1");
        QFile::remove(alt);
        QFile::rename(m_pfad, alt);
    }
    // Creates the folder on the first write.
    QDir().mkpath(info.absolutePath());
    QFile datei(m_pfad);
    if (datei.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text))
        datei.write(text.toUtf8());
}
