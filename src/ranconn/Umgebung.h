#pragma once
#include "ranconn/RanconnExport.h"

#include <QString>

#include <functional>
#include <memory>

namespace ranconn {

class BusZugang;
class Rueckfragen;
class Speicher;
class Tresor;

// What the host hands the library before it creates a control: the bus
// library, the settings store, the credential store, the message boxes and
// the reader of passwords that older versions saved in the record. Each has
// a default: no bus, the user's QSettings store, no credential store, real
// message boxes.
class RANCONN_EXPORT Umgebung
{
public:
    static BusZugang &bus();
    static void setzeBus(std::shared_ptr<BusZugang> bus);

    static Speicher &speicher();
    static void setzeSpeicher(std::shared_ptr<Speicher> speicher);

    static Tresor &tresor();
    static void setzeTresor(std::shared_ptr<Tresor> tresor);

    static Rueckfragen &rueckfragen();
    static void setzeRueckfragen(Rueckfragen *rueckfragen);   // not owned; nullptr: the default

    // Turns a password field written by an older version (one scrambled
    // character per password character) into the plain password; unset: such
    // a field cannot be read and counts as no saved password.
    using Altform = std::function<QString(const QString &)>;
    static const Altform &altform();
    static void setzeAltform(Altform altform);

    // Back to the defaults (tests).
    static void zuruecksetzen();
};

} // namespace ranconn
