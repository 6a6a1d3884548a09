#pragma once
// A password that an older version kept in a connection record: its PWC
// field holds the scrambled password itself. The record keeps no password
// any more; the credential store does, under the connection's name, and the
// field holds only a marker. This header says how such a field moves, once,
// when the connection list is read. It is header-only so that every reader
// of the list applies the same rule: the library's own list, and ostrani-cli,
// which reads the store without the library's widgets.
#include <QString>

#include <functional>

namespace ranconn {

// The marker of a password saved in the credential store. It holds a
// character that the scrambled form of older versions cannot (their
// characters are all below U+0100), so the two are never mixed up.
inline QString PasswortMarke()
{
    return QStringLiteral("\u2713");
}

// True for a field that holds a password of an older version (neither empty,
// "0" nor the marker).
inline bool IstAltesPasswort(const QString &pwc)
{
    return !pwc.isEmpty() && pwc != QLatin1String("0") && pwc != PasswortMarke();
}

// The field's new value for a password of an older version, read as
// `klartext`: the marker once `inDenTresor(name, klartext)` has taken it;
// empty when it could not be read or no credential store took it. It is
// dropped then: it must not stay in the settings, and dialling asks for it
// (a run without a person says that it is missing).
inline QString AltesPasswortUebernehmen(const QString &name, const QString &klartext,
                                        const std::function<bool(const QString &, const QString &)> &inDenTresor)
{
    if (klartext.isEmpty() || name.isEmpty() || !inDenTresor || !inDenTresor(name, klartext))
        return QString();
    return PasswortMarke();
}

} // namespace ranconn
