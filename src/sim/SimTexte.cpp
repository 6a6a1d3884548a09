#include "sim/SimTexte.h"

#include "sim/SimAnsi.h"
#include "texts/TextTabelle.h"

#include <cstdlib>

extern const char kovinet_sim_texte[];

namespace sim::texte {

namespace {
const TextTabelle &tabelle()
{
    static const TextTabelle t(kovinet_sim_texte);
    return t;
}

// Row blocks of the table.
constexpr int Einheiten = 0, Messarten = 256, Statusbits = 520, Ergebnisse = 540, Fehlerwerte = 650;
constexpr int Unbekannt = 800, Statusbit = 801;
// Moves the language window of the error values (see text()).
constexpr int64_t FehlerwertVerschiebung = 1248;

struct Sprache
{
    int basis;
    bool cp1250;
};

// Splits `index` into the language and the code it carries.
Sprache zerlege(int64_t index, int64_t *code)
{
    const int64_t stufe = (index + 2048) >= 0 ? (index + 2048) / 4096 : -1;
    Sprache s{2000, false};
    int64_t versatz = 4096;
    switch (stufe) {
    case 0: s = {1000, false}; versatz = 0; break;
    case 1: s = {2000, false}; versatz = 4096; break;
    case 2: s = {3000, true}; versatz = 8192; break;
    case 4: s = {5000, false}; versatz = 16384; break;
    default: versatz = stufe > 0 ? stufe * 4096 : 0; break;
    }
    *code = index - versatz;
    return s;
}

QByteArray zeile(const Sprache &s, int nummer, const QString &anhang = QString())
{
    QString t = tabelle().text(s.basis + nummer);
    if (t.isEmpty())
        return {};
    return zuAnsi(t + anhang, s.cp1250);
}
} // namespace

QByteArray text(Art art, int32_t index)
{
    int64_t code = 0;
    int64_t i = index;
    // Error values: 100000000 + k, with k = stored value - 16352. The host
    // writes every stored value above 13056 as such a text, so k runs from
    // -3295 on; the language window is moved to hold -3296 .. 799 whole.
    int64_t verschiebung = 0;
    if (art == Art::Fehlerwert) {
        if (i >= 50000000)
            i -= 100000000;
        verschiebung = FehlerwertVerschiebung;
    }
    const Sprache s = zerlege(i + verschiebung, &code);
    code -= verschiebung;
    switch (art) {
    case Art::Einheit:
        return code >= 0 && code <= 255 ? zeile(s, Einheiten + int(code)) : QByteArray();
    case Art::Messart:
        return code >= 0 && code <= 255 ? zeile(s, Messarten + int(code)) : QByteArray();
    case Art::Statusbit:
        if (code < 0 || code > 15)
            return {};
        return zeile(s, Statusbits + int(code));
    case Art::Ergebnis: {
        QByteArray t;
        if (code <= 0 && code > -100)
            t = zeile(s, Ergebnisse + int(-code));
        return t.isEmpty() ? zeile(s, Unbekannt, QStringLiteral(" (%1)").arg(code)) : t;
    }
    case Art::Fehlerwert: {
        QByteArray t;
        if (code >= 0 && code < 100)
            t = zeile(s, Fehlerwerte + int(code));
        return t.isEmpty() ? zeile(s, Fehlerwerte, QStringLiteral(" (%1)").arg(code)) : t;
    }
    }
    return {};
}

QByteArray typ(uint32_t id)
{
    // The first three digits name the family: 0x012..... reads as 12.
    const uint32_t d = id >> 20;
    const int familie = int(((d >> 8) & 0xF) * 100 + ((d >> 4) & 0xF) * 10 + (d & 0xF));
    QString t = tabelle().text(familie);
    if (t.isEmpty())
        t = tabelle().text((d & 0xF) == 2 ? 900 : 901);
    return zuAnsi(t, false);
}

} // namespace sim::texte
