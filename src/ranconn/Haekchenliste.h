#pragma once
#include "ranconn/RanconnExport.h"

#include <QAbstractScrollArea>
#include <QStringList>
#include <QVector>

namespace ranconn {

// The scrolling list of rows behind CL_Logger and CL_Kurven, drawn rather
// than built from widgets, so that thousands of rows cost no more than what
// is on screen. A row has a name on the left and entries right of a
// separator, flowing onto further lines when they do not fit the width.
// With the kind Logger the name carries the row's tick box and the entries
// are plain designations; with the kind Kurven the name is a plain label and
// every entry has its own tick box. The list only shows and reports clicks;
// the controls apply their rules.
class RANCONN_EXPORT Haekchenliste : public QAbstractScrollArea
{
    Q_OBJECT
public:
    enum class Art { Logger, Kurven };
    explicit Haekchenliste(Art art, QWidget *parent = nullptr);
    ~Haekchenliste() override;

    void kopfSetzen(const QString &links, const QString &rechts);
    QString kopfLinks() const { return m_kopfLinks; }
    QString kopfRechts() const { return m_kopfRechts; }

    void zeileAnhaengen(const QString &name, const QStringList &eintraege, bool haken);
    void leeren();
    int anzahl() const { return static_cast<int>(m_zeilen.size()); }
    QString name(int zeile) const;
    int eintraege(int zeile) const;
    QString eintrag(int zeile, int eintrag) const;
    // Tick of a row (kind Logger) or of an entry (kind Kurven); 0-based,
    // false outside.
    bool zeilenHaken(int zeile) const;
    bool eintragHaken(int zeile, int eintrag) const;
    // True when the tick changed.
    bool setzeZeilenHaken(int zeile, bool an);
    bool setzeEintragHaken(int zeile, int eintrag, bool an);
    // Every entry tick of the list; true when any changed.
    bool setzeAlleEintraege(bool an);
    bool irgendeinEintrag() const;
    // True when some entry tick is clear.
    bool irgendeinEintragFrei() const;

    // The entries of a new row: `zahl` of them (at least one) from the
    // list, missing elements empty.
    static QStringList bezeichner(qint32 zahl, const QStringList &liste);

    // Where a row's name (eintrag -1) or entry lies on the viewport; empty
    // when it is not laid out.
    QRect rechteck(int zeile, int eintrag) const;

signals:
    // The user clicked a row's name (eintrag -1) or one of its entries, or
    // pressed the space bar on it.
    void angeklickt(int zeile, int eintrag);

protected:
    void paintEvent(QPaintEvent *ereignis) override;
    void resizeEvent(QResizeEvent *ereignis) override;
    void mousePressEvent(QMouseEvent *ereignis) override;
    void keyPressEvent(QKeyEvent *ereignis) override;
    void scrollContentsBy(int dx, int dy) override;
    void changeEvent(QEvent *ereignis) override;
    void focusInEvent(QFocusEvent *ereignis) override;
    void focusOutEvent(QFocusEvent *ereignis) override;

private:
    struct Zeile {
        QString name;
        bool haken = false;
        QStringList eintraege;
        QVector<bool> eintragHaken;
        QVector<int> breiten;       // of each entry, box included
        int nameBreite = 0;
    };
    class Kopf;
    friend class Kopf;

    void messen(Zeile &z) const;
    void allesMessen();
    void auslegen() const;
    void kopfZeichnen(QPainter &p, int breite) const;
    int zeileBei(int y) const;
    int zeilenHoehe() const;
    int kaestchen() const;
    int x0() const;
    void fokusZeigen();
    void ungueltig();

    Art m_art;
    QVector<Zeile> m_zeilen;
    QString m_kopfLinks, m_kopfRechts;
    Kopf *m_kopf;
    int m_nameMax = 0;
    int m_fokusZeile = 0, m_fokusEintrag = -1;
    bool m_bereichGeplant = false;

    // Layout for the current width: top of each row and its lines.
    mutable bool m_ausgelegt = false;
    mutable int m_breite = -1;
    mutable QVector<int> m_oben;       // size anzahl() + 1
};

} // namespace ranconn
