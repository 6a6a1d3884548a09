#pragma once
// What the bounded mutation test and the libFuzzer harness share: a data
// file, a view over it (two loggers, two functions, two diagrams, zoom and
// labels) whose data-file paths are written "@DATEN@", and a workspace with
// no widget and no bus that restores any text and checks what every restore
// must leave behind.
#include "AnsichtTestHilfe.h"

#include "base/Meldungen.h"
#include "files/DateiTestHilfe.h"
#include "files/DatenDatei.h"
#include "views/Ansichtformat.h"
#include "views/AnsichtWerte.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace ansichtfuzz {

inline const QByteArray Platzhalter = "@DATEN@";

// Three series of 200 records, a minute apart.
inline bool datenDateiSchreiben(const QString &pfad)
{
    LoggerDaten d;
    testhilfe::datenFuellen(d, 3, 200);
    return datendatei::Schreiben(pfad, testhilfe::loggerBeschreibung(3), d, ansi::CodePage::Win1252).ok();
}

inline QByteArray korpus()
{
    return "[MDI]\r\nVersion=1.0.0\r\nProgram=Ostrani32bit\r\nState=0\r\nTop=150\r\nLeft=300\r\nWidth=12000\r\n"
           "Height=9000\r\nLoggerZahl=3\r\nPort=3\r\nFunktionenZahl=2\r\nDiagrammZahl=2\r\n"
           "[Logger1]\r\nName=Halle\r\nSchnittstelle=256\r\nPfad=@DATEN@\r\nIndex=1\r\nTab=2\r\nDaten=200\r\n"
           "State=0\r\nTop=100\r\nLeft=200\r\nWidth=3000\r\nHeight=2000\r\nMehrfach=0\r\nMehrfachNr=0\r\n"
           "[Logger2]\r\nName=\r\nSchnittstelle=5\r\nVerbindung=Werkstatt\r\nIndex=2\r\nTab=0\r\nDaten=10\r\n"
           "State=2\r\n"
           "[Logger3]\r\nSchnittstelle=256\r\nPfad=@DATEN@\r\nIndex=3\r\nState=1\r\n"
           "[Funktionen1]\r\nName=Rechnung\r\nFunktionszahl=2\r\nFunktion1=0\r\nDP1=2\r\nBezeichner1=Viertel\r\n"
           "Einheit1=K\r\nKonstZahl1=2\r\nKonst1_1=1.5\r\nKonst1_2=0.25\r\nVarZahl1=1\r\nVarQuelle1_1=1\r\n"
           "VarIndex1_1=1\r\nFunktion2=3\r\nDP2=1\r\nBezeichner2=Mittel\r\nEinheit2=°C\r\nKonstZahl2=1\r\n"
           "Konst2_1=12\r\nVarZahl2=1\r\nVarQuelle2_1=1\r\nVarIndex2_1=2\r\nIndex=1\r\nTab=1\r\nDaten=200\r\n"
           "State=0\r\nTop=10\r\nLeft=10\r\nWidth=4000\r\nHeight=3000\r\n"
           "[Funktionen2]\r\nFunktionszahl=1\r\nFunktion1=1\r\nEinheit1=mm\r\nKonstZahl1=2\r\nKonst1_1=0\r\nKonst1_2=2\r\n"
           "VarZahl1=1\r\nVarQuelle1_1=3\r\nVarIndex1_1=3\r\nIndex=2\r\n"
           "[Diagramm1]\r\nState=0\r\nTop=0\r\nLeft=0\r\nWidth=9000\r\nHeight=6000\r\nToolbar=-1\r\nKurve1=1,1\r\n"
           "Kurve2=1,1,1\r\nKurve3=1,2,1\r\nName=Kühlung\r\nCursor=-1\r\nLegende=0\r\nSymbole=0\r\nXall=-1\r\n"
           "Lcount=0\r\n"
           "[Diagramm2]\r\nState=2\r\nToolbar=0\r\nKurve1=3,2\r\nKurve2=2,1,1\r\nXmin=05.03.2024 13:00:00\r\n"
           "Xmax=05.03.2024 14:00:00\r\nYmin1=10.5\r\nYmax1=20.25\r\nYmin2=-1\r\nYmax2=1e3\r\nName=\r\nCursor=0\r\n"
           "Legende=-1\r\nSymbole=-1\r\nXall=0\r\nLcount=2\r\nLtext1=Tür auf\r\nLgroup1=1\r\nLseries1=1\r\n"
           "Lpoint1=5\r\nLtext2=zu\r\nLgroup2=2\r\nLseries2=1\r\nLpoint2=150\r\n";
}

// A connection list whose every connection opens (the bus then has no logger).
class ImmerOffen final : public AnsichtVerbindung
{
public:
    QString name() const override { return QStringLiteral("Werkstatt"); }
    int port() const override { return 3; }
    bool waehlen(const QString &n) override { return n == name(); }
    int oeffnen() override { return 0; }
};

// A workspace with no widget and no bus library.
struct Umgebung
{
    StilleMeldungen meldungen;
    Kontext ctx;
    BusVerbindung verbindung{ctx};
    Arbeitsbereich arbeit{ctx};
    TestAnsichtFenster fenster{ctx, arbeit};
    ImmerOffen liste;
    Ansichtformat format{ctx, arbeit, fenster, &liste};

    Umgebung()
    {
        ctx.meldungen = &meldungen;
        ctx.verbindung = &verbindung;
    }

    // Restores `text` (its placeholders naming `daten`) from `pfad`; what
    // every restore must keep, or an empty text.
    QString laden(const QString &pfad, QByteArray text, const QString &daten)
    {
        text.replace(Platzhalter, daten.toUtf8());
        {
            QFile::remove(pfad);
            QFile f(pfad);
            if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
                return QString();
        }
        const int r = format.AnsichtLaden(pfad);
        if (r != 0 && r != Ansichtformat::Fremd)
            return QStringLiteral("result %1").arg(r);
        if (ctx.flags.AnsichtLaedt || ctx.flags.AnsichtVerbindet)
            return QStringLiteral("busy flags left set");
        int logger = 0, funktionen = 0, diagramme = 0;
        for (int i = 1; i <= arbeit.loggerObergrenze(); ++i)
            logger += arbeit.logger(i) != nullptr;
        for (int i = 1; i <= arbeit.funktionObergrenze(); ++i)
            funktionen += arbeit.funktion(i) != nullptr;
        for (int i = 1; i <= arbeit.diagrammObergrenze(); ++i)
            if (const DiagrammZiel *d = arbeit.diagramm(i)) {
                ++diagramme;
                if (d->IsBatched())
                    return QStringLiteral("diagram %1 left batched").arg(i);
                if (d->NumGroups() == 0)
                    return QStringLiteral("diagram %1 left without series").arg(i);
                if (fenster.diagramm(i)->LabelCount() > ansicht::MaxLabels)
                    return QStringLiteral("diagram %1 with too many labels").arg(i);
            }
        if (logger > ansicht::MaxLogger || funktionen > ansicht::MaxFunktionen || diagramme > ansicht::MaxDiagramme)
            return QStringLiteral("%1 loggers, %2 functions, %3 diagrams").arg(logger).arg(funktionen).arg(diagramme);
        return QString();
    }
};

} // namespace ansichtfuzz
