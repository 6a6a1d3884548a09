#pragma once
// The bus library as the program calls it. The same functions, arguments and
// result codes as the exported C functions of KovinetApi.h; the program holds
// one implementation: the built-in simulator or a library loaded at run time.
#include "bus/KovinetBefehle.h"

#include <cstdint>


class BusBibliothek
{
public:
    virtual ~BusBibliothek() = default;

    virtual int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter) = 0;
    virtual int16_t KVCloseCom() = 0;
    virtual int16_t KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number) = 0;
    virtual int16_t KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer, int32_t *number) = 0;
    virtual int16_t KVSysinit(int16_t address) = 0;
    virtual int16_t KVSearchAddresses(int16_t mode) = 0;
    virtual int32_t KVReadID(int16_t index) = 0;
    virtual int16_t KVReadAddress(int16_t index) = 0;
    virtual int16_t KVModemInitString(int16_t port, const char *text) = 0;
    virtual int16_t KVModemOpenCom(int16_t port, int16_t converter, const char *dial) = 0;
    virtual int16_t KVModemEnterPassword(const char *password) = 0;
    virtual int16_t KVModemCheckLine() = 0;
    virtual int16_t GetUnit(int32_t index, char *buffer) = 0;
    virtual int16_t GetMeasurement(int32_t index, char *buffer) = 0;
    virtual int16_t GetType(int32_t id, char *buffer) = 0;
    virtual int16_t GetErrorMessageRet(int32_t index, char *buffer) = 0;
    virtual int16_t GetStatusMessage(int32_t index, char *buffer) = 0;
    virtual int16_t GetErrorMessageFL(int32_t index, char *buffer) = 0;
    virtual int16_t GetVersionNumber() = 0;
    virtual int16_t SetAdditionalDelay(int32_t milliseconds) = 0;
    virtual int16_t SearchForComPorts(int16_t *ports, int16_t *count) = 0;
};
