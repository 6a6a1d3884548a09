#pragma once
// The normalized-signal dialog without its widgets (frm_ConfigQVard shows
// it): which display range stands for the input's measuring range, with how
// many decimals, in which unit and under which measurement kind. Every change
// goes to the module at once and the value the module took is shown back;
// OK only closes and tells the caller (KonfigGeaendert) whether anything was
// written, so that it reads its channels again.
//
// The caller sets the cfg_ members, then the form calls Oeffnen and turns
// the user's choices into calls: MessartGewaehlt, EinheitGewaehlt,
// DezimalGewaehlt (list positions), MinEingegeben, MaxEingegeben (Enter or
// leaving the box), Ok.
#include <QString>
#include <QStringList>
#include <QVector>

#include <cstdint>

struct Kontext;

class ConfigQVard
{
public:
    static constexpr int MaxCode = 255;   // unit and kind codes the lists cover

    explicit ConfigQVard(Kontext &ctx);

    // --- set by the caller
    qint16 cfg_Adresse = 0;
    double cfg_MessMin = 0, cfg_MessMax = 0;
    qint32 cfg_MessDP = 0;
    QString cfg_MessEinheit;
    double cfg_AnzMin = 0, cfg_AnzMax = 0;
    qint32 cfg_AnzDP = 0;
    qint32 cfg_AnzEinheit = 0;
    qint32 cfg_AnzMessart = 0;
    // --- results
    bool cfg_Changed = false;       // a write to the module was attempted
    bool KonfigGeaendert = false;   // cfg_Changed when OK closed the dialog

    // --- the form's state
    QString caption;
    QString lblDezimalpunkt, lblAnzeigeVon, lblAnzeigeBis, lblMessart, lblEinheit, btnOk;
    QStringList dezimalListe;       // "XXXX" .. "X.XXX"
    int dezimalPos = 0;
    QString txbAnzeigeVon, txbAnzeigeBis;
    QString lblAnzeigeVon1, lblAnzeigeBis1;   // "(equals to 4.00 mA)"
    QStringList einheiten, messarten;
    int einheitPos = -1, messartPos = -1;     // -1: the code has no entry
    bool laedt = false;

    void Oeffnen();
    void Laden();
    void MessartGewaehlt(int pos);
    void EinheitGewaehlt(int pos);
    void DezimalGewaehlt(int pos);
    void MinEingegeben(const QString &text);
    void MaxEingegeben(const QString &text);
    void Ok();

    // The list position of a code, -1 when it has none; the code of a position, -1 outside.
    int einheitPosition(qint32 code) const;
    int messartPosition(qint32 code) const;
    qint32 einheitCode(int pos) const;
    qint32 messartCode(int pos) const;

private:
    void codeGewaehlt(qint16 befehl, qint32 code, qint32 &gespeichert, const QString &titel);
    void grenzeEingegeben(qint16 befehl, const QString &text, double &gespeichert, QString &feld,
                          const QString &titel);
    int16_t sende(qint16 befehl, double &wert, qint32 &nummer);
    void busFehler(int code, const QString &suffix);
    bool angenommen(int16_t r, const QString &suffix);
    void warteZeiger(bool an);
    QString zahl(double wert) const;

    Kontext &m_ctx;
    QVector<qint32> m_einheitCodes, m_messartCodes;   // list position -> code
    QVector<int> m_einheitPos, m_messartPos;           // code 0..255 -> list position
};
