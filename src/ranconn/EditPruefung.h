#pragma once
#include "ranconn/RanconnExport.h"

#include <QString>
#include <QVector>

#include <cstdint>

namespace ranconn {

class Allgemeines;

// What the edit dialog holds when OK is pressed.
struct EditEingabe {
    bool remote = false;
    int16_t port = 0;            // port of the chosen list entry, 0 when none is shown
    int16_t converter = 6;
    QString locName;             // label of a local connection
    QString name;                // label of a remote connection
    QString number;
    bool offHook = true;
    QString minuten;
};

// The field that gets the focus after a refused entry.
enum class EditFeld { Keins, LocName, Name, Number, Minuten };

struct EditErgebnis {
    bool ok = false;
    QString meldung;                 // text of the warning (title: text 201)
    EditFeld fokus = EditFeld::Keins;
};

// The rules of the edit dialog without its widgets: the port list and the
// port test through the bus library, and the checks of OK in their order.
class RANCONN_EXPORT EditPruefung
{
public:
    // The serial ports the bus library finds.
    static QVector<int16_t> PortsSuchen();
    // Opens and closes the port with converter kind 6. 0: usable. While the
    // host holds a connection open the bus library cannot open a second one:
    // the port is then reported usable without a test (a missing port, 0, is
    // still refused).
    static int16_t PortTesten(int16_t port);
    // Text 405, the code, ": " and the bus library's message for it.
    static QString BusFehlerText(int code);

    static bool NameZulaessig(const QString &name);
    static bool NummerZulaessig(const QString &nummer);
    // A whole number from 1 to 300.
    static bool MinutenZulaessig(const QString &text, int16_t &minuten);
    static const QString NummernZeichen;   // "0123456789() -/,!W^"

    // OK for a new record (editIndex 0) or record editIndex. Checks in order
    // and stops at the first refusal; only when everything passes are the
    // results stored: the current record, EditedName, RecordChanged and, for
    // an edit, the record itself.
    static EditErgebnis Ok(Allgemeines &a, int editIndex, const EditEingabe &e);
};

} // namespace ranconn
