#pragma once
// The file dialogs of the core (DateiDialog) as Qt file dialogs.
#include "base/DateiDialog.h"

class QWidget;

class QtDateiDialog final : public DateiDialog
{
public:
    explicit QtDateiDialog(QWidget *eltern = nullptr) : m_eltern(eltern) {}

    QStringList oeffnen(const DateiDialogAuftrag &auftrag) override;
    QString speichern(const DateiDialogAuftrag &auftrag) override;

    // "text (*.a;*.b)|*.a;*.b|all (*.*)|*.*" as Qt name filters
    // ("text (*.a *.b)", "all (*)"); upper-case patterns added so that
    // "X.LX1" shows on a case-sensitive file system as well.
    static QStringList qtFilter(const QString &filter);
    // The extension of the filter's first pattern ("lx1"), empty for "*.*".
    static QString endung(const QString &filter);

private:
    void einrichten(class QFileDialog &d, const DateiDialogAuftrag &a) const;
    void merken(const QString &pfad);

    QWidget *m_eltern;
    // Without a folder of its own a dialog opens where the last one ended,
    // first in the home folder (as the system's dialogs do).
    QString m_letzterOrdner;
};
