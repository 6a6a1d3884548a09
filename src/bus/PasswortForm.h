#pragma once
// The saved form of a modem password in the connection record: character i
// (from 0) is stored as (c XOR K) - i, c being the password byte in the ANSI
// code page and K a one-byte key. Codes wrap within 0..255 so that every
// password survives the round trip. Empty and "0" mean "nothing saved".
#include <QByteArray>
#include <QString>

class EinstellungsSpeicher;
struct Kontext;

namespace passwort {

// The key the program has always used; kept in the settings ("Ostrani",
// "Connection", "PasswordKey") so an installation can change it.
inline constexpr quint8 StandardSchluessel = 0xA7;

quint8 Schluessel(const EinstellungsSpeicher *speicher);

bool IstGespeichert(const QString &gespeichert);
// Scrambled form of the password bytes.
QString Verschluesseln(const QByteArray &klartext, quint8 schluessel);
// Password bytes of a scrambled form (empty for "" and "0"), at most 255.
QByteArray Entschluesseln(const QString &gespeichert, quint8 schluessel);

// The plain password of a form an older version saved in a connection record:
// its bytes in the code page of the interface language (`sprachbasis`). The
// connection list and ostrani-cli read it so when they move it into the
// credential store.
QString AltKlartext(const QString &gespeichert, const EinstellungsSpeicher *speicher, int sprachbasis);

// What the user is told when connection `name` has a saved password that the
// credential store does not give out: no store answers (`keinSpeicher`), or
// the store holds none under the name.
QString NichtLesbarText(const Kontext &ctx, bool keinSpeicher, const QString &name);

} // namespace passwort
