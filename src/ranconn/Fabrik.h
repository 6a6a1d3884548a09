#pragma once
#include "ranconn/RanconnExport.h"

#include <QString>

class QWidget;

namespace ranconn {

// Creates a control of the library by its class name ("Ranconn.CL_Connections",
// "Ranconn.CL_Logger", "Ranconn.CL_Kurven"; the part after the dot alone
// serves too); nullptr for a name the library does not know.
RANCONN_EXPORT QWidget *Erzeugen(const QString &klasse, QWidget *parent = nullptr);

} // namespace ranconn
