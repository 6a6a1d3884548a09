#pragma once
#include <QString>

// The values of the print dialog's controls, as stored between runs.
struct DruckEinstellungen
{
    QString txb_top = QStringLiteral("5");
    QString txb_bottom = QStringLiteral("5");
    QString txb_left = QStringLiteral("15");
    QString txb_right = QStringLiteral("5");
    bool chk_Printdate = true;
    bool chk_Titel = true;
    bool chk_Info = false;
    bool chk_Einstellungen = false;
    bool chk_Remark = true;
    bool chk_Statistik = false;   // the statistics of the printed range (table reports)
    bool chk_Kopfbild = true;
    QString txb_Kopfbild;
    bool chk_Fussbild = true;
    QString txb_Fussbild;
    int opt_Orientation = 1; // 1 portrait, 2 landscape
};
