/*
 * Holds the normalized-signal dialog's state and turns each user choice into one bus write to the
 * module at cfg_Adresse. Laden fills every label, text and list position from the cfg_ members,
 * and it runs again after each accepted write, so the form mirrors the stored values. The laedt
 * flag is up while Laden runs, and the choice handlers ignore calls then, so filling the widgets
 * sends nothing back. sende, angenommen and busFehler form the shared write path: send the
 * command, then report rounding or a bus error under the dialog's title plus a suffix.
 */
#include "logger/ConfigQVard.h"

#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Zahlen.h"
#include "bus/BusBibliothek.h"
#include "bus/BusVerbindung.h"
#include "bus/KovinetBefehle.h"
#include "logger/ZahlEingabe.h"

#include <algorithm>
#include <cmath>

namespace bf = kv::befehl;

namespace {
constexpr int TextTitel = 233, TextDezimalpunkt = 920, TextAnzeige = 862, TextMin = 938, TextMax = 937,
              TextQuelle = 865, TextEinheit = 990, TextOk = 200, TextEntspricht = 620, TextUngueltig = 714,
              TextGerundet = 776;
constexpr int MaxDezimalen = 3;
const QString SuffixMessart = QStringLiteral(" pEdit_AnzMessart");
const QString SuffixEinheit = QStringLiteral(" pEdit_AnzEinheit");
const QString SuffixMin = QStringLiteral(" pEdit_AnzMin");
const QString SuffixMax = QStringLiteral(" pEdit_AnzMax");
const QString SuffixDezimalen = QStringLiteral(" pEdit_AnzDP");
} // namespace

ConfigQVard::ConfigQVard(Kontext &ctx) : m_ctx(ctx) {}

// The bounds check makes a stored code outside 0..255, or any code before the lists are built (map
// still empty), give -1 (no entry) instead of reading out of range.
int ConfigQVard::einheitPosition(qint32 code) const
{
    return code >= 0 && code < m_einheitPos.size() ? m_einheitPos[code] : -1;
}

int ConfigQVard::messartPosition(qint32 code) const
{
    return code >= 0 && code < m_messartPos.size() ? m_messartPos[code] : -1;
}

// Reverse lookup: position -1, an empty combo selection, yields code -1, which codeGewaehlt
// ignores.
qint32 ConfigQVard::einheitCode(int pos) const
{
    return pos >= 0 && pos < m_einheitCodes.size() ? m_einheitCodes[pos] : -1;
}

qint32 ConfigQVard::messartCode(int pos) const
{
    return pos >= 0 && pos < m_messartCodes.size() ? m_messartCodes[pos] : -1;
}

QString ConfigQVard::zahl(double wert) const
{
    return DezimalText(m_ctx, wert, cfg_AnzDP);
}

// The status word is discarded; without a connection the KeineBibliothek code is returned and the
// bus is never touched.
int16_t ConfigQVard::sende(qint16 befehl, double &wert, qint32 &nummer)
{
    int16_t status = 0;
    return m_ctx.verbindung ? m_ctx.verbindung->Uebertragen(cfg_Adresse, befehl, status, wert, nummer)
                            : BusVerbindung::KeineBibliothek;
}

void ConfigQVard::busFehler(int code, const QString &suffix)
{
    // Without a connection the message is the generic error word followed by the code's number.
    const QString text = m_ctx.verbindung ? m_ctx.verbindung->BusFehlerText(code) : m_ctx.FehlerWort() + QString::number(code);
    m_ctx.ZeigeMeldung(text, mb::Exclamation, caption + suffix);
}

// A write the module took, perhaps rounded (text 776); false after a failure (shown).
bool ConfigQVard::angenommen(int16_t r, const QString &suffix)
{
    if (r == kv::Rundung)
        m_ctx.ZeigeMeldung(m_ctx.Text(TextGerundet), mb::Information, caption);
    else if (r < 0)
        busFehler(r, suffix);
    // The second clause keeps a rounding answer accepted even when kv::Rundung is a negative code.
    return r >= 0 || r == kv::Rundung;
}

void ConfigQVard::warteZeiger(bool an)
{
    if (m_ctx.meldungen)
        m_ctx.meldungen->warteZeiger(an);
}

void ConfigQVard::Oeffnen()
{
    // Both results are reset so that a reused object reports only writes made since this opening.
    cfg_Changed = false;
    KonfigGeaendert = false;
    Laden();
}

void ConfigQVard::Laden()
{
    laedt = true;
    caption = m_ctx.Text(TextTitel);
    lblDezimalpunkt = m_ctx.Text(TextDezimalpunkt);
    lblAnzeigeVon = m_ctx.Text(TextAnzeige) + QLatin1Char(' ') + m_ctx.Text(TextMin);
    lblAnzeigeBis = m_ctx.Text(TextAnzeige) + QLatin1Char(' ') + m_ctx.Text(TextMax);
    lblMessart = m_ctx.Text(TextQuelle);
    lblEinheit = m_ctx.Text(TextEinheit);
    btnOk = m_ctx.Text(TextOk);

    dezimalListe = {QStringLiteral("XXXX"), QStringLiteral("XXX.X"), QStringLiteral("XX.XX"), QStringLiteral("X.XXX")};
    // A stored count outside 0..3 selects no entry (-1); for example, 5 decimals leaves the list
    // unselected.
    dezimalPos = cfg_AnzDP >= 0 && cfg_AnzDP <= MaxDezimalen ? int(cfg_AnzDP) : -1;

    txbAnzeigeVon = zahl(cfg_AnzMin);
    txbAnzeigeBis = zahl(cfg_AnzMax);
    const auto messbereich = [this](double wert) {
        // The measuring-range hint uses cfg_MessDP and cfg_MessEinheit, not the display decimals,
        // so it keeps the input's own precision.
        return QLatin1Char('(') + m_ctx.Text(TextEntspricht) + QLatin1Char(' ') + DezimalText(m_ctx, wert, cfg_MessDP)
               + QLatin1Char(' ') + cfg_MessEinheit + QLatin1Char(')');
    };
    lblAnzeigeVon1 = messbereich(cfg_MessMin);
    lblAnzeigeBis1 = messbereich(cfg_MessMax);

    // The library's units and kinds in code order; a code without a text
    // (empty or "?") has no entry. The texts do not change while the dialog
    // is open, so the lists are built once.
    if (m_einheitCodes.isEmpty() && m_messartCodes.isEmpty()) {
        einheiten.clear();
        messarten.clear();
        // Both maps cover codes 0..255 and start at -1, so codes the library has no text for stay
        // unmapped.
        m_einheitPos.fill(-1, MaxCode + 1);
        m_messartPos.fill(-1, MaxCode + 1);
        // Without a connection the loop does not run and both lists stay empty, so the guard above
        // retries on the next Laden.
        for (qint32 code = 0; code <= MaxCode && m_ctx.verbindung; ++code) {
            const QString einheit = m_ctx.verbindung->TextEinheit(code);
            if (!einheit.isEmpty() && einheit != QLatin1String("?")) {
                // The position is the list length before the append, so kept codes get positions
                // 0, 1, 2...; if codes 0 and 3 have texts and 1 and 2 do not, code 3 gets position
                // 1.
                m_einheitPos[code] = int(einheiten.size());
                m_einheitCodes.append(code);
                einheiten.append(einheit);
            }
            const QString messart = m_ctx.verbindung->TextMessart(code);
            if (!messart.isEmpty() && messart != QLatin1String("?")) {
                m_messartPos[code] = int(messarten.size());
                m_messartCodes.append(code);
                messarten.append(messart);
            }
        }
    }
    // Positions are taken from the stored codes, so after a write the selection follows what the
    // module answered.
    einheitPos = einheitPosition(cfg_AnzEinheit);
    messartPos = messartPosition(cfg_AnzMessart);
    laedt = false;
}

void ConfigQVard::codeGewaehlt(qint16 befehl, qint32 code, qint32 &gespeichert, const QString &suffix)
{
    // A negative code (no entry) or the code already stored sends nothing.
    if (code < 0 || code == gespeichert)
        return;
    warteZeiger(true);
    // A failed write counts as a change too: the caller reads the channels again.
    cfg_Changed = true;
    double wert = 0;
    // The code travels in nummer, and the module's answer in nummer is what gets stored; it may
    // differ from the chosen code.
    qint32 nummer = code;
    if (!angenommen(sende(befehl, wert, nummer), suffix)) {
        warteZeiger(false);
        return;
    }
    gespeichert = nummer;
    Laden();
    warteZeiger(false);
}

void ConfigQVard::MessartGewaehlt(int pos)
{
    if (laedt)
        return;
    // When the write fails, Laden is not run, so this position stays as chosen while
    // cfg_AnzMessart keeps the old code.
    messartPos = pos;
    codeGewaehlt(bf::AnzeigeMessartSchreiben, messartCode(pos), cfg_AnzMessart, SuffixMessart);
}

void ConfigQVard::EinheitGewaehlt(int pos)
{
    if (laedt)
        return;
    einheitPos = pos;
    codeGewaehlt(bf::AnzeigeEinheitSchreiben, einheitCode(pos), cfg_AnzEinheit, SuffixEinheit);
}

void ConfigQVard::grenzeEingegeben(qint16 befehl, const QString &text, double &gespeichert, QString &feld,
                                   const QString &suffix)
{
    if (laedt)
        return;
    // The box keeps the typed text when it cannot be parsed, so the user can correct it.
    feld = text;
    double wert = 0;
    if (!ZahlLesen(m_ctx, text, wert)) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextUngueltig), mb::Information, caption);
        return;
    }
    warteZeiger(true);
    // An unchanged value skips the write but still reformats the box; for example, "4" is shown
    // again as "4.00" with two decimals.
    if (wert != gespeichert) {
        cfg_Changed = true;
        qint32 nummer = 0;
        if (!angenommen(sende(befehl, wert, nummer), suffix)) {
            warteZeiger(false);
            return;
        }
        gespeichert = wert;
    }
    feld = zahl(gespeichert);
    warteZeiger(false);
}

void ConfigQVard::MinEingegeben(const QString &text)
{
    grenzeEingegeben(bf::AnzeigeMinSchreiben, text, cfg_AnzMin, txbAnzeigeVon, SuffixMin);
}

void ConfigQVard::MaxEingegeben(const QString &text)
{
    grenzeEingegeben(bf::AnzeigeMaxSchreiben, text, cfg_AnzMax, txbAnzeigeBis, SuffixMax);
}

void ConfigQVard::DezimalGewaehlt(int pos)
{
    // Out-of-range positions and the count already stored are ignored; while laedt is set, the
    // list filling done by Laden is ignored too.
    if (laedt || pos < 0 || pos > MaxDezimalen || pos == cfg_AnzDP)
        return;
    warteZeiger(true);
    dezimalPos = pos;
    cfg_Changed = true;
    double wert = 0;
    qint32 nummer = pos;
    if (!angenommen(sende(bf::AnzeigeDPSchreiben, wert, nummer), SuffixDezimalen)) {
        warteZeiger(false);
        return;
    }
    // A module answering decimals outside 0..3 is held to the list's range.
    cfg_AnzDP = std::clamp<qint32>(nummer, 0, MaxDezimalen);
    // Raised so the reads below run without the handlers reacting; Laden clears it again at its
    // end.
    laedt = true;
    // The module rescales its display range with the decimals: read it back.
    qint32 leer = 0;
    double min = 0, max = 0;
    // The maximum is read only after the minimum succeeded, so both limits are stored together or
    // neither is.
    int16_t r = sende(bf::AnzeigeMin, min, leer);
    if (r >= 0)
        r = sende(bf::AnzeigeMax, max, leer);
    if (r >= 0) {
        cfg_AnzMin = min;
        cfg_AnzMax = max;
    } else {
        busFehler(r, SuffixDezimalen);
    }
    // Also after a failed read the dialog goes on reacting to the user.
    Laden();
    warteZeiger(false);
}

void ConfigQVard::Ok()
{
    // When no connection has its port open, the port is closed through the bus object.
    if ((!m_ctx.verbindung || !m_ctx.verbindung->AnschlussOffen) && m_ctx.bus)
        m_ctx.bus->KVCloseCom();
    // Tells the caller whether any write was attempted since Oeffnen, failed ones included.
    KonfigGeaendert = cfg_Changed;
}
