#pragma once
// The alarm limits and the alarm delay of one channel (from the settings register).
#include <QtGlobal>

struct KanalAlarm
{
    bool AlarmVorhanden = false;
    bool AlarmSchreibbar = false;
    double AlarmMin = 0;
    double AlarmMax = 0;
    bool VerzoegerungVorhanden = false;
    bool VerzoegerungSchreibbar = false;
    qint32 AlarmVerzoegerung = 0;
};
