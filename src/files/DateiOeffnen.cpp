/*
 * Opens data files that come from a file dialog or from a path. DateiOeffnen checks that the path
 * names a regular file, then DateiArt detects the format and reports read errors or unknown
 * formats in a message box. For logger and function data, the window factory is first asked to
 * bring forward a window for that path; only when that returns false is a new window opened. The
 * path is added to the recent files after a successful open and removed when the file is missing.
 */
#include "files/DateiOeffnen.h"

#include "base/DateiDialog.h"
#include "base/Einstellungen.h"
#include "base/Kontext.h"
#include "base/Meldungen.h"
#include "base/Pfade.h"
#include "files/DatenDatei.h"

#include <QFileInfo>

namespace {
constexpr int TextDateiOeffnenTitel = 5, TextLadeDaten = 260, TextOeffnen = 310, TextFilter = 403,
              TextNichtGefunden = 719;
}

DateiOeffner::DateiOeffner(Kontext &ctx, DateiFensterFabrik &fabrik, DateiDialog &dialog)
    : m_ctx(ctx), m_fabrik(fabrik), m_dialog(dialog)
{
}

int DateiOeffner::DateiArt(const QString &pfad)
{
    DateiFehler fehler;
    // A detection failure is reported as a critical message and returns Unbekannt. An unknown
    // format gets an exclamation message and returns the detected kind cast to int, which the
    // switch in DateiOeffnen compares against its own constants.
    const datendatei::Art art = datendatei::erkennen(pfad, &fehler);
    if (!fehler.ok()) {
        m_ctx.ZeigeMeldung(FehlerText(m_ctx, fehler), mb::OkOnly | mb::Critical, m_ctx.Text(TextLadeDaten));
        return Unbekannt;
    }
    if (art == datendatei::Art::Unbekannt)
        m_ctx.ZeigeMeldung(FehlerText(m_ctx, DateiFehler::UnbekanntesFormat), mb::OkOnly | mb::Exclamation,
                           m_ctx.Text(TextDateiOeffnenTitel));
    return int(art);
}

void DateiOeffner::DateiOeffnenDialog()
{
    DateiDialogAuftrag a;
    a.titel = m_ctx.Text(TextDateiOeffnenTitel);
    a.filter = m_ctx.Text(TextFilter);
    a.mehrere = true;
    // Only a non-blank DataDirectory is used as the dialog's start folder.
    if (m_ctx.einstellungen && !m_ctx.einstellungen->DataDirectory.trimmed().isEmpty())
        a.ordner = m_ctx.einstellungen->DataDirectory;
    const QStringList dateien = m_dialog.oeffnen(a);
    for (const QString &pfad : dateien) {
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->DataDirectory = OrdnerAusPfad(pfad);
        DateiOeffnen(pfad);
    }
}

int DateiOeffner::DateiOeffnen(const QString &pfad)
{
    // Blank paths and anything that is not a regular file, such as folders, get the not-found
    // message. Their entry is removed from the recent files, and the call returns -1.
    if (pfad.trimmed().isEmpty() || !QFileInfo(pfad).isFile()) {
        m_ctx.ZeigeMeldung(m_ctx.Text(TextNichtGefunden), mb::OkOnly | mb::Exclamation, m_ctx.Text(TextOeffnen));
        if (m_ctx.einstellungen)
            m_ctx.einstellungen->RemoveRecentFile(pfad);
        return -1;
    }
    switch (DateiArt(pfad)) {
    // Files in the older format open in a logger window, like current logger data.
    case Alt:
    case LoggerDaten:
        if (!m_fabrik.loggerFensterVorholen(pfad))
            m_fabrik.loggerDateiFensterOeffnen(pfad);
        break;
    case FunktionsDaten:
        if (!m_fabrik.funktionsFensterVorholen(pfad))
            m_fabrik.funktionsDateiFensterOeffnen(pfad);
        break;
    default:
        // Unknown or unreadable files return 0 without changing the recent files.
        return 0;
    }
    if (m_ctx.einstellungen)
        m_ctx.einstellungen->AddRecentFile(pfad);
    // Opened files also return 0, so only -1 tells the caller that the file was missing.
    return 0;
}
