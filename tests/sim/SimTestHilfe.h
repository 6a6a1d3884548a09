/*
 * Wraps the bus calls the tests make: one numeric or string transfer returns its outputs directly,
 * and a simulator is built from inline scenario JSON with a caller-supplied clock and no latency.
 */
#pragma once
// Small helpers for talking to the simulator the way the program does.
#include "sim/SimBus.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

#include <memory>

namespace simtest {

struct Antwort
{
    int16_t ergebnis = 0;
    int16_t status = 0;
    double wert = 0;
    int32_t zahl = 0;
};

// The value and the number go both ways: they are loaded before the call and hold the module's
// reply afterwards.
inline Antwort tx(BusBibliothek &bus, int adresse, int befehl, double wert = 0, int32_t zahl = 0)
{
    Antwort a;
    a.wert = wert;
    a.zahl = zahl;
    a.ergebnis = bus.KVTransmit(int16_t(adresse), int16_t(befehl), &a.status, &a.wert, &a.zahl);
    return a;
}

inline QByteArray txString(BusBibliothek &bus, int adresse, int befehl, int16_t *ergebnis, const QByteArray &text = {})
{
    // Text in and reply out share one zeroed 256-byte buffer; qstrncpy keeps it terminated even
    // for longer text.
    char puffer[256] = {};
    qstrncpy(puffer, text.constData(), sizeof puffer);
    int16_t status = 0;
    int32_t zahl = 0;
    *ergebnis = bus.KVTransmitString(int16_t(adresse), int16_t(befehl), &status, puffer, &zahl);
    return QByteArray(puffer);
}

inline std::unique_ptr<sim::SimBus> ausJson(const char *json, sim::SimUhr *uhr, const QString &zustand = {})
{
    QString fehler;
    auto s = sim::Szenario::ausJson(QByteArray(json), &fehler);
    EXPECT_TRUE(s.has_value()) << qPrintable(fehler);
    if (!s)
        return nullptr;
    sim::SimOptionen o;
    o.uhr = uhr;
    o.latenz = 0.0;
    o.zustandsDatei = zustand;
    return std::make_unique<sim::SimBus>(*s, o);
}

} // namespace simtest
