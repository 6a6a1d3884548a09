/*
 * Maps each DateiFehler kind to its classic error number and to a description text from the
 * context. nummer returns 0 for Keiner, UnbekanntesFormat and UngueltigeDaten, through the default
 * branch. For those, FehlerText shows the description without the "Error n:" prefix. ZuVieleSerien
 * is the only kind whose text is filled with values, the limit and the series count.
 */
#include "files/DateiFehler.h"

#include "base/Kontext.h"

namespace {
// Text numbers of the descriptions.
constexpr int TextDateiende = 521, TextFormat = 522, TextSpeicher = 523, TextZugriff = 524,
              TextBerechtigung = 525, TextSchreiben = 526, TextZuVieleSerien = 527, TextZuGross = 528;
constexpr int TextNichtGefunden = 719, TextUnbekannt = 724, TextUngueltig = 791, TextKeineDatei = 662;
} // namespace

int DateiFehler::nummer() const
{
    switch (art) {
    case NichtGefunden: return 53;
    case KeinZugriff: return 75;
    // KeineDatei shares 75 with KeinZugriff, but it has its own description.
    case KeineDatei: return 75;
    case KeineBerechtigung: return 70;
    case Dateiende: return 62;
    case UngueltigesFormat: return 321;
    case KeinSpeicher: return 7;
    case Schreibfehler: return 57;
    case ZuVieleSerien: return 9;
    case ZuGross: return 6;
    default: return 0;
    }
}

QString FehlerBeschreibung(const Kontext &ctx, const DateiFehler &f)
{
    switch (f.art) {
    case DateiFehler::Keiner: return QString();
    case DateiFehler::NichtGefunden: return ctx.Text(TextNichtGefunden);
    case DateiFehler::KeinZugriff: return ctx.Text(TextZugriff);
    case DateiFehler::KeineDatei: return ctx.Text(TextKeineDatei);
    case DateiFehler::KeineBerechtigung: return ctx.Text(TextBerechtigung);
    case DateiFehler::Dateiende: return ctx.Text(TextDateiende);
    case DateiFehler::UngueltigesFormat: return ctx.Text(TextFormat);
    case DateiFehler::KeinSpeicher: return ctx.Text(TextSpeicher);
    case DateiFehler::Schreibfehler: return ctx.Text(TextSchreiben);
    case DateiFehler::UnbekanntesFormat: return ctx.Text(TextUnbekannt);
    case DateiFehler::UngueltigeDaten: return ctx.Text(TextUngueltig);
    case DateiFehler::ZuVieleSerien:
        // The first arg fills the lowest-numbered placeholder with grenze, and the second fills
        // the next one with serien.
        return ctx.Text(TextZuVieleSerien).arg(f.grenze).arg(f.serien);
    case DateiFehler::ZuGross: return ctx.Text(TextZuGross);
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QString FehlerText(const Kontext &ctx, const DateiFehler &f)
{
    const int n = f.nummer();
    if (n == 0)
        return FehlerBeschreibung(ctx, f);
    // For example, Dateiende gives the context's error word, then "62: ", then its description.
    return ctx.FehlerWort() + QString::number(n) + QStringLiteral(": ") + FehlerBeschreibung(ctx, f);
}
