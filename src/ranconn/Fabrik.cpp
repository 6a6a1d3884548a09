/*
 * Maps a class name to a new control: a leading "Ranconn." is dropped and the rest compared
 * without regard to case, so "ranconn.cl_logger" yields a CL_Logger; any other name gives nullptr.
 */
#include "ranconn/Fabrik.h"

#include "ranconn/CL_Connections.h"
#include "ranconn/CL_Kurven.h"
#include "ranconn/CL_Logger.h"

namespace ranconn {

QWidget *Erzeugen(const QString &klasse, QWidget *parent)
{
    QString name = klasse;
    if (name.startsWith(QLatin1String("Ranconn."), Qt::CaseInsensitive))
        name = name.mid(8);
    if (name.compare(QLatin1String("CL_Connections"), Qt::CaseInsensitive) == 0)
        return new CL_Connections(parent);
    if (name.compare(QLatin1String("CL_Logger"), Qt::CaseInsensitive) == 0)
        return new CL_Logger(parent);
    if (name.compare(QLatin1String("CL_Kurven"), Qt::CaseInsensitive) == 0)
        return new CL_Kurven(parent);
    return nullptr;
}

} // namespace ranconn
