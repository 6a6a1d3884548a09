#pragma once
// Message boxes of a run without a person: every message is kept, a
// question gets the answer the command line chose (--yes: Yes or OK, else
// No or Cancel) and is written to the error stream with the answer taken.
#include "base/Meldungen.h"

#include <QStringList>

#include <functional>

struct Kontext;

class CliMeldungen final : public Meldungen
{
public:
    CliMeldungen(const Kontext &ctx, bool ja, std::function<void(const QString &)> notiz = {})
        : m_ctx(ctx), m_ja(ja), m_notiz(std::move(notiz))
    {
    }

    int zeige(const QString &text, int stil, const QString &titel) override;

    // The first line of each message shown, in order.
    QStringList ersteZeilen;
    // Questions that were answered No (or Cancel).
    int verneint = 0;

    static QString ersteZeile(const QString &text);

private:
    QString antwortText(int antwort) const;

    const Kontext &m_ctx;
    bool m_ja;
    std::function<void(const QString &)> m_notiz;
};
