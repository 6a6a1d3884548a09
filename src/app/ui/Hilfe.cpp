#include "app/ui/Hilfe.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace hilfe {

QStringList ordner(const QString &programmOrdner)
{
    const QDir p(programmOrdner);
    return {QDir::cleanPath(p.filePath(QStringLiteral("../share/doc/ostrani"))),
            QDir::cleanPath(p.filePath(QStringLiteral("doc")))};
}

QString startseite(const QString &programmOrdner)
{
    const QStringList seiten{QStringLiteral("guide/index.md"), QStringLiteral("README.md")};
    for (const QString &o : ordner(programmOrdner))
        for (const QString &s : seiten) {
            const QFileInfo f(QDir(o).filePath(s));
            if (f.isFile())
                return f.absoluteFilePath();
        }
    return {};
}

bool oeffnen()
{
    const QString seite = startseite(QCoreApplication::applicationDirPath());
    return !seite.isEmpty() && QDesktopServices::openUrl(QUrl::fromLocalFile(seite));
}

} // namespace hilfe
