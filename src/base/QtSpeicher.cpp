/*
 * Maps the settings-store interface onto QSettings, one cached instance per application name, with
 * section and key joined into one escaped QSettings path. Reads return a default when the key is
 * absent; each change first checks that the instance is writable and error-free and reports the
 * same access error otherwise. sichern syncs every instance created so far and reports whether any
 * failed.
 */
#include "base/QtSpeicher.h"

#include <QDir>
#include <QSettings>

const QString QtSpeicher::Organisation = QStringLiteral("Ostrani");

namespace {

// Section and key names are single names: a "/" or "\" in them would open
// another group, so both are escaped (with the escape character itself).
QString name(const QString &n)
{
    QString e = n;
    // The escape character is replaced first; otherwise the "%" introduced for a slash would be
    // escaped again, turning "a/b" into "a%252Fb".
    e.replace(QLatin1Char('%'), QLatin1String("%25"));
    e.replace(QLatin1Char('/'), QLatin1String("%2F"));
    e.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return e;
}

QString ohneEscape(const QString &n)
{
    QString e = n;
    e.replace(QLatin1String("%2F"), QLatin1String("/"));
    e.replace(QLatin1String("%5C"), QLatin1String("\\"));
    // Undone in reverse order: "%25" is restored last, so a stored "%252F" (a literal "%2F") comes
    // back as "%2F" and not as "/".
    e.replace(QLatin1String("%25"), QLatin1String("%"));
    return e;
}

QString pfad(const QString &abschnitt, const QString &schluessel)
{
    return name(abschnitt) + QLatin1Char('/') + name(schluessel);
}

SpeicherFehler zugriffsfehler()
{
    return {75, QStringLiteral("Path/File access error")};
}

} // namespace

QtSpeicher::QtSpeicher(QString ordner) : m_ordner(std::move(ordner)) {}

QtSpeicher::~QtSpeicher() = default;

QSettings &QtSpeicher::settings(const QString &app) const
{
    auto it = m_settings.find(app);
    // Created on first use and kept, so later calls for the same application share its pending
    // changes and its status.
    if (it == m_settings.end()) {
        std::shared_ptr<QSettings> s;
        // An empty folder selects the native store under the organisation name; otherwise the
        // escaped application name becomes an INI file in that folder.
        if (m_ordner.isEmpty())
            s = std::make_shared<QSettings>(QSettings::NativeFormat, QSettings::UserScope, Organisation, app);
        else
            s = std::make_shared<QSettings>(QDir(m_ordner).filePath(name(app) + QStringLiteral(".conf")),
                                            QSettings::IniFormat);
        it = m_settings.insert(app, s);
    }
    return **it;
}

bool QtSpeicher::vorhanden(const QString &app, const QString &abschnitt, const QString &schluessel) const
{
    return settings(app).contains(pfad(abschnitt, schluessel));
}

QString QtSpeicher::lesen(const QString &app, const QString &abschnitt, const QString &schluessel,
                          const QString &vorgabe) const
{
    // Only a missing key gives an invalid QVariant, so `vorgabe` is returned only then; a stored
    // empty text comes back empty.
    const QVariant v = settings(app).value(pfad(abschnitt, schluessel));
    if (!v.isValid())
        return vorgabe;
    // A list written by hand ("a, b" in an INI file) reads back as the text it was.
    if (v.metaType().id() == QMetaType::QStringList)
        return v.toStringList().join(QStringLiteral(", "));
    return v.toString();
}

QStringList QtSpeicher::schluessel(const QString &app, const QString &abschnitt) const
{
    QSettings &s = settings(app);
    // Keys are listed inside the escaped section group and unescaped afterwards, so they can be
    // passed straight back to lesen.
    s.beginGroup(name(abschnitt));
    QStringList l = s.childKeys();
    s.endGroup();
    for (QString &k : l)
        k = ohneEscape(k);
    return l;
}

SpeicherFehler QtSpeicher::sichern()
{
    SpeicherFehler fehler;
    // Every instance is synced even after one has failed; the first failure sets the error, later
    // ones leave it as it is.
    for (const auto &s : std::as_const(m_settings)) {
        s->sync();
        if (s->status() != QSettings::NoError && !fehler)
            fehler = zugriffsfehler();
    }
    return fehler;
}

SpeicherFehler QtSpeicher::schreiben(const QString &app, const QString &abschnitt, const QString &schluessel,
                                     const QString &wert)
{
    QSettings &s = settings(app);
    // A store that cannot be written, or is already in error, refuses before setValue, so a
    // refused write leaves no pending value behind.
    if (!s.isWritable() || s.status() != QSettings::NoError)
        return zugriffsfehler();
    s.setValue(pfad(abschnitt, schluessel), wert);
    return {};
}

SpeicherFehler QtSpeicher::loescheSchluessel(const QString &app, const QString &abschnitt, const QString &schluessel)
{
    QSettings &s = settings(app);
    if (!s.isWritable() || s.status() != QSettings::NoError)
        return zugriffsfehler();
    s.remove(pfad(abschnitt, schluessel));
    return {};
}

SpeicherFehler QtSpeicher::loescheAbschnitt(const QString &app, const QString &abschnitt)
{
    QSettings &s = settings(app);
    if (!s.isWritable() || s.status() != QSettings::NoError)
        return zugriffsfehler();
    // Removing the section's group removes every key under it.
    s.remove(name(abschnitt));
    return {};
}
