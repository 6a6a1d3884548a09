/*
 * Finds and opens the user guide. ordner lists candidate folders in a fixed order, startseite
 * returns the first guide/index.md that is a regular file, and oeffnen passes that page to the
 * desktop. If either step fails, oeffnen shows a message and returns false.
 */
#include "app/ui/Hilfe.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace hilfe {

namespace {
// Numbers of the two message texts looked up through ctx.Text; each takes one argument, a folder
// or a page path.
constexpr int TextKeineAnleitung = 197, TextKeinBetrachter = 198;

QString eigenerQuellOrdner()
{
#ifdef OSTRANI_QUELLORDNER
    // Only a build that defines OSTRANI_QUELLORDNER knows its source tree. Without it the result
    // is empty, and ordner never adds a source folder.
    return QStringLiteral(OSTRANI_QUELLORDNER "/docs");
#else
    return {};
#endif
}
} // namespace

QStringList ordner(const QString &programmOrdner, const QString &quellOrdner)
{
    const QDir p(programmOrdner);
    // For a program in /opt/x/bin, this gives /opt/x/share/doc/ostrani, then /opt/x/bin/doc.
    QStringList liste{QDir::cleanPath(p.filePath(QStringLiteral("../share/doc/ostrani"))),
                      QDir::cleanPath(p.filePath(QStringLiteral("doc")))};
    // The source folder is added last, and only when it is non-empty and a CMakeCache.txt sits one
    // folder above the program.
    if (!quellOrdner.isEmpty() && QFileInfo::exists(p.filePath(QStringLiteral("../CMakeCache.txt"))))
        liste << QDir::cleanPath(quellOrdner);
    return liste;
}

QString startseite(const QString &programmOrdner, const QString &quellOrdner)
{
    for (const QString &o : ordner(programmOrdner, quellOrdner)) {
        const QFileInfo f(QDir(o).filePath(QStringLiteral("guide/index.md")));
        if (f.isFile())
            return f.absoluteFilePath();
    }
    return {};
}

bool oeffnen(Kontext &ctx)
{
    return oeffnen(ctx, QCoreApplication::applicationDirPath(), eigenerQuellOrdner());
}

bool oeffnen(Kontext &ctx, const QString &programm, const QString &quellOrdner)
{
    const QString seite = startseite(programm, quellOrdner);
    if (seite.isEmpty()) {
        // The message names the first folder, the installed one, plus /guide. ordner always
        // returns at least two entries, so first() is never taken on an empty list.
        const QString wo = QDir::toNativeSeparators(ordner(programm).first() + QStringLiteral("/guide"));
        ctx.ZeigeMeldung(ctx.Text(TextKeineAnleitung).arg(wo), mb::OkOnly | mb::Exclamation, produkt::Name);
        return false;
    }
    // openUrl returns false when the desktop cannot show the file; the second message then names
    // the page.
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(seite)))
        return true;
    ctx.ZeigeMeldung(ctx.Text(TextKeinBetrachter).arg(QDir::toNativeSeparators(seite)), mb::OkOnly | mb::Exclamation,
                     produkt::Name);
    return false;
}

} // namespace hilfe
