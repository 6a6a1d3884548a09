#pragma once
// What the about box shows, built without widgets.
#include "zeit/Datum.h"

#include <QString>

struct Kontext;

struct SoftInfoDaten
{
    QString diagrammVersion;      // the diagram control's version text, once a diagram window reported it
    QString busVersion;           // "DLL-Version …" of the bus library
    QString kurvenVersion;        // the curve-list control
    QString verbindungsVersion;   // the connection-list control
    QString letzteVerbindung;     // "Last connection …", empty when no modem line was dialled
    Datum sommerzeitBeginn = 0;
    Datum sommerzeitEnde = 0;
};

namespace softinfo {
// Product name + " V" + major + "." + minor (+ "." + revision when not 0).
QString programmText();
// Line break + "Control Software" + "for data loggers".
QString funktionsText(const Kontext &ctx);
// A test build: revision not 0 or major version below 1.
bool testVersion();
QString versionsText(const SoftInfoDaten &d);
} // namespace softinfo
