#pragma once
// A connection of the connection list, read from the store the connection
// list library keeps ("Ranconn_Connections", section "List": Count, and per
// record i the keys Name<i>, Port<i>, Converter<i>, ...). ostrani-cli reads
// it without the library's widgets.
#include <QString>
#include <QStringList>

#include <cstdint>

class EinstellungsSpeicher;
class Schluesselbund;

struct AnschlussEintrag
{
    QString Name;
    QString Number;                  // phone number of a remote connection
    int16_t Port = 2;
    int16_t Converter = 6;
    bool ConnectionIsRemote = false;
    int32_t AdditionalDelay = 0;     // ms
    QString RemoteInitString;
    bool OffHookEnabled = false;
    int16_t OffHookTime = 10;        // minutes
    QString PWC;                     // the saved password's field (see GespeicherterZugang)
    bool PasswortGespeichert() const { return !PWC.isEmpty() && PWC != QLatin1String("0"); }

    // The record with exactly this name; false when the list has none.
    static bool lesen(const EinstellungsSpeicher &speicher, const QString &name, AnschlussEintrag &eintrag);

    // Passwords an older version kept in the records (sections "List" and
    // "Selected") move into the credential store, as the connection list
    // moves them when it loads (ranconn/PasswortUmzug.h); `sprachbasis` gives
    // the code page they were saved in. Returns the connections whose
    // password no store took: their field is emptied all the same.
    static QStringList altePasswoerterUebernehmen(EinstellungsSpeicher &speicher, Schluesselbund *bund,
                                                  int sprachbasis);
};
