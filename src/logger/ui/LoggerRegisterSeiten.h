#pragma once
// The two tabs of a logger window over its session's settings register: the
// window creates one, puts `einstellungen()` and `info()` into its tab
// control, reports tab changes and hands the normalized-signal button to it.
// The window keeps it apart from its children and lets it go first.
#include <QObject>

#include <memory>

struct Kontext;
class LoggerRegister;
class LoggerEinstellungenSeite;
class LoggerInfoSeite;
class QWidget;

class LoggerRegisterSeiten final : public QObject
{
    Q_OBJECT
public:
    LoggerRegisterSeiten(Kontext &ctx, LoggerRegister &reg, QWidget *fenster);
    ~LoggerRegisterSeiten() override;

    LoggerRegister &register_() { return m_reg; }
    LoggerEinstellungenSeite *einstellungen() const { return m_einstellungen; }
    LoggerInfoSeite *info() const { return m_info; }

    // The window's tab control changed to `tab`; `einstellungenTab` and
    // `infoTab` are the positions of the two pages.
    void tabGewechselt(int tab, int einstellungenTab, int infoTab);
    // The normalized-signal button.
    void NormsignalKonfigurieren();
    // Shows again what the register holds (the window's captions changed).
    void zeigen();

private:
    Kontext &m_ctx;
    LoggerRegister &m_reg;
    QWidget *m_fenster;
    LoggerEinstellungenSeite *m_einstellungen;
    LoggerInfoSeite *m_info;
};
