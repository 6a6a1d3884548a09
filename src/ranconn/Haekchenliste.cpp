/*
 * Draws a scrolling list of rows by hand: each row's name sits left of a separator, and its
 * entries flow across the remaining width onto as many lines as they need. Row data and measured
 * widths live in m_zeilen. auslegen() turns them into m_oben, the running row tops for the current
 * viewport width, which painting, hit testing and rechteck() all read. Every change to rows,
 * header, size, font or style goes through ungueltig(), which drops the layout, repaints and
 * schedules one queued update of the scroll range. Clicks and the space bar only move the focus
 * and emit angeklickt; ticks change only through the setze methods.
 */
#include "ranconn/Haekchenliste.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace ranconn {
namespace {

constexpr int Rand = 4;           // left and right margin
constexpr int Trenner = 12;       // from the widest name to the first entry (180 twips)
constexpr int Abstand = 4;        // between a box and its caption
// Part of each measured entry width. rechteck and the focus frames subtract it again, and the
// divider between designations sits in its middle.
constexpr int EintragLuft = 14;   // after each entry

// Lays the entries of a row out for a width: f(index, line, x, width).
template<typename F>
int eintraegeLegen(const QVector<int> &breiten, int links, int rechts, F &&f)
{
    int zeile = 0, x = links;
    for (int i = 0; i < breiten.size(); ++i) {
        const int w = breiten[i];
        if (x > links && x + w > rechts) {
            ++zeile;
            x = links;
        }
        f(i, zeile, x, w);
        x += w;
    }
    // At least 1 even for a row without entries, so such a row keeps the height of its name.
    return zeile + 1;
}

} // namespace

// The header above the rows; it stays put while the rows scroll.
class Haekchenliste::Kopf : public QWidget
{
public:
    // A child of the list that resizeEvent places over the top viewport margin; it paints through
    // kopfZeichnen, so header and rows share the same x0().
    explicit Kopf(Haekchenliste *liste) : QWidget(liste), m_liste(liste) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        m_liste->kopfZeichnen(p, width());
    }

private:
    Haekchenliste *m_liste;
};

Haekchenliste::Haekchenliste(Art art, QWidget *parent) : QAbstractScrollArea(parent), m_art(art), m_kopf(new Kopf(this))
{
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setBackgroundRole(QPalette::Base);
    viewport()->setAutoFillBackground(true);
    m_kopf->setBackgroundRole(QPalette::Button);
    m_kopf->setAutoFillBackground(true);
    // The top viewport margin of one row height plus 4 leaves room for the header; changeEvent
    // sets it again when a new font or style changes the row height.
    setViewportMargins(0, zeilenHoehe() + 4, 0, 0);
}

Haekchenliste::~Haekchenliste() = default;

int Haekchenliste::zeilenHoehe() const
{
    // Each line is as tall as the taller of text and tick box, plus 6; the header uses this height
    // as well.
    return std::max(fontMetrics().height(), kaestchen()) + 6;
}

int Haekchenliste::kaestchen() const
{
    return style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
}

int Haekchenliste::x0() const
{
    QFont fett = font();
    fett.setBold(true);
    const int kopf = QFontMetrics(fett).horizontalAdvance(m_kopfLinks);
    // Entries start past the wider of the widest name and the bold left header, plus Trenner, and
    // the separator line sits at x0() - Trenner/2. Example: names up to 80 px and a header of 95
    // px give 4 + 95 + 12 = 111.
    return Rand + std::max(m_nameMax, kopf) + Trenner;
}

void Haekchenliste::messen(Zeile &z) const
{
    const QFontMetrics fm = fontMetrics();
    // The box is counted where it is drawn: before the name only for kind Logger, and before each
    // entry only for kind Kurven.
    z.nameBreite = fm.horizontalAdvance(z.name) + (m_art == Art::Logger ? kaestchen() + Abstand : 0);
    z.breiten.resize(z.eintraege.size());
    for (int i = 0; i < z.eintraege.size(); ++i)
        z.breiten[i] = fm.horizontalAdvance(z.eintraege[i]) + EintragLuft
                       + (m_art == Art::Kurven ? kaestchen() + Abstand : 0);
}

void Haekchenliste::allesMessen()
{
    // Rebuilt from zero, because a new font can make every width smaller.
    m_nameMax = 0;
    for (Zeile &z : m_zeilen) {
        messen(z);
        m_nameMax = std::max(m_nameMax, z.nameBreite);
    }
}

void Haekchenliste::kopfSetzen(const QString &links, const QString &rechts)
{
    m_kopfLinks = links;
    m_kopfRechts = rechts;
    ungueltig();
}

void Haekchenliste::zeileAnhaengen(const QString &name, const QStringList &eintraege, bool haken)
{
    Zeile z;
    z.name = name;
    z.eintraege = eintraege;
    z.eintragHaken = QVector<bool>(eintraege.size(), haken);
    messen(z);
    // While rows are appended the widest name only grows; it shrinks only through leeren or
    // allesMessen.
    m_nameMax = std::max(m_nameMax, z.nameBreite);
    m_zeilen.append(std::move(z));
    ungueltig();
}

void Haekchenliste::leeren()
{
    m_zeilen.clear();
    m_nameMax = 0;
    m_fokusZeile = 0;
    m_fokusEintrag = -1;
    verticalScrollBar()->setValue(0);
    ungueltig();
}

QStringList Haekchenliste::bezeichner(qint32 zahl, const QStringList &liste)
{
    // At least one entry, even for zahl 0 or a negative zahl. QStringList::value gives an empty
    // string past the end, so zahl 3 with the list {"a"} gives {"a", "", ""}.
    const int n = std::max<qint32>(1, zahl);
    QStringList aus;
    aus.reserve(n);
    for (int j = 0; j < n; ++j)
        aus << liste.value(j);
    return aus;
}

QString Haekchenliste::name(int zeile) const
{
    return zeile >= 0 && zeile < anzahl() ? m_zeilen[zeile].name : QString();
}

int Haekchenliste::eintraege(int zeile) const
{
    return zeile >= 0 && zeile < anzahl() ? static_cast<int>(m_zeilen[zeile].eintraege.size()) : 0;
}

QString Haekchenliste::eintrag(int zeile, int e) const
{
    // eintraege() is 0 for a row out of range, so this one test checks both indices.
    return e >= 0 && e < eintraege(zeile) ? m_zeilen[zeile].eintraege[e] : QString();
}

bool Haekchenliste::zeilenHaken(int zeile) const
{
    return zeile >= 0 && zeile < anzahl() && m_zeilen[zeile].haken;
}

bool Haekchenliste::eintragHaken(int zeile, int e) const
{
    return e >= 0 && e < eintraege(zeile) && m_zeilen[zeile].eintragHaken[e];
}

bool Haekchenliste::setzeZeilenHaken(int zeile, bool an)
{
    // False for a row out of range or an unchanged tick, so callers act only on real changes. Only
    // a repaint follows, because a tick changes no width.
    if (zeile < 0 || zeile >= anzahl() || m_zeilen[zeile].haken == an)
        return false;
    m_zeilen[zeile].haken = an;
    viewport()->update();
    return true;
}

bool Haekchenliste::setzeEintragHaken(int zeile, int e, bool an)
{
    if (e < 0 || e >= eintraege(zeile) || m_zeilen[zeile].eintragHaken[e] == an)
        return false;
    m_zeilen[zeile].eintragHaken[e] = an;
    viewport()->update();
    return true;
}

bool Haekchenliste::setzeAlleEintraege(bool an)
{
    bool geaendert = false;
    for (Zeile &z : m_zeilen)
        for (bool &h : z.eintragHaken)
            if (h != an) {
                h = an;
                geaendert = true;
            }
    if (geaendert)
        viewport()->update();
    return geaendert;
}

bool Haekchenliste::irgendeinEintrag() const
{
    for (const Zeile &z : m_zeilen)
        if (z.eintragHaken.contains(true))
            return true;
    return false;
}

bool Haekchenliste::irgendeinEintragFrei() const
{
    for (const Zeile &z : m_zeilen)
        if (z.eintragHaken.contains(false))
            return true;
    return false;
}

void Haekchenliste::ungueltig()
{
    m_ausgelegt = false;
    m_kopf->update();
    viewport()->update();
    // The scroll range follows once, after a burst of added rows.
    if (m_bereichGeplant)
        return;
    m_bereichGeplant = true;
    // Queued, so a burst of appended rows leads to one layout, run once the event loop is reached
    // again. The range is the total height beyond one viewport. Example: 900 px of rows in a 300
    // px viewport give a range of 0 to 600 and a page step of 100.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_bereichGeplant = false;
            auslegen();
            const int hoehe = m_oben.isEmpty() ? 0 : m_oben.last();
            QScrollBar *sb = verticalScrollBar();
            sb->setRange(0, std::max(0, hoehe - viewport()->height()));
            sb->setPageStep(std::max(1, viewport()->height() / 3));
            sb->setSingleStep(zeilenHoehe());
        },
        Qt::QueuedConnection);
}

void Haekchenliste::auslegen() const
{
    const int breite = viewport()->width();
    // The layout is kept until ungueltig() clears it or the viewport width changes, because only
    // the width decides where entries wrap.
    if (m_ausgelegt && breite == m_breite)
        return;
    const int zh = zeilenHoehe();
    const int links = x0();
    // One slot more than there are rows: the last holds the total height, which zeileBei and the
    // scroll range use as the end.
    m_oben.resize(anzahl() + 1);
    int y = 0;
    for (int r = 0; r < anzahl(); ++r) {
        m_oben[r] = y;
        // Uses the same right edge as rechteck and paintEvent; otherwise hit tests and drawing
        // would wrap entries differently.
        const int linien = eintraegeLegen(m_zeilen[r].breiten, links, breite - Rand, [](int, int, int, int) {});
        // The extra pixel holds the row's bottom line, which paintEvent draws at unten - 1.
        y += linien * zh + 1;
    }
    m_oben[anzahl()] = y;
    m_breite = breite;
    m_ausgelegt = true;
}

int Haekchenliste::zeileBei(int y) const
{
    auslegen();
    // y is in content coordinates, with the scroll offset already added. The result is -1 when
    // there are no rows or y is above the first row or below the last.
    if (anzahl() == 0 || y < 0 || y >= m_oben.last())
        return -1;
    // upper_bound searches only the row tops, not the end slot, for the first top beyond y; y lies
    // in the row before it. Example: tops {0, 23, 69, 92} and y 30 give index 2, so row 1.
    const auto it = std::upper_bound(m_oben.begin(), m_oben.end() - 1, y);
    return static_cast<int>(it - m_oben.begin()) - 1;
}

QRect Haekchenliste::rechteck(int zeile, int e) const
{
    if (zeile < 0 || zeile >= anzahl() || e < -1 || e >= eintraege(zeile))
        return {};
    auslegen();
    const int zh = zeilenHoehe();
    // Viewport coordinates: the scroll offset is subtracted.
    const int oben = m_oben[zeile] - verticalScrollBar()->value();
    if (e < 0)
        return QRect(Rand, oben, m_zeilen[zeile].nameBreite, zh);
    QRect r;
    // Follows the same flow as auslegen and keeps only entry e. The width leaves out EintragLuft,
    // so the rect covers only the box and the text.
    eintraegeLegen(m_zeilen[zeile].breiten, x0(), viewport()->width() - Rand, [&](int i, int linie, int x, int w) {
        if (i == e)
            r = QRect(x, oben + linie * zh, w - EintragLuft, zh);
    });
    return r;
}

void Haekchenliste::kopfZeichnen(QPainter &p, int breite) const
{
    QFont fett = font();
    fett.setBold(true);
    p.setFont(fett);
    p.setPen(palette().color(QPalette::ButtonText));
    const int h = m_kopf->height();
    // The left caption is clipped before the separator line at x0() - Trenner/2.
    p.drawText(QRect(Rand, 0, x0() - Rand - Trenner / 2, h), Qt::AlignVCenter | Qt::AlignLeft, m_kopfLinks);
    p.drawText(QRect(x0(), 0, breite - x0() - Rand, h), Qt::AlignVCenter | Qt::AlignLeft, m_kopfRechts);
    p.setPen(palette().color(QPalette::Mid));
    p.drawLine(0, h - 1, breite, h - 1);
    p.drawLine(x0() - Trenner / 2, 0, x0() - Trenner / 2, h);
}

void Haekchenliste::paintEvent(QPaintEvent *ereignis)
{
    auslegen();
    QPainter p(viewport());
    const QRect sichtbar = ereignis->rect();
    const int versatz = verticalScrollBar()->value();
    const int zh = zeilenHoehe();
    const int k = kaestchen();
    const int breite = viewport()->width();
    const int links = x0();
    const QColor linie = palette().color(QPalette::Midlight).darker(110);
    const QColor text = palette().color(QPalette::Text);

    auto kasten = [&](int x, int y, bool an) {
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = QRect(x, y + (zh - k) / 2, k, k);
        opt.state = (isEnabled() ? QStyle::State_Enabled : QStyle::State_None) | (an ? QStyle::State_On : QStyle::State_Off);
        style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, this);
    };
    auto fokus = [&](const QRect &r) {
        if (!hasFocus())
            return;
        QStyleOptionFocusRect opt;
        opt.initFrom(this);
        opt.rect = r.adjusted(-2, 1, 2, -1);
        opt.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &opt, &p, this);
    };

    // Painting begins with the row under the top of the damaged rect. When no row is there, a y0
    // below 0 starts at the first row and a y0 past the end skips the loop.
    const int y0 = sichtbar.top() + versatz;
    int r = zeileBei(y0);
    if (r < 0)
        r = y0 < 0 ? 0 : anzahl();
    for (; r < anzahl(); ++r) {
        const int oben = m_oben[r] - versatz;
        // Rows below the damaged rect are not drawn, so the cost follows what is visible rather
        // than the row count.
        if (oben > sichtbar.bottom())
            break;
        const int unten = m_oben[r + 1] - versatz;
        const Zeile &z = m_zeilen[r];

        // name
        p.setPen(text);
        QRect nameRect(Rand, oben, z.nameBreite, zh);
        int xText = Rand;
        if (m_art == Art::Logger) {
            kasten(Rand, oben, z.haken);
            xText += k + Abstand;
        }
        p.drawText(QRect(xText, oben, links - Trenner - xText + Rand, zh), Qt::AlignVCenter | Qt::AlignLeft, z.name);
        // The fokus helper draws nothing unless the list has keyboard focus; a focus entry of -1
        // marks the name.
        if (r == m_fokusZeile && m_fokusEintrag < 0)
            fokus(nameRect);

        // entries
        eintraegeLegen(z.breiten, links, breite - Rand, [&](int i, int l, int x, int w) {
            const int y = oben + l * zh;
            int xe = x;
            if (m_art == Art::Kurven) {
                kasten(x, y, z.eintragHaken[i]);
                xe += k + Abstand;
            } else if (x > links) {
                // designations side by side: a thin line between them
                p.setPen(linie);
                // Drawn only for an entry that is not the first on its line, in the middle of the
                // EintragLuft gap before it.
                p.drawLine(x - EintragLuft / 2, y + 4, x - EintragLuft / 2, y + zh - 5);
            }
            p.setPen(text);
            p.drawText(QRect(xe, y, x + w - EintragLuft - xe + 2, zh), Qt::AlignVCenter | Qt::AlignLeft, z.eintraege[i]);
            if (r == m_fokusZeile && m_fokusEintrag == i)
                fokus(QRect(x, y, w - EintragLuft, zh));
        });

        p.setPen(linie);
        p.drawLine(0, unten - 1, breite, unten - 1);
        p.drawLine(links - Trenner / 2, oben, links - Trenner / 2, unten - 1);
    }
}

void Haekchenliste::resizeEvent(QResizeEvent *ereignis)
{
    QAbstractScrollArea::resizeEvent(ereignis);
    const QRect v = viewport()->geometry();
    // The header starts inside the frame and covers exactly the top viewport margin set in the
    // constructor.
    m_kopf->setGeometry(v.left(), frameWidth(), v.width(), zeilenHoehe() + 4);
    ungueltig();
}

void Haekchenliste::mousePressEvent(QMouseEvent *ereignis)
{
    if (ereignis->button() != Qt::LeftButton)
        return;
    const QPoint pos = ereignis->position().toPoint();
    // The click position is turned into content coordinates before zeileBei.
    const int r = zeileBei(pos.y() + verticalScrollBar()->value());
    if (r < 0)
        return;
    // -2 means no hit. Left of the separator only the name counts; right of it, each entry's rect
    // does. A click in a gap or beside the name changes neither the focus nor anything else.
    int treffer = -2;
    if (pos.x() < x0() - Trenner / 2) {
        if (rechteck(r, -1).contains(pos))
            treffer = -1;
    } else {
        for (int e = 0; e < eintraege(r); ++e)
            if (rechteck(r, e).contains(pos))
                treffer = e;
    }
    if (treffer < -1)
        return;
    m_fokusZeile = r;
    m_fokusEintrag = treffer;
    viewport()->update();
    emit angeklickt(r, treffer);
}

void Haekchenliste::keyPressEvent(QKeyEvent *ereignis)
{
    if (anzahl() == 0) {
        QAbstractScrollArea::keyPressEvent(ereignis);
        return;
    }
    // Taken from the row before an Up or Down move. After the switch the entry is clamped to the
    // new row, so moving onto a shorter row lands on its last entry, and onto a row without
    // entries on its name.
    const int letzteSpalte = eintraege(m_fokusZeile) - 1;
    switch (ereignis->key()) {
    case Qt::Key_Up: m_fokusZeile = std::max(0, m_fokusZeile - 1); break;
    case Qt::Key_Down: m_fokusZeile = std::min(anzahl() - 1, m_fokusZeile + 1); break;
    case Qt::Key_Home: m_fokusZeile = 0; break;
    case Qt::Key_End: m_fokusZeile = anzahl() - 1; break;
    case Qt::Key_Left: m_fokusEintrag = std::max(-1, m_fokusEintrag - 1); break;
    case Qt::Key_Right: m_fokusEintrag = std::min(letzteSpalte, m_fokusEintrag + 1); break;
    case Qt::Key_Space:
        // Space reports the focused item as a click would; the list changes no tick itself.
        emit angeklickt(m_fokusZeile, m_fokusEintrag);
        return;
    default: QAbstractScrollArea::keyPressEvent(ereignis); return;
    }
    m_fokusEintrag = std::min(m_fokusEintrag, eintraege(m_fokusZeile) - 1);
    fokusZeigen();
}

void Haekchenliste::fokusZeigen()
{
    // Scrolls just far enough to show the focused rect: up when it starts above the viewport, down
    // when it ends below.
    const QRect r = rechteck(m_fokusZeile, m_fokusEintrag);
    QScrollBar *sb = verticalScrollBar();
    if (r.top() < 0)
        sb->setValue(sb->value() + r.top());
    else if (r.bottom() > viewport()->height())
        sb->setValue(sb->value() + r.bottom() - viewport()->height() + 1);
    viewport()->update();
}

void Haekchenliste::scrollContentsBy(int, int)
{
    // paintEvent draws everything at the current scroll offset, so a full repaint takes the place
    // of Qt's pixel scrolling.
    viewport()->update();
}

void Haekchenliste::changeEvent(QEvent *ereignis)
{
    QAbstractScrollArea::changeEvent(ereignis);
    // Widths come from the font metrics and the indicator size, so a new font or style needs new
    // measurements, a new header margin and a new layout.
    if (ereignis->type() == QEvent::FontChange || ereignis->type() == QEvent::StyleChange) {
        allesMessen();
        setViewportMargins(0, zeilenHoehe() + 4, 0, 0);
        ungueltig();
    }
}

void Haekchenliste::focusInEvent(QFocusEvent *ereignis)
{
    QAbstractScrollArea::focusInEvent(ereignis);
    // Repaints so the focus frame appears or disappears, since it is drawn only while the list has
    // focus.
    viewport()->update();
}

void Haekchenliste::focusOutEvent(QFocusEvent *ereignis)
{
    QAbstractScrollArea::focusOutEvent(ereignis);
    viewport()->update();
}

} // namespace ranconn
