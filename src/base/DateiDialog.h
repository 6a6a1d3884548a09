#pragma once
// The common file dialogs as the core sees them; the user interface shows
// them, tests answer from a script.
#include <QString>
#include <QStringList>

struct DateiDialogAuftrag
{
    QString titel;
    // Filter in the classic form: "description|patterns|description|patterns",
    // patterns separated by ";" (e.g. "data (*.lx1)|*.lx1|all files (*.*)|*.*").
    QString filter;
    int filterIndex = 1;               // 1-based
    QString ordner;                    // initial folder; empty: the dialog's own choice
    QString dateiname;                 // preset file name
    bool mehrere = false;              // open: several files may be chosen
    bool ueberschreibenFragen = true;  // save: ask before replacing a file
};

class DateiDialog
{
public:
    virtual ~DateiDialog() = default;
    // The chosen files (existing ones), in the order the dialog returns them;
    // empty when cancelled.
    virtual QStringList oeffnen(const DateiDialogAuftrag &auftrag) = 0;
    // The chosen path; empty when cancelled.
    virtual QString speichern(const DateiDialogAuftrag &auftrag) = 0;
};
