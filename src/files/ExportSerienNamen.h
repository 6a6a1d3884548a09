#pragma once
// One name per series for the heads of the workbook and of the CSV for
// programs: the source's name (label or channel ID, function series name),
// else its column head, else `ersatz` and the series number; a name that
// came before gets " (2)", " (3)" and so on. `vergeben` names are taken
// already (the time column).
#include "files/DateiExport.h"

#include <QStringList>

QStringList ExportSerienNamen(const ExportQuelle &q, const QString &ersatz, const QStringList &vergeben = {});
