/* The bus library's exported functions: the contract between the program's
 * loader and any library that drives a Kovinet bus (our simulator included).
 * C linkage, little-endian, strings in the ANSI code page. */
#ifndef OSTRANI_KOVINET_API_H
#define OSTRANI_KOVINET_API_H

#include <stdint.h>

#if defined(_WIN32)
#  define KV_EXPORT __declspec(dllexport)
#else
#  define KV_EXPORT __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

KV_EXPORT int16_t KVOpenCom(int16_t port, int32_t baud, int16_t converter);
KV_EXPORT int16_t KVCloseCom(void);
KV_EXPORT int16_t KVTransmit(int16_t address, int16_t command, int16_t *status, double *value, int32_t *number);
KV_EXPORT int16_t KVTransmitString(int16_t address, int16_t command, int16_t *status, char *buffer /* 256 bytes */, int32_t *number);
KV_EXPORT int16_t KVSysinit(int16_t address);            /* count of modules found, or a negative code */
KV_EXPORT int16_t KVSearchAddresses(int16_t mode);       /* 1 fast, 0 full; count found, or a negative code */
KV_EXPORT int32_t KVReadID(int16_t index);               /* index from 0 */
KV_EXPORT int16_t KVReadAddress(int16_t index);
KV_EXPORT int16_t KVModemInitString(int16_t port, const char *text);
KV_EXPORT int16_t KVModemOpenCom(int16_t port, int16_t converter, const char *dial);
KV_EXPORT int16_t KVModemEnterPassword(const char *password);
KV_EXPORT int16_t KVModemCheckLine(void);
/* texts: write at most 255 bytes and a closing zero into a 256-byte buffer, return the length (0: no text) */
KV_EXPORT int16_t GetUnit(int32_t index, char *buffer);
KV_EXPORT int16_t GetMeasurement(int32_t index, char *buffer);
KV_EXPORT int16_t GetType(int32_t id, char *buffer);
KV_EXPORT int16_t GetErrorMessageRet(int32_t index, char *buffer);
KV_EXPORT int16_t GetStatusMessage(int32_t index, char *buffer);
KV_EXPORT int16_t GetErrorMessageFL(int32_t index, char *buffer);
KV_EXPORT int16_t GetVersionNumber(void);
KV_EXPORT int16_t SetAdditionalDelay(int32_t milliseconds);
KV_EXPORT int16_t SearchForComPorts(int16_t *ports /* 257 entries */, int16_t *count);

#ifdef __cplusplus
}
#endif

#endif
