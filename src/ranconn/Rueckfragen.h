#pragma once
#include "ranconn/RanconnExport.h"

#include <QString>

class QDialog;
class QWidget;

namespace ranconn {

// Message box styles and answers with the classic numeric values.
namespace mb {
inline constexpr int OkOnly = 0, OkCancel = 1, YesNo = 4;
inline constexpr int Critical = 16, Question = 32, Exclamation = 48, Information = 64;
inline constexpr int DefaultButton2 = 256;   // No (Cancel) is the default: Return keeps what is there
inline constexpr int Ok = 1, Cancel = 2, Yes = 6, No = 7;
} // namespace mb

// Everything the library asks the person at the screen goes through here, so
// that a test can answer instead and drive the edit dialog without a nested
// event loop.
class RANCONN_EXPORT Rueckfragen
{
public:
    virtual ~Rueckfragen();
    virtual int meldung(QWidget *eltern, const QString &text, int stil, const QString &titel);
    // Runs a modal dialog; QDialog::Accepted or Rejected.
    virtual int dialog(QDialog &dialog);

    static Rueckfragen &standard();
};

} // namespace ranconn
