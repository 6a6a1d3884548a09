/*
 * Scrambles and unscrambles modem passwords for connection records with a one-byte key from the
 * settings, and decodes old saved forms into text in the code page of the interface language.
 */
#include "bus/PasswortForm.h"

#include "base/EinstellungsSpeicher.h"
#include "base/Kontext.h"
#include "texts/Ansi.h"

namespace passwort {

quint8 Schluessel(const EinstellungsSpeicher *speicher)
{
    if (!speicher)
        return StandardSchluessel;
    bool ok = false;
    const int k = speicher->lesen(QStringLiteral("Ostrani"), QStringLiteral("Connection"),
                                  QStringLiteral("PasswordKey"))
                      .trimmed()
                      .toInt(&ok);
    // A missing store, a value that is not a number, or one outside 0..255 all fall back to the
    // standard key.
    return ok && k >= 0 && k <= 255 ? static_cast<quint8>(k) : StandardSchluessel;
}

bool IstGespeichert(const QString &gespeichert)
{
    return !gespeichert.isEmpty() && gespeichert != QLatin1String("0");
}

QString Verschluesseln(const QByteArray &klartext, quint8 schluessel)
{
    QString aus;
    const qsizetype n = qMin<qsizetype>(klartext.size(), 255);
    aus.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        const int c = static_cast<unsigned char>(klartext.at(i));
        // Example with key 0x10: byte 0x41 at i = 2 gives 0x51 - 2 = 0x4F; at i = 3 an XOR result
        // of 0x01 wraps to 0xFE.
        aus.append(QChar(static_cast<char16_t>(((c ^ schluessel) - static_cast<int>(i)) & 0xFF)));
    }
    return aus;
}

QByteArray Entschluesseln(const QString &gespeichert, quint8 schluessel)
{
    QByteArray aus;
    if (!IstGespeichert(gespeichert))
        return aus;
    const qsizetype n = qMin<qsizetype>(gespeichert.size(), 255);
    aus.reserve(n);
    for (qsizetype i = 0; i < n; ++i) {
        // Only the low byte of each stored character counts; adding i back and XOR with the key
        // undoes the scramble: 0x4F + 2 = 0x51, XOR 0x10 gives 0x41.
        const int code = gespeichert.at(i).unicode() & 0xFF;
        aus.append(static_cast<char>(((code + static_cast<int>(i)) & 0xFF) ^ schluessel));
    }
    return aus;
}

QString AltKlartext(const QString &gespeichert, const EinstellungsSpeicher *speicher, int sprachbasis)
{
    QByteArray bytes = Entschluesseln(gespeichert, Schluessel(speicher));
    const QString klar = ansi::dekodieren(bytes, ansi::fuerSprache(sprachbasis));
    // The plain bytes are overwritten with zeros once the text has been decoded from them.
    bytes.fill('\0');
    return klar;
}

QString NichtLesbarText(const Kontext &ctx, bool keinSpeicher, const QString &name)
{
    constexpr int TextKeinSpeicher = 593, TextNichtImSpeicher = 594;
    return ctx.Text(keinSpeicher ? TextKeinSpeicher : TextNichtImSpeicher).arg(name);
}

} // namespace passwort
