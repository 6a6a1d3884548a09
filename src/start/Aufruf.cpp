/*
 * Splits a command line into option values and plain arguments in one pass from the left.
 * istOption decides what is an option, optionsName cuts off an inline "=value", and finde looks
 * the name up among the rows the given verbs take. lesen keeps the first fault and reads on.
 * verbStelle makes the same walk with every verb allowed, to find where the verb stands.
 */
#include "start/Aufruf.h"

namespace {

using optionen::Option;

// The part of an option before "=value".
QString optionsName(const QString &a)
{
    // Only a long option is split, and only at an '=' after the first character: "--port=3" gives
    // "--port", while "-o=x" stays whole and so is found as no option.
    const qsizetype gleich = a.indexOf(QLatin1Char('='));
    return a.startsWith(QLatin1String("--")) && gleich > 0 ? a.left(gleich) : a;
}

// "-" alone, "-" followed by a digit, and any name ending in ".lx1" are arguments; "--" counts as
// an option here so that the callers handle it themselves.
bool istOption(const QString &a)
{
    return a.size() >= 2 && a.at(0) == QLatin1Char('-') && (a.at(1) == QLatin1Char('-') || a.at(1).isLetter())
           && !optionsName(a).endsWith(QLatin1String(".lx1"), Qt::CaseInsensitive);
}

// The row of the option `name` ("--port", "-o") that `verb` takes.
const Option *finde(const QString &name, quint32 verb)
{
    for (const Option &o : optionen::tabelle()) {
        // Rows are filtered by verb first, so a name resolves to the first row that this verb
        // takes; this is how the per-verb "yes" row is picked.
        if (!(o.verben & verb))
            continue;
        if (name.startsWith(QLatin1String("--")) ? name.mid(2) == QLatin1String(o.name)
                                                  : o.kurz && name.size() == 2 && name.at(1) == QLatin1Char(o.kurz))
            return &o;
    }
    return nullptr;
}

} // namespace

Aufruf Aufruf::lesen(const QStringList &argumente, quint32 verb)
{
    Aufruf a;
    // Only the first fault is recorded; reading goes on so the remaining arguments still land in
    // werte or argumente.
    auto fehler = [&](Fehler f, const QString &option, const QString &wert = QString()) {
        if (a.fehler != Fehler::Keiner)
            return;
        a.fehler = f;
        a.fehlerOption = option;
        a.fehlerWert = wert;
    };
    bool nurArgumente = false;
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &arg = argumente.at(i);
        if (nurArgumente || !istOption(arg)) {
            a.argumente << arg;
            continue;
        }
        if (arg == QLatin1String("--")) {
            nurArgumente = true;
            continue;
        }
        const QString name = optionsName(arg);
        const bool mitWert = name.size() < arg.size();
        const Option *o = finde(name, verb);
        if (!o) {
            fehler(Fehler::Unbekannt, name);
            continue;
        }
        QString wert;
        if (mitWert) {
            wert = arg.mid(name.size() + 1);
            if (o->art == optionen::Wertart::Keiner) {
                fehler(Fehler::Ungueltig, name, wert);
                continue;
            }
        } else if (o->art != optionen::Wertart::Keiner) {
            if (i + 1 >= argumente.size()) {
                fehler(Fehler::WertFehlt, name);
                continue;
            }
            // The next argument is taken as the value whatever it looks like, so "--out --fast"
            // gives --out the value "--fast".
            wert = argumente.at(++i);
        }
        if (!optionen::wertGueltig(*o, wert)) {
            fehler(Fehler::Ungueltig, name, wert);
            continue;
        }
        a.werte.append({o, wert});
    }
    return a;
}

int Aufruf::verbStelle(const QStringList &argumente)
{
    for (int i = 0; i < argumente.size(); ++i) {
        const QString &arg = argumente.at(i);
        if (arg == QLatin1String("--"))
            return i + 1 < argumente.size() ? i + 1 : -1;
        if (!istOption(arg))
            return i;
        const QString name = optionsName(arg);
        // Every verb's rows count here because the verb is not known yet; an unknown option skips
        // nothing.
        const Option *o = finde(name, ~0u);
        if (o && o->art != optionen::Wertart::Keiner && name.size() == arg.size())
            ++i;   // its value
    }
    return -1;
}

bool Aufruf::hat(optionen::Id id) const
{
    for (const Wert &w : werte)
        if (w.option->id == id)
            return true;
    return false;
}

QString Aufruf::wert(optionen::Id id) const
{
    // Scans from the end so the last of repeated values wins.
    for (qsizetype i = werte.size() - 1; i >= 0; --i)
        if (werte.at(i).option->id == id)
            return werte.at(i).wert;
    return QString();
}

QStringList Aufruf::alle(optionen::Id id) const
{
    QStringList l;
    for (const Wert &w : werte)
        if (w.option->id == id)
            l << w.wert;
    return l;
}
