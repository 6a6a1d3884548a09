#include "autoread/AutoreadSperre.h"

#include <QCryptographicHash>
#include <QDir>
#include <QStandardPaths>

namespace autoreadsperre {

QString standardOrdner()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
        .filePath(QStringLiteral("Ostrani"));
}

std::unique_ptr<QLockFile> versuchen(const QString &ordner, const QString &auftrag)
{
    if (!QDir().mkpath(ordner))
        return nullptr;
    // The name may hold anything a file name cannot: the lock is named by its hash.
    const QByteArray kennung =
        QCryptographicHash::hash(auftrag.toUtf8(), QCryptographicHash::Sha1).toHex().left(16);
    auto sperre = std::make_unique<QLockFile>(
        QDir(ordner).filePath(QStringLiteral("autoread-") + QString::fromLatin1(kennung) + QStringLiteral(".lock")));
    // Only a lock whose process has ended counts as stale; a run may take hours.
    sperre->setStaleLockTime(0);
    if (!sperre->tryLock(0))
        return nullptr;
    return sperre;
}

} // namespace autoreadsperre
