// The diagram's series: adding (grouped by unit onto the two value axes),
// refreshing from their sources, removing, and what the host reads back.
#include "plotvane/Diagram.h"

#include "plotvane/DiagramIntern.h"
#include "plotvane/PlotvaneGemeinsam.h"
#include "plotvane/PlotvaneTexte.h"
#include "plotvane/Rueckfragen.h"
#include "plotvane/frm_DiagrammLoeschen.h"

#include <QAction>
#include <QScrollBar>

#include <algorithm>

namespace plotvane {

using diagramm::gesetzt;

short Diagram::NumGroups() const
{
    // Counts the non-empty groups (0..2). It does not tell which group holds series.
    return static_cast<short>((m_chart.gruppen[0].empty() ? 0 : 1) + (m_chart.gruppen[1].empty() ? 0 : 1));
}

QVariant Diagram::NumSeries(short group) const
{
    // Any other group gives 0, not the empty value that the source queries return.
    if (group == 1 || group == 2)
        return static_cast<int>(m_chart.gruppen[group - 1].size());
    return 0;
}

QString Diagram::seriesName(int gruppe, int kurve) const
{
    // kurve counts from 1; anything outside 1..count gives an empty string.
    if (gruppe < 1 || gruppe > 2 || kurve < 1 || kurve > m_info[gruppe - 1].size())
        return QString();
    return m_info[gruppe - 1][kurve - 1].seriesName;
}

QVariant Diagram::QuellModul(short Gruppe, short Kurve) const
{
    if (Gruppe < 1 || Gruppe > 2 || Kurve < 1 || Kurve > m_info[Gruppe - 1].size())
        return QVariant();
    return m_info[Gruppe - 1][Kurve - 1].modulIndex;
}

QVariant Diagram::QuellKanal(short Gruppe, short Kurve) const
{
    if (Gruppe < 1 || Gruppe > 2 || Kurve < 1 || Kurve > m_info[Gruppe - 1].size())
        return QVariant();
    return m_info[Gruppe - 1][Kurve - 1].kanal;
}

QVariant Diagram::QuellFormart(short Gruppe, short Kurve) const
{
    if (Gruppe < 1 || Gruppe > 2 || Kurve < 1 || Kurve > m_info[Gruppe - 1].size())
        return QVariant();
    return m_info[Gruppe - 1][Kurve - 1].formart;
}

QVariant Diagram::DatenTmax() const { return m_chart.datenX().max; }
QVariant Diagram::DatenTmin() const { return m_chart.datenX().min; }
QVariant Diagram::AnsichtTmin() const { return m_chart.x.min; }
QVariant Diagram::AnsichtTmax() const { return m_chart.x.max; }

double Diagram::DatenYmax(short Axis) const
{
    const int a = Axis == 2 ? 2 : 1;
    const Chart::Bereich d = m_chart.datenY(a);
    // Any Axis other than 2 means the left axis. The data extent is widened by the margin the
    // settings dialog stored, e.g. a data max of 10 with marginHi 3 gives 13.
    return d.leer() ? d.max : d.max + m_marginHi[a - 1];
}

double Diagram::DatenYmin(short Axis) const
{
    const int a = Axis == 2 ? 2 : 1;
    const Chart::Bereich d = m_chart.datenY(a);
    return d.leer() ? d.min : d.min - m_marginLo[a - 1];
}

QVariant Diagram::AnsichtYmin(short Axis) const
{
    if (Axis == 1 || Axis == 2)
        return m_chart.y[Axis - 1].min;
    return QVariant();
}

QVariant Diagram::AnsichtYmax(short Axis) const
{
    if (Axis == 1 || Axis == 2)
        return m_chart.y[Axis - 1].max;
    return QVariant();
}

bool Diagram::ZoomedX() const
{
    const Chart::Bereich d = m_chart.datenX();
    // Exact comparison, so any difference between the view and the data's time range counts as
    // zoomed.
    return m_chart.x.min != d.min || m_chart.x.max != d.max;
}

int Diagram::gruppenDezimalen(int gruppe) const
{
    // Stays 0 for an invalid group or a group without series.
    int dp = 0;
    if (gruppe == 1 || gruppe == 2)
        for (const SerienInfo &i : m_info[gruppe - 1])
            dp = std::max(dp, i.dezimalen);
    return dp;
}

QString Diagram::wertText(double wert, int dezimalen, int gruppe) const
{
    const QString einheit = gruppe == 1 || gruppe == 2 ? m_unit[gruppe - 1] : QString();
    // The value is rounded and then formatted with the chart's locale. Example: 3.14159 with 2
    // decimals and unit "K" gives "3.14 K", with the locale's decimal separator.
    const QString zahl = m_chart.locale.toString(diagramm::runde(wert, dezimalen), 'f', dezimalen);
    return einheit.isEmpty() ? zahl : zahl + QLatin1Char(' ') + einheit;
}

bool Diagram::SeriesAdd(const QString &QuellModulCaption, short QuellModulFormart, short QuellModulIndex,
                        short QuellKanal, int Datensaetze, const QVector<double> &X, const QVector<double> &ypuffer,
                        const QString &Unit, const QString &Messart, bool Alarm, double AlarmMin, double AlarmMax)
{
    // Chart updates are held back and the wait pointer is shown for the whole call. Every refusal
    // returns false.
    Buendel buendel(*this);
    Sanduhr sanduhr;
    // a count the arrays do not hold is refused
    if (Datensaetze < 0 || Datensaetze > X.size() || Datensaetze > ypuffer.size())
        return false;
    // Shows the message with the source caption and measurement type, and yields false for the
    // caller to return.
    const auto melde = [&](int text, int symbol) {
        fehlerBox(pvtext::text(text) + QuellModulCaption + QLatin1Char(' ') + Messart, symbol, hostTitel());
        return false;
    };
    // Choosing the axis: with none in use, left. With one in use, left if the unit matches, else
    // right. With two, the matching unit (right checked first); no match refuses with message 500.
    const int inGebrauch = NumGroups();
    int g = 0;
    if (inGebrauch == 0)
        g = 1;
    else if (inGebrauch == 1)
        g = Unit == m_unit[0] ? 1 : 2;
    else
        g = Unit == m_unit[1] ? 2 : Unit == m_unit[0] ? 1 : 0;
    if (g == 0)
        return melde(500, pvmb::Exclamation);
    // A series with the same caption and measurement type whose first and last times match the new
    // data is refused as already present. This is checked only when there are points, because X[0]
    // is read.
    if (Datensaetze > 0) {
        for (int gr = 0; gr < 2; ++gr)
            for (int k = 0; k < m_info[gr].size(); ++k) {
                const SerienInfo &i = m_info[gr][k];
                const Chart::Serie &s = m_chart.gruppen[gr][static_cast<std::size_t>(k)];
                if (i.caption == QuellModulCaption && i.messart == Messart && !s.t.empty() && s.t.front() == X[0] &&
                    s.t.back() == X[Datensaetze - 1])
                    return melde(501, pvmb::Information);
            }
    }
    // At most MaxSerien series per axis.
    if (m_chart.gruppen[g - 1].size() >= static_cast<std::size_t>(Chart::MaxSerien))
        return melde(502, pvmb::Exclamation);

    // Adding to the left while at most one axis is in use sets the left title and hides the right
    // axis. The first series on the right sets the right title and shows that axis.
    if (g == 1 && inGebrauch < 2) {
        m_chart.y[0].titel = Unit;
        m_chart.y[1].sichtbar = false;
    } else if (g == 2 && inGebrauch <= 1) {
        m_chart.y[1].titel = Unit;
        m_chart.y[1].sichtbar = true;
    }
    Chart::Serie s;
    // the caller's arrays are shared, not copied, when they hold just the points
    s.t = Datensaetze == X.size() ? X : X.first(Datensaetze);
    s.y = Datensaetze == ypuffer.size() ? ypuffer : ypuffer.first(Datensaetze);
    s.neuBerechnen();
    SerienInfo info;
    info.caption = QuellModulCaption;
    info.formart = QuellModulFormart;
    info.modulIndex = QuellModulIndex;
    info.kanal = QuellKanal;
    info.messart = Messart;
    // Example: caption "M1", measurement type "Temp" and unit "K" give "M1: Temp [K]", used for
    // both the legend and seriesName().
    info.seriesName = QuellModulCaption + QStringLiteral(": ") + Messart + QStringLiteral(" [") + Unit + QLatin1Char(']');
    info.alarm = Alarm;
    info.alarmMin = AlarmMin;
    info.alarmMax = AlarmMax;
    // At most 4 decimals, taken from the values.
    info.dezimalen = diagramm::dezimalenDerWerte(s.y);
    s.legende = info.seriesName;
    // n is the new series' place, which selects its style slot.
    const std::size_t n = m_chart.gruppen[g - 1].size();
    m_chart.gruppen[g - 1].push_back(std::move(s));
    m_info[g - 1].push_back(info);
    m_unit[g - 1] = Unit;

    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    Chart::Stil &stil = m_chart.stile[g - 1][n];
    // Symbols are used only while they are on and the series has fewer than 10001 points;
    // otherwise shape 1.
    stil.symbolForm = (Datensaetze < 10001 && m_symbole) ? gem.stile[g - 1][n].symbolMuster : 1;
    if (Datensaetze > 48000 && m_symbole) {
        // too many points for symbols: off for the whole diagram
        wendeSymboleAn(false);
        emit SymbolsChanged();
    }
    // Legend texts and time axis labels are refreshed; the right axis spacing only when both axes
    // are in use.
    legendenTexte();
    if (NumGroups() == 2)
        pY2Spacing();
    pTimeAxisLabels();
    return true;
}

void Diagram::SeriesUpdate(short QuellFormart, short QuellModul, short QuellIndex, int Datensaetze,
                           const QVector<double> &X, const QVector<QVector<double>> &Y)
{
    // QuellIndex counts from 1 into Y. Bad indices or counts return without any change or signal.
    if (QuellIndex < 1 || QuellIndex > Y.size() || Datensaetze < 0 || Datensaetze > X.size() ||
        Datensaetze > Y[QuellIndex - 1].size())
        return;
    const QVector<double> &werte = Y[QuellIndex - 1];
    bool getroffen = false;
    {
        Buendel buendel(*this);
        // Every series with this module, channel and format is refreshed, which may be more than
        // one.
        for (int g = 0; g < 2; ++g)
            for (int k = 0; k < m_info[g].size(); ++k) {
                // A copy, because m_info[g][k] is written further down in this loop.
                const SerienInfo i = m_info[g][k];
                if (i.modulIndex != QuellModul || i.kanal != QuellIndex || i.formart != QuellFormart)
                    continue;
                Chart::Serie &s = m_chart.gruppen[g][static_cast<std::size_t>(k)];
                s.t = Datensaetze == X.size() ? X : X.first(Datensaetze);
                s.y = QVector<double>(Datensaetze);
                double *y = s.y.data();
                // Values above the format's limit, or NaN (v != v), become gaps.
                const double grenze = QuellFormart != 0 ? 1e307 : 13056.0;
                for (int j = 0; j < Datensaetze; ++j) {
                    const double v = werte[j];
                    y[j] = (v > grenze || v != v) ? Chart::GapValue : v;
                }
                s.neuBerechnen();
                // Decimals are recomputed from the new values.
                m_info[g][k].dezimalen = diagramm::dezimalenDerWerte(s.y);
                getroffen = true;
            }
    }
    if (!getroffen)
        return;
    // labels on points that are gone go with them
    const int vorher = m_chart.labels.size();
    m_chart.labels.erase(std::remove_if(m_chart.labels.begin(), m_chart.labels.end(),
                                        [&](const Chart::DatenLabel &l) {
                                            const Chart::Serie *s = m_chart.serie(l.gruppe, l.serie);
                                            return !s || l.punkt < 1 || static_cast<std::size_t>(l.punkt) > s->anzahl();
                                        }),
                         m_chart.labels.end());
    if (m_chart.labels.size() != vorher) {
        aktualisiereLabelKnopf();
        emit LabelsChanged();
    }
    // With a fixed period, the view becomes the last m_tRangeCount units ending at the data's end,
    // keeping the left axis view. Otherwise a zoomed diagram refits only the time axis, and an
    // unzoomed one refits everything.
    if (m_fixedPeriod) {
        const Chart::Bereich d = m_chart.datenX();
        if (d.leer())
            return;
        double tmax = d.max;
        double tmin = tmax - m_tRangeCount * achsen::einheitInTagen(m_tRangeUnit);
        ZoomExplizit(0, tmin, tmax, m_chart.y[0].min, m_chart.y[0].max);
    } else if (m_level > 0) {
        ZoomXall();
    } else {
        ZoomAll();
    }
}

bool Diagram::SeriesDelete(short KurvenGruppe, short KurvenIndex)
{
    // Invalid arguments change nothing; the result tells whether any series remain.
    if (KurvenGruppe < 1 || KurvenGruppe > 2 || KurvenIndex < 1 ||
        KurvenIndex > static_cast<int>(m_chart.gruppen[KurvenGruppe - 1].size()))
        return NumGroups() > 0;
    // With labels present, removal needs confirmation; Cancel keeps everything, labels included.
    // Any removal clears all labels.
    if (HasLabels()) {
        if (rueck().meldung(this, pvtext::text(512), pvmb::OkCancel | pvmb::Information, pvtext::text(201)) ==
            pvmb::Cancel)
            return NumGroups() > 0;
    }
    const bool hatteLabels = HasLabels();
    m_chart.labels.clear();
    {
        Sanduhr sanduhr;
        Buendel buendel(*this);
        const int vorher = NumGroups();
        // The right axis view is taken before removal and ZoomAll, because the left axis may take
        // it over.
        const Paar rechtsAnsicht{m_chart.y[1].min, m_chart.y[1].max};
        const int g = KurvenGruppe - 1;
        m_chart.gruppen[g].erase(m_chart.gruppen[g].begin() + (KurvenIndex - 1));
        m_info[g].removeAt(KurvenIndex - 1);
        // styles stay with their places; the series move down one place each
        if (m_level == 0)
            ZoomAll();
        // The count of axes in use dropped from two. If the left one emptied, the right group
        // moves onto it. Either way the right axis, its scroll bar and its zoom tool are switched
        // off.
        if (vorher == 2 && NumGroups() < 2) {
            if (m_chart.gruppen[0].empty())
                entferneGruppe2InGruppe1(rechtsAnsicht);
            m_chart.y[1].sichtbar = false;
            m_scrY2->hide();
            if (QAction *a = werkzeug(QStringLiteral("ZoomY2")))
                a->setEnabled(false);
            // no right axis left to zoom: the mouse zoom acts on the left one
            m_zoomOnY2 = false;
            if (QAction *a = werkzeug(QStringLiteral("ZoomY1")))
                a->setChecked(true);
        }
        legendenTexte();
        // Layout is redone when the legend shows or the number of axes in use changed.
        if (m_chart.legendeSichtbar || vorher != NumGroups())
            pLayout();
    }
    aktualisiereLabelKnopf();
    // Emitted after the held-back updates have been released.
    if (hatteLabels)
        emit LabelsChanged();
    return NumGroups() > 0;
}

void Diagram::entferneGruppe2InGruppe1(std::pair<double, double> rechtsAnsicht)
{
    m_unit[0] = m_unit[1];
    m_unit[1].clear();
    // Series, source details and unit move to the left axis, and the right ones are emptied.
    m_chart.gruppen[0] = std::move(m_chart.gruppen[1]);
    m_chart.gruppen[1].clear();
    m_info[0] = m_info[1];
    m_info[1].clear();
    // the left axis takes over the right axis's view, history, margins and
    // fixed flag; the mouse zoom returns to the left axis
    m_chart.y[0].min = rechtsAnsicht.first;
    m_chart.y[0].max = rechtsAnsicht.second;
    m_chart.y[0].titel = m_unit[0];
    m_histY[0] = m_histY[1];
    // 1e308 is the value gesetzt() treats as unset.
    m_histY[1].fill({1e308, 1e308});
    m_marginLo[0] = m_marginLo[1];
    m_marginHi[0] = m_marginHi[1];
    m_fixed[0] = m_fixed[1];
    m_marginLo[1] = m_marginHi[1] = 0;
    m_fixed[1] = false;
    m_chart.y[1].min = m_chart.y[1].max = 1e308;
    m_zoomOnY2 = false;
    if (QAction *a = werkzeug(QStringLiteral("ZoomY1")))
        a->setChecked(true);
    // the symbols follow the styles of the left group
    const PlotvaneGemeinsam &gem = PlotvaneGemeinsam::instanz();
    for (std::size_t k = 0; k < m_chart.gruppen[0].size(); ++k) {
        // Style slots differ between the two axes, so shapes are derived again: none for series of
        // 10001 points or more, or while symbols are off.
        const bool lang = m_chart.gruppen[0][k].anzahl() >= 10001;
        m_chart.stile[0][k].symbolForm = (m_symbole && !lang) ? gem.stile[0][k].symbolMuster : 1;
    }
    // Applies the taken-over left view together with the current time view.
    pSetView(1, m_chart.x.min, m_chart.x.max, m_chart.y[0].min, m_chart.y[0].max);
}

void Diagram::Delete()
{
    frm_DiagrammLoeschen dlg(this);
    for (int g = 0; g < 2; ++g) {
        QStringList eintraege;
        for (const SerienInfo &i : m_info[g])
            eintraege << i.caption + QLatin1Char(' ') + i.messart;
        dlg.setzeEintraege(g + 1, eintraege, m_chart.y[g].titel);
    }
    dlg.ordneAn();
    if (rueck().dialog(dlg) == QDialog::Accepted && dlg.DialogOk) {
        // (group, index) pairs first; group 2 before group 1, highest first,
        // so that no removal moves a series still to be removed
        for (int g = 2; g >= 1; --g) {
            QList<int> wahl = dlg.auswahl(g);
            // Indices sorted from highest to lowest.
            std::sort(wahl.begin(), wahl.end(), std::greater<int>());
            for (int index : wahl)
                SeriesDelete(static_cast<short>(g), static_cast<short>(index));
        }
    }
    // With no series left, the host window is closed unless the host is this control itself.
    if (NumGroups() == 0) {
        QWidget *host = hostFenster();
        if (host != this)
            host->close();
    }
}

} // namespace plotvane
