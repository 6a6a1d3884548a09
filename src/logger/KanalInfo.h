#pragma once
// The extended information of one channel (from the settings register):
// pulse inputs, altitude, the sensor's measuring range and its corrections.
#include <QString>
#include <QtGlobal>

struct KanalInfo
{
    bool InfoGelesen = false;
    bool Impulsmodul = false;
    qint32 Zeitraum = 0;                 // pulse modules
    qint32 Impulse = 0;
    bool AltitudeVorhanden = false;
    bool AltitudeSchreibbar = false;
    qint32 Altitude = 0;                 // metres
    qint32 MessbereichEinheit = 0;
    qint32 MessbereichMessart = 0;       // -38 when the module lacks it
    QString MessbereichEinheitText;
    QString MessbereichMessartText;
    qint32 MessbereichDP = 0;
    double MessbereichMin = 0;           // the sensor's measuring range
    double MessbereichMax = 0;
    bool KorrekturVorhanden = false;
    bool OffsetSchreibbar = false;
    double OffsetKorr = 0;
    bool SteigungSchreibbar = false;
    double SteigungKorr = 0;
    qint32 SteigungDP = 0;
};
