#pragma once
// One series of a function window: what it is called and shows, how it was
// defined, and its values (one per record of the window's time axis).
#include <QString>
#include <QVector>

// The definition of a series, as the definition dialog made it: kind,
// constants and sources. All sources lie in one logger window.
struct FunktionsDefinition
{
    int art = 0;                      // M_Funktion
    QVector<double> konstanten;       // M_KonstantenFeld, constant 1 first
    QVector<int> quelle;              // M_VariablenQuelle: logger window slot per source
    QVector<int> index;               // M_VariablenIndex: channel (from 1) per source
    QString quellCaption;             // caption of the source logger window
};

struct FunktionsSerie
{
    QString name;                     // P_Daten_Messart
    QString einheit;                  // P_Daten_Einheit, without brackets
    int dp = 0;                       // M_DP, 0..8
    FunktionsDefinition def;          // known for windows created empty
    QVector<double> werte;            // 1e307 and above: failure markers
};
