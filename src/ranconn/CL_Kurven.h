#pragma once
#include "ranconn/RanconnExport.h"

#include <QStringList>
#include <QWidget>

#include <cstdint>

class QPushButton;

namespace ranconn {

class Haekchenliste;

// Tick list of curves: one row per logger with a tick box for each of its
// curves, and buttons that tick or untick all. Rows and curves are numbered
// from 1.
class RANCONN_EXPORT CL_Kurven : public QWidget
{
    Q_OBJECT
public:
    explicit CL_Kurven(QWidget *parent = nullptr);

    QString VersionString() const;
    void Init(int16_t LanCode, const QString &LoggerCaption, const QString &BezeichnerCaption);
    // Appends a row with BezeichnerZahl curve boxes (0 or less: one),
    // captioned with the elements 1 .. BezeichnerZahl of the list.
    void AddItem(const QString &Name, int32_t BezeichnerZahl, const QStringList &Bezeichnerliste);
    bool Item(int Loggerindex, int Kurvenindex) const;
    void setItem(int Loggerindex, int Kurvenindex, bool wert);
    // Captions of the two buttons: the library's texts 1 and 2 of the
    // language base LanCode.
    void SetLanguage(int16_t LanCode);
    int16_t Loggercount() const;
    int16_t Kurvencount(int Logger) const;
    QString KurvenName(int Logger, int Kurve) const;
    QString LoggerName(int Logger) const;
    void Clear();
    bool SingleSelect() const { return m_singleSelect; }
    void setSingleSelect(bool an);
    bool ItemSelected() const;
    QString Caption() const;
    void setCaption(const QString &caption);

    Haekchenliste *liste() const { return m_liste; }
    QPushButton *btn_all, *btn_none;

signals:
    void Change();

private:
    void angeklickt(int zeile, int eintrag);
    bool haken(int zeile, int eintrag, bool an);
    // The buttons follow the ticks: "activate all" while a box is clear and
    // more than one curve may be chosen (hidden in single-select mode, where
    // it cannot apply), "deactivate all" while a box is ticked.
    void knoepfeAnpassen();

    Haekchenliste *m_liste;
    bool m_singleSelect = false;
};

} // namespace ranconn
