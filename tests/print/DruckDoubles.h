/*
 * The doubles stand in for the page surface, the report sources, the print service and the
 * progress window. Each records the calls it receives, so report and dialog tests can inspect what
 * was drawn, printed or asked. TestFlaeche stamps the current page number on every text, line and
 * picture; neueSeite advances it, and aufSeite and finde read the records back. TestDruckDienst
 * returns the same answer for every print and appends each target and option set together.
 */
#pragma once
// Doubles for the reports without a printer: a page surface that measures
// with fixed character widths and records what is drawn, a table of records
// a minute apart, a diagram that records its drawing, a print service with
// A4 paper, and a progress window that presses Cancel on a given call.
#include "base/Fortschritt.h"
#include "print/Bericht.h"
#include "print/DruckDienst.h"
#include "print/Druckflaeche.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <vector>

class TestFlaeche final : public Druckflaeche
{
public:
    struct Text
    {
        int seite;
        double x, y;
        QString text;
        Schrift schrift;
    };
    struct Linie
    {
        int seite;
        double x1, y1, x2, y2;
    };
    struct Bild
    {
        int seite;
        QString pfad;
        double x, y;
    };

    // Sizes in millimetres; a test swaps them for landscape pages.
    double breite = 210, hoehe = 297;   // A4 portrait
    // bildLaden succeeds only for paths in this map; any other path fails with the reason
    // "unreadable".
    QMap<QString, QSizeF> bilder;       // readable pictures and their sizes
    int seite = 1;
    std::vector<Text> texte;
    std::vector<Linie> linien;
    std::vector<Bild> gezeichneteBilder;
    // Every path asked for, readable or not.
    QStringList geladen;

    double papierBreite() const override { return breite; }
    double papierHoehe() const override { return hoehe; }
    void schrift(Schrift s) override { m_schrift = s; }
    // Every character 2 mm wide (3 mm in the title font); lines 3.5 mm high (5 mm).
    double textBreite(const QString &t) const override { return t.size() * (m_schrift == Schrift::Titel ? 3.0 : 2.0); }
    double textHoehe(const QString &) const override { return m_schrift == Schrift::Titel ? 5.0 : 3.5; }
    void text(double x, double y, const QString &t) override { texte.push_back({seite, x, y, t, m_schrift}); }
    void linie(double x1, double y1, double x2, double y2, int) override { linien.push_back({seite, x1, y1, x2, y2}); }
    // Clipping is ignored, so texts outside a clip are still recorded.
    void beschneiden(double, double, double, double) override {}
    bool bildLaden(const QString &pfad, QSizeF &groesse, QString &grund) override
    {
        geladen << pfad;
        if (!bilder.contains(pfad)) {
            grund = QStringLiteral("unreadable");
            return false;
        }
        groesse = bilder.value(pfad);
        return true;
    }
    void bild(const QString &pfad, double x, double y) override { gezeichneteBilder.push_back({seite, pfad, x, y}); }
    // Page breaks always succeed.
    bool neueSeite() override
    {
        ++seite;
        return true;
    }

    // The texts of a page, in drawing order.
    std::vector<Text> aufSeite(int s) const
    {
        std::vector<Text> r;
        for (const Text &t : texte)
            if (t.seite == s)
                r.push_back(t);
        return r;
    }
    // A page of 0 searches every page. The pointer points into texte and is invalid once more
    // texts are drawn.
    const Text *finde(const QString &t, int s = 0) const
    {
        for (const Text &x : texte)
            if (x.text == t && (s == 0 || x.seite == s))
                return &x;
        return nullptr;
    }

private:
    // Texts use the general font until schrift is called.
    Schrift m_schrift = Schrift::Allgemein;
};

// Records a minute apart from 1 January 2025, 08:00; value of series s at record i: s * 1000 + i.
class TestTabelle final : public BerichtTabelle
{
public:
    explicit TestTabelle(qint32 n, int serien = 2, int kopfZeilen = 2) : n(n), s(serien), k(kopfZeilen) {}
    // A day count with a fraction, 8/24 being 08:00; zeit adds 1/1440 per minute, so record 3 is
    // three minutes later.
    static constexpr Datum Start = 45658 + 8.0 / 24;
    qint32 n;
    // s is the number of series; with k equal to 1 a header shows only the unit line, otherwise
    // the channel name and unit.
    int s, k;
    std::vector<Datum> zeiten;   // when set: the times of the records

    qint32 datensaetze() const override { return n; }
    // When set, zeiten must hold at least n entries.
    Datum zeit(qint32 satz) const override { return zeiten.empty() ? Start + satz / 1440.0 : zeiten[size_t(satz)]; }
    int serien() const override { return s; }
    QStringList kopf(int serie) const override
    {
        if (k == 1)
            return {QStringLiteral("[°C]")};
        return {QStringLiteral("Channel %1").arg(serie + 1), QStringLiteral("[°C]")};
    }
    // Series 1, record 4 gives "1004".
    QString wert(qint32 satz, int serie) const override { return QString::number(serie * 1000 + satz); }
};

class TestBerichtDiagramm final : public BerichtDiagramm
{
public:
    QString name = QStringLiteral("My diagram");
    // Returned by zeichnen, so a test can make the diagram fail.
    bool gelingt = true;
    // Keeps the title at drawing time, so a test sees whether the title was set before drawing.
    QString titelBeimZeichnen = QStringLiteral("(not drawn)");
    double x = 0, y = 0, breite = 0, hoehe = 0;

    QString titel() const override { return name; }
    void setzeTitel(const QString &t) override { name = t; }
    bool zeichnen(Druckflaeche &, double x0, double y0, double b, double h) override
    {
        titelBeimZeichnen = name;
        x = x0;
        y = y0;
        breite = b;
        hoehe = h;
        return gelingt;
    }
};

class TestDruckDienst final : public DruckDienst
{
public:
    QStringList namen{QStringLiteral("Lab printer")};
    bool listeGeht = true;
    QString aktuell = QStringLiteral("Lab printer");
    QVector<DruckZiel> ziele;
    QVector<BerichtOptionen> optionen;
    // The answer every print returns; tests replace it to simulate failure.
    BerichtErgebnis antwort{true, 1, false, false, QString()};

    bool druckerListe(QStringList &n, QString &fehler) override
    {
        if (!listeGeht) {
            fehler = QStringLiteral("no spooler");
            return false;
        }
        n = namen;
        return true;
    }
    QString aktuellerDrucker() const override { return aktuell; }
    void setzeAktuellerDrucker(const QString &name) override { aktuell = name; }
    // Orientation 2 is landscape at 297 by 210; any other value is portrait.
    QSizeF papier(const DruckZiel &, int ausrichtung) override
    {
        return ausrichtung == 2 ? QSizeF(297, 210) : QSizeF(210, 297);
    }
    BerichtErgebnis drucken(const BerichtQuelle &, const BerichtOptionen &o, const DruckZiel &ziel) override
    {
        ziele << ziel;
        optionen << o;
        return antwort;
    }
};

// Presses Cancel when auffrischen is called for the n-th time.
class CancelFortschritt final : public Fortschritt
{
public:
    explicit CancelFortschritt(int beim) : m_beim(beim) {}
    QStringList titel;
    // Showing clears a pending Cancel but not the call count, so the n-th auffrischen counts
    // across showings.
    void zeigen() override { m_cancel = false; }
    void schliessen() override { ++geschlossen; }
    bool sichtbar() const override { return true; }
    void setzeTitel(const QString &t) override { titel << t; }
    void setzeWert(int) override {}
    void balkenSichtbar(bool) override {}
    void setzeRest(const QString &) override {}
    void restOben(bool) override {}
    void setzeShowCancel(bool) override { m_cancel = false; }
    bool cancel() const override { return m_cancel; }
    void setzeCancel(bool g) override { m_cancel = g; }
    void auffrischen() override
    {
        // Calls count from 1, so a limit of 0 or less never presses Cancel; once pressed it stays
        // until cleared.
        if (++m_aufrufe == m_beim)
            m_cancel = true;
    }
    // How often the window was closed.
    int geschlossen = 0;

private:
    int m_beim;
    int m_aufrufe = 0;
    bool m_cancel = false;
};
