#pragma once
// A scripted bus library: answers KVTransmit/KVTransmitString from result
// lists, records what the program sent, and writes junk into the in/out
// arguments so that restoring them between attempts is visible.
#include "bus/BusBibliothek.h"

#include <QByteArray>
#include <QList>
#include <cstring>
#include <stdexcept>

class FakeBus final : public BusBibliothek
{
public:
    struct Aufruf
    {
        int16_t adresse = 0;
        int16_t befehl = 0;
        double wert = 0;
        int32_t nummer = 0;
        QByteArray text;
    };

    QList<int16_t> transmitErgebnisse;   // consumed in order; empty: 0
    QList<int16_t> stringErgebnisse;
    QList<Aufruf> transmits;
    QList<Aufruf> strings;
    QByteArray stringAntwort = "Antwort";   // what a string read delivers
    int16_t openErgebnis = 0;
    int16_t initErgebnis = 0;
    int16_t waehlErgebnis = 0;
    int16_t passwortErgebnis = 0;
    int16_t leitungErgebnis = 0;
    int16_t version = 0x0206;
    int opens = 0, closes = 0;
    bool wirft = false;   // KVTransmit throws (a failure inside the program's own code path)
    QList<QByteArray> inits, waehlTexte, passwoerter;

    int16_t KVOpenCom(int16_t, int32_t, int16_t) override { ++opens; return openErgebnis; }
    int16_t KVCloseCom() override { ++closes; return 0; }
    int16_t KVTransmit(int16_t a, int16_t c, int16_t *status, double *value, int32_t *number) override
    {
        transmits.append({a, c, value ? *value : 0, *number, {}});
        if (wirft)
            throw std::runtime_error("kaputt");
        const int16_t r = transmitErgebnisse.isEmpty() ? 0 : transmitErgebnisse.takeFirst();
        *status = 0;
        if (value)
            *value = -777;   // the library scribbles over its arguments
        *number = -999;
        return r;
    }
    int16_t KVTransmitString(int16_t a, int16_t c, int16_t *status, char *buffer, int32_t *number) override
    {
        strings.append({a, c, 0, *number, QByteArray(buffer)});
        const int16_t r = stringErgebnisse.isEmpty() ? 0 : stringErgebnisse.takeFirst();
        *status = 0;
        *number = -999;
        std::memset(buffer, 'x', 256);   // no zero at all: the reader must stop at 255
        if (r == 0 && c == 1) {
            std::memcpy(buffer, stringAntwort.constData(), size_t(stringAntwort.size()));
            buffer[stringAntwort.size()] = 0;
        }
        return r;
    }
    int16_t KVSysinit(int16_t) override { return 0; }
    int16_t KVSearchAddresses(int16_t) override { return 0; }
    int32_t KVReadID(int16_t) override { return 0; }
    int16_t KVReadAddress(int16_t) override { return 0; }
    int16_t KVModemInitString(int16_t, const char *t) override { inits.append(t); return initErgebnis; }
    int16_t KVModemOpenCom(int16_t, int16_t, const char *d) override { waehlTexte.append(d); return waehlErgebnis; }
    int16_t KVModemEnterPassword(const char *p) override { passwoerter.append(p); return passwortErgebnis; }
    int16_t KVModemCheckLine() override { return leitungErgebnis; }
    // Texts: "<kind>#<index>", so a test sees which index was asked for.
    int16_t GetUnit(int32_t i, char *b) override { return text("U", i, b); }
    int16_t GetMeasurement(int32_t i, char *b) override { return text("M", i, b); }
    int16_t GetType(int32_t i, char *b) override { return text("T", i, b); }
    int16_t GetErrorMessageRet(int32_t i, char *b) override { return text("E", i, b); }
    int16_t GetStatusMessage(int32_t i, char *b) override { return text("S", i, b); }
    int16_t GetErrorMessageFL(int32_t i, char *b) override { return text("F", i, b); }
    int16_t GetVersionNumber() override { return version; }
    int16_t SetAdditionalDelay(int32_t) override { return 0; }
    int16_t SearchForComPorts(int16_t *, int16_t *count) override { *count = 0; return 0; }

private:
    static int16_t text(const char *art, int32_t i, char *b)
    {
        const QByteArray t = QByteArray(art) + '#' + QByteArray::number(i);
        std::memcpy(b, t.constData(), size_t(t.size()) + 1);
        return int16_t(t.size());
    }
};
