/*
 * Installs Qt's own translation catalogue for the program's language and keeps it, so that it can
 * be replaced later or taken out when the object goes.
 */
#include "app/ui/QtUebersetzung.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

QtUebersetzung::QtUebersetzung() = default;

QtUebersetzung::~QtUebersetzung()
{
    if (m_qt)
        QCoreApplication::removeTranslator(m_qt.get());
}

QString QtUebersetzung::sprachcode(int sprachbasis)
{
    switch (sprachbasis) {
    case 1000: return QStringLiteral("de");
    case 3000: return QStringLiteral("cs");
    case 5000: return QStringLiteral("fr");
    default: return QStringLiteral("en");
    }
}

QStringList QtUebersetzung::ordner()
{
    return {QLibraryInfo::path(QLibraryInfo::TranslationsPath),
            QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("translations"))};
}

bool QtUebersetzung::laden(int sprachbasis)
{
    // The old catalogue goes first, so a failed load leaves Qt in English rather than in the
    // previous language.
    if (m_qt) {
        QCoreApplication::removeTranslator(m_qt.get());
        m_qt.reset();
    }
    auto katalog = std::make_unique<QTranslator>();
    const QString name = QStringLiteral("qtbase_") + sprachcode(sprachbasis);
    // The first folder that holds the catalogue wins; Qt's own folder is searched before the one
    // beside the program.
    for (const QString &o : ordner()) {
        if (katalog->load(name, o)) {
            QCoreApplication::installTranslator(katalog.get());
            m_qt = std::move(katalog);
            return true;
        }
    }
    return false;
}
