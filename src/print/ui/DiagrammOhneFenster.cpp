/*
 * Wraps a windowless plotvane::Diagram owned here behind the DiagrammZiel calls and forwards most
 * of them to it. The constructor gives the control a Still object that answers every question
 * without showing anything, then sets the language, the title, a hidden toolbar and a fixed size.
 * SeriesAdd and SeriesUpdate check counts and channel numbers before forwarding. The source
 * queries turn the control's missing answers into -1.
 */
#include "print/ui/DiagrammOhneFenster.h"

#include "base/Kontext.h"
#include "plotvane/Diagram.h"
#include "plotvane/Rueckfragen.h"

class DiagrammOhneFenster::Still final : public plotvane::Rueckfragen
{
public:
    // A question in Yes/No style, judged by the style's low three bits, is answered No; every
    // other style is answered Ok.
    int meldung(QWidget *, const QString &, int stil, const QString &) override
    {
        return (stil & 7) == plotvane::pvmb::YesNo ? plotvane::pvmb::No : plotvane::pvmb::Ok;
    }
    // Input requests get an empty text, dialogs 0, colour choices an invalid colour, and beeps do
    // nothing.
    QString eingabe(QWidget *, const QString &, const QString &, const QString &) override { return QString(); }
    int dialog(QDialog &) override { return 0; }
    QColor farbe(QWidget *, const QColor &) override { return QColor(); }
    void piep() override {}
};

DiagrammOhneFenster::DiagrammOhneFenster(const Kontext &ctx, const QString &titel)
    : m_still(std::make_unique<Still>()), m_diagram(std::make_unique<plotvane::Diagram>()), m_caption(titel)
{
    m_diagram->setRueckfragen(m_still.get());
    m_diagram->SetLanguage(short(ctx.Sprachbasis));
    m_diagram->setTitel(titel);
    m_diagram->setShowToolbar(false);
    m_diagram->resize(1000, 620);
}

DiagrammOhneFenster::~DiagrammOhneFenster() = default;

bool DiagrammOhneFenster::IsBatched() const { return m_diagram->IsBatched(); }
void DiagrammOhneFenster::setIsBatched(bool an) { m_diagram->setIsBatched(an); }

bool DiagrammOhneFenster::SeriesAdd(const QString &quelle, short formart, short modul, short kanal, int anzahl,
                                    const QVector<double> &x, const QVector<double> &y, const QString &einheit,
                                    const QString &messart, bool alarm, double alarmMin, double alarmMax)
{
    // Rejected before the control sees it: a negative count, a count beyond either vector, or a
    // module or channel below 1.
    if (anzahl < 0 || anzahl > x.size() || anzahl > y.size() || modul < 1 || kanal < 1)
        return false;
    return m_diagram->SeriesAdd(quelle, formart, modul, kanal, anzahl, x, y, einheit, messart, alarm, alarmMin,
                                alarmMax);
}

void DiagrammOhneFenster::SeriesUpdate(short formart, short modul, short kanal, int anzahl, const QVector<double> &x,
                                       const QVector<double> &y)
{
    if (anzahl < 0 || anzahl > x.size() || anzahl > y.size() || kanal < 1)
        return;
    // The control takes one vector per channel, and only the given channel's slot is filled. For
    // example, kanal 3 gives werte[2] = y with two empty vectors before it.
    QVector<QVector<double>> werte(kanal);
    werte[kanal - 1] = y;
    m_diagram->SeriesUpdate(formart, modul, kanal, anzahl, x, werte);
}

bool DiagrammOhneFenster::SeriesDelete(short gruppe, short serie) { return m_diagram->SeriesDelete(gruppe, serie); }
short DiagrammOhneFenster::NumGroups() const { return m_diagram->NumGroups(); }
// An invalid answer becomes 0 through QVariant::toInt.
int DiagrammOhneFenster::NumSeries(short gruppe) const { return m_diagram->NumSeries(gruppe).toInt(); }

int DiagrammOhneFenster::QuellModul(short gruppe, short serie) const
{
    const QVariant v = m_diagram->QuellModul(gruppe, serie);
    // -1 when the control has no answer for that group and series.
    return v.isValid() ? v.toInt() : -1;
}

int DiagrammOhneFenster::QuellKanal(short gruppe, short serie) const
{
    const QVariant v = m_diagram->QuellKanal(gruppe, serie);
    return v.isValid() ? v.toInt() : -1;
}

int DiagrammOhneFenster::QuellFormArt(short gruppe, short serie) const
{
    const QVariant v = m_diagram->QuellFormart(gruppe, serie);
    return v.isValid() ? v.toInt() : -1;
}

bool DiagrammOhneFenster::ZoomAll() { return m_diagram->ZoomAll(); }
