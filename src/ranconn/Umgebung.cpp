/*
 * Holds the host's services in one static Belegung and hands them out through Umgebung's static
 * getters. The bus, the settings store and the credential store are built as their defaults the
 * first time they are asked for while unset, and are then kept. The message-box object is not
 * owned, and while it is unset the getter falls back to Rueckfragen::standard() on each call. A
 * reference returned by a getter can dangle once a setter or zuruecksetzen replaces the object,
 * unless the host still holds its own shared pointer.
 */
#include "ranconn/Umgebung.h"

#include "ranconn/BusZugang.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Speicher.h"
#include "ranconn/Tresor.h"

namespace ranconn {
namespace {

struct Belegung {
    std::shared_ptr<BusZugang> bus;
    std::shared_ptr<Speicher> speicher;
    std::shared_ptr<Tresor> tresor;
    Rueckfragen *rueckfragen = nullptr;
    Umgebung::Altform altform;
};

Belegung &belegung()
{
    static Belegung b;
    return b;
}

} // namespace

BusZugang &Umgebung::bus()
{
    auto &b = belegung().bus;
    // An empty pointer, including one passed to setzeBus, is replaced by a KeinBus here.
    if (!b)
        b = std::make_shared<KeinBus>();
    return *b;
}

void Umgebung::setzeBus(std::shared_ptr<BusZugang> bus)
{
    belegung().bus = std::move(bus);
}

Speicher &Umgebung::speicher()
{
    auto &s = belegung().speicher;
    if (!s)
        s = std::make_shared<SpeicherDatei>();
    return *s;
}

void Umgebung::setzeSpeicher(std::shared_ptr<Speicher> speicher)
{
    belegung().speicher = std::move(speicher);
}

Tresor &Umgebung::tresor()
{
    auto &t = belegung().tresor;
    if (!t)
        t = std::make_shared<KeinTresor>();
    return *t;
}

void Umgebung::setzeTresor(std::shared_ptr<Tresor> tresor)
{
    belegung().tresor = std::move(tresor);
}

Rueckfragen &Umgebung::rueckfragen()
{
    Rueckfragen *r = belegung().rueckfragen;
    return r ? *r : Rueckfragen::standard();
}

void Umgebung::setzeRueckfragen(Rueckfragen *rueckfragen)
{
    belegung().rueckfragen = rueckfragen;
}

const Umgebung::Altform &Umgebung::altform()
{
    return belegung().altform;
}

void Umgebung::setzeAltform(Altform altform)
{
    belegung().altform = std::move(altform);
}

void Umgebung::zuruecksetzen()
{
    // Assigning a fresh Belegung drops all three shared pointers, the message boxes and the
    // older-password reader. The defaults are built again on their next use.
    belegung() = Belegung{};
}

} // namespace ranconn
