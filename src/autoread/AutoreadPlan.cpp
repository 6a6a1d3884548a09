#include "autoread/AutoreadPlan.h"

#include "autoread/AutoreadAuftrag.h"

#include <QDate>

#include <algorithm>
#include <cmath>

namespace {

constexpr qint64 Tag = 86400;
const QDate Epoche(1899, 12, 30);

// Whole seconds since the epoch; dates before it count as the epoch itself
// (a due time is never that old).
qint64 sekunden(Datum d)
{
    if (!std::isfinite(d) || d < 0)
        return 0;
    return std::llround(d * double(Tag));
}

Datum datumAus(qint64 s)
{
    return double(s) / double(Tag);
}

qint64 tagesbeginn(qint64 s)
{
    return s - s % Tag;
}

qint64 tagAus(const QDate &d)
{
    return Epoche.daysTo(d) * Tag;
}

} // namespace

AutoreadPlan AutoreadPlan::von(const AutoreadAuftrag &a, Qt::DayOfWeek ersterWochentag)
{
    AutoreadPlan p;
    p.zyklus = a.Zyklus;
    p.zyklusTag = a.ZyklusTag;
    p.zyklusZeit = a.ZyklusZeit;
    p.ersterWochentag = ersterWochentag;
    return p;
}

int AutoreadPlan::wochentagIndex(Datum tag, Qt::DayOfWeek ersterWochentag)
{
    const QDate d = Epoche.addDays(sekunden(tag) / Tag);
    return (d.dayOfWeek() - int(ersterWochentag) + 7) % 7;
}

namespace {

// The time of day in seconds, and the nominal due time of a month (day `tag`
// of it, rolled over).
struct Rechnung
{
    qint64 zeit;
    int tag;

    qint64 imMonat(int jahr, int monat) const { return tagAus(QDate(jahr, monat, 1).addDays(tag - 1)) + zeit; }
};

Rechnung rechnung(const AutoreadPlan &p)
{
    const qint64 z = sekunden(p.zyklusZeit - std::floor(p.zyklusZeit));
    return {std::clamp<qint64>(z, 0, Tag - 1), std::clamp(p.zyklusTag, 1, 31)};
}

void monatZurueck(int &jahr, int &monat)
{
    if (--monat < 1) {
        monat = 12;
        --jahr;
    }
}

void monatVor(int &jahr, int &monat)
{
    if (++monat > 12) {
        monat = 1;
        ++jahr;
    }
}

} // namespace

Datum AutoreadPlan::LetzteFaelligkeit(Datum jetzt) const
{
    const Rechnung r = rechnung(*this);
    const qint64 n = sekunden(jetzt);
    const qint64 heute = tagesbeginn(n);
    switch (zyklus) {
    case AutoreadAuftrag::Monatlich: {
        const QDate d = Epoche.addDays(heute / Tag);
        int jahr = d.year(), monat = d.month();
        // A later month's due time never lies before its first day; an
        // earlier month's may roll over into this one.
        qint64 f = r.imMonat(jahr, monat);
        while (f > n) {
            monatZurueck(jahr, monat);
            f = r.imMonat(jahr, monat);
        }
        return datumAus(f);
    }
    case AutoreadAuftrag::Woechentlich: {
        const int zurueck = (wochentagIndex(datumAus(heute), ersterWochentag) - std::clamp(zyklusTag, 0, 6) + 7) % 7;
        qint64 f = heute - zurueck * Tag + r.zeit;
        if (f > n)
            f -= 7 * Tag;
        return datumAus(f);
    }
    default: {
        qint64 f = heute + r.zeit;
        if (f > n)
            f -= Tag;
        return datumAus(f);
    }
    }
}

Datum AutoreadPlan::NaechsteFaelligkeit(Datum letzter) const
{
    const Rechnung r = rechnung(*this);
    const qint64 l = sekunden(letzter);
    const qint64 tag = tagesbeginn(l);
    switch (zyklus) {
    case AutoreadAuftrag::Monatlich: {
        const QDate d = Epoche.addDays(tag / Tag);
        int jahr = d.year(), monat = d.month();
        // The previous month's due time may have rolled over past `letzter`.
        monatZurueck(jahr, monat);
        qint64 f = r.imMonat(jahr, monat);
        while (f <= l) {
            monatVor(jahr, monat);
            f = r.imMonat(jahr, monat);
        }
        return datumAus(f);
    }
    case AutoreadAuftrag::Woechentlich: {
        const int vor = (std::clamp(zyklusTag, 0, 6) - wochentagIndex(datumAus(tag), ersterWochentag) + 7) % 7;
        qint64 f = tag + vor * Tag + r.zeit;
        if (f <= l)
            f += 7 * Tag;
        return datumAus(f);
    }
    default: {
        qint64 f = tag + r.zeit;
        if (f <= l)
            f += Tag;
        return datumAus(f);
    }
    }
}
