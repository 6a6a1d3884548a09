#pragma once
// The bus library loaded at run time: a shared library that exports the C
// functions of KovinetApi.h (the maker's library or our simulator built as
// libkovinetsim). A library that cannot be loaded or lacks a function leaves
// the loader unusable with a clear error text; the program then runs
// without a bus.
#include "bus/BusBibliothek.h"

#include <QLibrary>
#include <QString>

#include <memory>

class BusLader final : public BusBibliothek
{
public:
    explicit BusLader(const QString &pfad);
    ~BusLader() override;

    enum class Fehlerart { Keiner, KeinName, NichtLadbar, FunktionFehlt };

    // The library if it was loaded with every function, else null and `fehler`.
    static std::unique_ptr<BusLader> laden(const QString &pfad, QString *fehler);

    bool geladen() const { return m_geladen; }
    // What went wrong, and the system's own reason (the loader's message
    // without the path) or the list of missing functions.
    Fehlerart fehlerart() const { return m_art; }
    QString grund() const { return m_grund; }
    // Both in one line, in English, for logs and tests.
    QString fehler() const;
    static QString systemGrund(const QString &meldung, const QString &pfad);
    QString pfad() const { return m_bibliothek.fileName(); }

    int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) override;
    int16_t KVCloseCom() override;
    int16_t KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number) override;
    int16_t KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number) override;
    int16_t KVSysinit(int16_t address) override;
    int16_t KVSearchAddresses(int16_t mode) override;
    int32_t KVReadID(int16_t index) override;
    int16_t KVReadAddress(int16_t index) override;
    int16_t KVModemInitString(int16_t port, const char *text) override;
    int16_t KVModemOpenCom(int16_t port, int16_t converter, const char *dial) override;
    int16_t KVModemEnterPassword(const char *password) override;
    int16_t KVModemCheckLine() override;
    int16_t GetUnit(int32_t index, char *buffer) override;
    int16_t GetMeasurement(int32_t index, char *buffer) override;
    int16_t GetType(int32_t id, char *buffer) override;
    int16_t GetErrorMessageRet(int32_t index, char *buffer) override;
    int16_t GetStatusMessage(int32_t index, char *buffer) override;
    int16_t GetErrorMessageFL(int32_t index, char *buffer) override;
    int16_t GetVersionNumber() override;
    int16_t SetAdditionalDelay(int32_t milliseconds) override;
    int16_t SearchForComPorts(int16_t *ports, int16_t *count) override;

private:
    struct Funktionen;
    QLibrary m_bibliothek;
    std::unique_ptr<Funktionen> m_f;
    bool m_geladen = false;
    Fehlerart m_art = Fehlerart::KeinName;
    QString m_grund;
};
