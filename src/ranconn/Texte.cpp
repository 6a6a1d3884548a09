/*
 * Serves the library's numbered texts from one table that is parsed from ranconn_texte on first
 * use, offset by a language base kept in process-wide state. Text adds the base to n and, with the
 * partner flag set, passes the result through FuerPartner, which applies each pair of Ersetzungen
 * in turn. TextRoh skips that step. The base and the flag apply to every later call, so set them
 * before texts are fetched.
 */
#include "ranconn/Texte.h"

#include "texts/TextTabelle.h"

extern const char ranconn_texte[];

namespace ranconn {
namespace {

const TextTabelle &tabelle()
{
    // A function-local static, so the table is parsed once, on the first call, and not during
    // static initialisation.
    static const TextTabelle t(ranconn_texte);
    return t;
}

struct Zustand {
    int basis = 2000;
    bool partner = false;
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

// Our names and the partner's names for them.
struct Ersatz {
    const char *eigen;
    const char *partner;
};
constexpr Ersatz Ersetzungen[] = {
    {"Kovinet", "Merolink"},   // the bus system
    {"Pavor", "Ilvana"},       // the interface device of kind 1
    {"Hubrix", "Oskart"},      // the bus master of kind 0
};

} // namespace

QString TextRoh(int n, int basis)
{
    // Entries are keyed by base plus number. For example, base 2000 and n 206 read entry 2206.
    return tabelle().text(basis + n);
}

QString Text(int n)
{
    const QString t = TextRoh(n, zustand().basis);
    // The base is read again on each call, so texts fetched after setzeSprachbasis follow the new
    // language.
    return zustand().partner ? FuerPartner(t) : t;
}

int Sprachbasis()
{
    return zustand().basis;
}

int BusSprachOffset()
{
    switch (zustand().basis) {
    case 1000: return 0;
    case 3000: return 8192;
    case 5000: return 16384;
    default: return 4096;
    }
}

void setzeSprachbasis(int basis)
{
    zustand().basis = basis;
}

bool Partner()
{
    return zustand().partner;
}

void setzePartner(bool partner)
{
    zustand().partner = partner;
}

QString FuerPartner(QString text)
{
    for (const Ersatz &e : Ersetzungen)
        text.replace(QLatin1String(e.eigen), QLatin1String(e.partner));
    return text;
}

QString VersionString()
{
    QString s = QStringLiteral("Ranconn.ocx V%1.%2").arg(RANCONN_VERSION_MAJOR).arg(RANCONN_VERSION_MINOR);
    if (RANCONN_VERSION_REVISION != 0)
        s += QStringLiteral(".%1").arg(RANCONN_VERSION_REVISION);
    return s;
}

bool TextVollstaendig(int n)
{
    // Checks the same four bases that BusSprachOffset distinguishes. A single language without the
    // entry makes it incomplete.
    for (int b : {1000, 2000, 3000, 5000})
        if (!tabelle().enthaelt(b + n))
            return false;
    return true;
}

QStringList TabellenFehler()
{
    return tabelle().fehler();
}

} // namespace ranconn
